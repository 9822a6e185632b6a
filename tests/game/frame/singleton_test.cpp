// Managers reached through MonoSingleton, and the event hub.
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/data/scene_file.hpp"
#include "frame_fixture.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/MyEvent.hpp"

namespace game {
namespace {

// A manager that counts its Init calls across instances.
class CountingManager : public MonoSingleton<CountingManager> {
 public:
  // Shared by all instances and kept when they are destroyed, so a repeated Init is counted even
  // if it ran on a new object. myInits tells which instance received it.
  static inline int inits = 0;
  int myInits = 0;
  // Asking for itself works only if the instance pointer is stored before Init is called. Stored
  // afterwards, the call below would begin a second lookup and a second Init.
  void Init() override {
    ++inits;
    ++myInits;
    // An Init that asks for its own manager gets this one back instead of recursing.
    selfSeen = MonoSingleton<CountingManager>::Instances() == this;
  }
  bool selfSeen = false;
};
DH_REGISTER_COMPONENT(CountingManager);

// A manager that names itself and is not registered.
class NamedManager : public MonoSingleton<NamedManager> {
 public:
  static constexpr std::string_view kSingletonName = "NamedManager";
};

class Singletons : public frametest::FrameTest {
 protected:
  // The static counter outlives a test, so it is zeroed before each one; otherwise the exact
  // counts below would depend on which tests ran earlier.
  void SetUp() override {
    FrameTest::SetUp();
    CountingManager::inits = 0;
  }
};

TEST_F(Singletons, AManagerNoSceneHoldsIsCreatedOnceAndInitedOnce) {
  CountingManager* m = MonoSingleton<CountingManager>::Instances();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().name(), "Singleton of CountingManager");
  EXPECT_EQ(m->gameObject().transform().parent(), nullptr) << "a root of the active scene";
  EXPECT_EQ(m->gameObject().scene(), &world().activeScene());
  EXPECT_TRUE(m->isActiveAndEnabled());
  EXPECT_TRUE(m->selfSeen);
  // Frames pass before the second lookup, so the same manager must also last through normal
  // updates. Pointer, Init count and object count together rule out an unnoticed second copy.
  step(3);
  EXPECT_EQ(MonoSingleton<CountingManager>::Instances(), m);
  EXPECT_EQ(CountingManager::inits, 1);
  EXPECT_EQ(world().findObjectsOfType<CountingManager>().size(), 1u);
  EXPECT_EQ(MonoSingleton<NamedManager>::Instances()->gameObject().name(), "Singleton of NamedManager");
}

TEST_F(Singletons, AnActiveManagerInTheSceneIsFoundAndAHiddenOneIsNot) {
  // The hidden manager is created first and the placed one sits below a parent, so neither taking
  // the oldest component nor searching root objects alone gives the expected result.
  engine::GameObject* hidden = world().createObject("Hidden");
  hidden->addComponent<CountingManager>();
  hidden->setActive(false);
  engine::GameObject* room = world().createObject("Room");
  engine::GameObject* holder = world().createObject("Managers", room);
  CountingManager* placed = holder->addComponent<CountingManager>();

  EXPECT_EQ(MonoSingleton<CountingManager>::Instances(), placed);
  EXPECT_EQ(placed->myInits, 1) << "Init runs on the instance that was found";
  // The total equals the placed manager's own count, so the hidden one received no Init.
  EXPECT_EQ(CountingManager::inits, 1);
  EXPECT_EQ(world().find("Singleton of CountingManager"), nullptr);
}

TEST_F(Singletons, ADestroyedManagerIsLookedUpAgainAndInitedAgain) {
  CountingManager* first = MonoSingleton<CountingManager>::Instances();
  // A handle turns false once its object is destroyed, so the old manager can be asked about
  // without following a raw pointer that may dangle.
  engine::Handle<CountingManager> firstHandle(first);
  world().destroy(&first->gameObject());
  // Destruction is deferred, but the manager reads as gone at once.
  CountingManager* second = MonoSingleton<CountingManager>::Instances();
  EXPECT_NE(second, first);
  EXPECT_FALSE(firstHandle);
  EXPECT_EQ(CountingManager::inits, 2);
  // The first manager's deferred destruction completes after the second has taken its place. That
  // teardown must not clear the stored instance, or the next lookup would run Init a third time.
  step();
  EXPECT_EQ(MonoSingleton<CountingManager>::Instances(), second);
  EXPECT_EQ(CountingManager::inits, 2);

  // Destroying a stray second copy leaves the instance alone.
  engine::GameObject* stray = world().createObject("Stray");
  stray->addComponent<CountingManager>();
  world().destroy(stray);
  step();
  // TryInstance does not create or look again on the test's behalf, so a pointer cleared by the
  // stray's teardown would show here directly.
  EXPECT_EQ(MonoSingleton<CountingManager>::TryInstance(), second);
  EXPECT_EQ(CountingManager::inits, 2);
}

TEST_F(Singletons, ANewWorldGetsItsOwnManager) {
  CountingManager* first = MonoSingleton<CountingManager>::Instances();
  engine::Handle<CountingManager> firstHandle(first);
  restartWorld();
  EXPECT_EQ(MonoSingleton<CountingManager>::TryInstance(), nullptr);
  CountingManager* second = MonoSingleton<CountingManager>::Instances();
  EXPECT_FALSE(firstHandle);
  EXPECT_EQ(&second->world(), &world());
  // One Init per world: restartWorld leaves the static counter alone, so the first world's 1
  // becomes 2.
  EXPECT_EQ(CountingManager::inits, 2);
}

// --- the event hub ---------------------------------------------------------------------------

using Raise = void (*)(MyEvent&);
// Plain function pointers accept only lambdas that capture nothing, which is why the hub is passed
// in as an argument.
struct HubCase {
  const char* name;
  Raise raise;
  size_t (*count)(MyEvent&);
};

// Both lambdas of a row must name the same event, or the count would be read from one event while
// another is raised. LoadSceneDone needs a room, so its row fixes one to fit the common signature.
const HubCase kHubCases[] = {
    {"StoolAddChara", [](MyEvent& e) { e._StoolAddChara(); }, [](MyEvent& e) { return e.StoolAddChara.count(); }},
    {"TableAddSth", [](MyEvent& e) { e._TableAddSth(); }, [](MyEvent& e) { return e.TableAddSth.count(); }},
    {"BackScene_Click", [](MyEvent& e) { e._BackScene_Click(); }, [](MyEvent& e) { return e.BackScene_Click.count(); }},
    {"GetMyData", [](MyEvent& e) { e._GetMyData(); }, [](MyEvent& e) { return e.GetMyData.count(); }},
    {"LoadSceneDone", [](MyEvent& e) { e._LoadSceneDone(SceneNameType::Ice_Room); },
     [](MyEvent& e) { return e.LoadSceneDone.count(); }},
    {"CloseInterstitialAds", [](MyEvent& e) { e._CloseInterstitialAds(); },
     [](MyEvent& e) { return e.CloseInterstitialAds.count(); }},
};

TEST_F(Singletons, RaisingAnEventWithoutHandlersDoesNothing) {
  MyEvent* hub = MonoSingleton<MyEvent>::Instances();
  EXPECT_EQ(hub->gameObject().name(), "Singleton of MyEvent");
  for (const HubCase& c : kHubCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.count(*hub), 0u);
    c.raise(*hub);
  }
  // One handler on one event is heard by that event only.
  int stools = 0;
  hub->StoolAddChara.add([&] { ++stools; });
  // Six events are raised but the handler's count ends at 1, so the other five did not reach it.
  for (const HubCase& c : kHubCases) c.raise(*hub);
  EXPECT_EQ(stools, 1);
}

TEST_F(Singletons, HandlersRunInOrderWithTheRoomAndGoAwayWithTheirOwner) {
  MyEvent* hub = MonoSingleton<MyEvent>::Instances();
  std::vector<std::string> heard;
  engine::GameObject* piece = world().createObject("RoomPiece");
  hub->LoadSceneDone.add([&](SceneNameType r) { heard.push_back("registry " + engine::enumName(r)); });
  hub->LoadSceneDone.add(piece, [&](SceneNameType r) { heard.push_back("piece " + engine::enumName(r)); });
  engine::Connection light =
      hub->LoadSceneDone.add([&](SceneNameType r) { heard.push_back("light " + engine::enumName(r)); });

  hub->_LoadSceneDone(SceneNameType::Sports_Room);
  EXPECT_EQ(heard, (std::vector<std::string>{"registry Sports_Room", "piece Sports_Room", "light Sports_Room"}));

  heard.clear();
  hub->LoadSceneDone.remove(light);
  hub->LoadSceneDone.remove(light);  // twice is harmless
  // No step follows before the next raise: the owned handler must fall silent while its owner's
  // destruction is still pending.
  world().destroy(piece);
  hub->_LoadSceneDone(SceneNameType::Apartment);
  EXPECT_EQ(heard, (std::vector<std::string>{"registry Apartment"}));
}

TEST_F(Singletons, TheHubSurvivesSceneLoadsOnceStarted) {
  // A provider answers null for names it does not know; here only "Next" yields a scene.
  world().addSceneProvider([](const std::string& name) -> std::unique_ptr<engine::SceneBuilder> {
    if (name != "Next") return nullptr;
    return engine::makeJsonSceneBuilder("Next.json", R"({"objects": [{"name": "NextRoom"}]})");
  });
  world().createObject("StartRoom");
  MyEvent* hub = MonoSingleton<MyEvent>::Instances();
  engine::Handle<MyEvent> handle(hub);
  int heard = 0;
  hub->GetMyData.add([&] { ++heard; });
  // The hub's survival is checked only after this frame. Loading the scene before start() has run
  // would test a different situation.
  step();  // start() runs

  ASSERT_EQ(world().loadScene("Next"), "");
  EXPECT_EQ(world().find("StartRoom"), nullptr);
  ASSERT_NE(world().find("NextRoom"), nullptr);
  // This stops the test if the hub is gone, because the raw pointer is dereferenced below.
  ASSERT_TRUE(handle);
  EXPECT_EQ(MonoSingleton<MyEvent>::Instances(), hub);
  hub->_GetMyData();
  EXPECT_EQ(heard, 1) << "handlers added in the old scene still hear the hub";
}

}  // namespace
}  // namespace game
