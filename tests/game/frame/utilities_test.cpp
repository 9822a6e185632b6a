// Delayed calls, child search, the outline test, the data path, collection tests and the
// self-destruct timer.
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/data/scene_file.hpp"
#include "frame_fixture.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/frame/Destroy.hpp"
#include "game/frame/Extensions.hpp"
#include "game/frame/FindHelper.hpp"
#include "game/frame/MyHelper.hpp"
#include "game/frame/MyPath.hpp"

namespace game {
namespace {

using engine::Vec3;

// A component that starts routines and records what happens in each phase of a frame.
class Host : public engine::Component {
 public:
  // Null unless a test wants the phase order, and lateUpdate then records nothing. The vector
  // belongs to the test and must outlive the frames it steps.
  std::vector<std::string>* log = nullptr;
  // Called on every update while set, so a closure that starts a routine needs its own flag to do
  // so only once.
  std::function<void(Host&)> onUpdate;
  void update() override {
    if (onUpdate) onUpdate(*this);
  }
  void lateUpdate() override {
    if (log) log->push_back("lateUpdate");
  }
};

class Delays : public frametest::FrameTest {
 protected:
  Host* makeHost(const char* name = "Piece", engine::GameObject* parent = nullptr) {
    return world().createObject(name, parent)->addComponent<Host>();
  }
  // The frame in which a call came, 0 while it has not.
  struct Hit {
    // Zero can mean "not yet" because the first stepped frame is number 1.
    uint64_t frame = 0;
    int calls = 0;
  };
  // The returned action keeps a reference to hit, not a copy. The Hit must therefore outlive the
  // routine, or the routine must be stopped first.
  DelayToInvoke::Action record(Hit& hit) {
    return [this, &hit] {
      ++hit.calls;
      hit.frame = world().time().frameCount;
    };
  }
};

TEST_F(Delays, ADelayWaitsGameTimeAndCallsOnce) {
  Host* h = makeHost();
  Hit hit;
  h->startRoutine(DelayToInvoke::DelayToInvokeDo(record(hit), 0.5f));
  // The checks at 29 and 31 frames leave one frame of room on each side of the nominal 30, so
  // rounding in the summed frame time cannot decide the result.
  step(29);
  EXPECT_EQ(hit.calls, 0) << "29 frames are less than half a second";
  step(2);
  EXPECT_EQ(hit.calls, 1);
  EXPECT_GE(hit.frame, 30u);
  step(60);
  EXPECT_EQ(hit.calls, 1);

  // Game time: at half speed the same delay takes twice the frames.
  world().time().timeScale = 0.5f;
  // A fresh Hit keeps this count apart from the first delay's. At half speed 0.5 s of game time
  // needs about 60 frames, so 58 must be too few and 62 enough.
  Hit slow;
  h->startRoutine(DelayToInvoke::DelayToInvokeDo(record(slow), 0.5f));
  step(58);
  EXPECT_EQ(slow.calls, 0);
  step(4);
  EXPECT_EQ(slow.calls, 1);
}

TEST_F(Delays, AZeroDelayRunsOnALaterFrameNotAtOnce) {
  Host* h = makeHost();
  // The two delays differ only in where they start. The one started before stepping fires in frame
  // 1, while the one started inside frame 1's update has to wait for frame 2.
  Hit before, during;
  h->startRoutine(DelayToInvoke::DelayToInvokeDo(record(before), 0));
  EXPECT_EQ(before.calls, 0) << "not at once";
  uint64_t startedIn = 0;
  h->onUpdate = [&](Host& self) {
    // The frame number doubles as the "already started" flag, which works because it is at least 1
    // during an update. Without this check each later frame would start another delay.
    if (startedIn) return;
    startedIn = world().time().frameCount;
    self.startRoutine(DelayToInvoke::DelayToInvokeDo(record(during), 0));
  };
  step();
  EXPECT_EQ(before.frame, 1u);
  EXPECT_EQ(during.calls, 0) << "a delay started in frame 1 does not end in frame 1";
  step();
  EXPECT_EQ(during.frame, startedIn + 1);
  EXPECT_EQ(during.calls, 1);
}

TEST_F(Delays, ADelayedCallDiesWithItsDeactivatedOrDestroyedObject) {
  // expectedCalls applies to each of the three routines pending when act runs: 0 if act stops
  // them, 1 if they live on.
  struct Case {
    const char* what;
    std::function<void(engine::World&, Host&)> act;
    int expectedCalls;
  };
  const Case cases[] = {
      {"object deactivated", [](engine::World&, Host& h) { h.gameObject().setActive(false); }, 0},
      {"parent deactivated", [](engine::World&, Host& h) { h.transform().parent()->gameObject().setActive(false); }, 0},
      {"object destroyed", [](engine::World& w, Host& h) { w.destroy(&h.gameObject()); }, 0},
      {"only the component disabled", [](engine::World&, Host& h) { h.setEnabled(false); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one world, so each builds its own room. The parent also gives the second
    // case something to deactivate above the host.
    engine::GameObject* room = world().createObject("Room");
    Host* h = makeHost("Piece", room);
    Hit delayed, framed, waited;
    h->startRoutine(DelayToInvoke::DelayToInvokeDo(record(delayed), 0.25f));
    // This condition holds at once, so the routine finishes in the next frame and leaves
    // waited.calls at 1 before act runs. It shows that such a routine does fire when nothing stops
    // it.
    h->startRoutine(DelayToInvoke::DelayToInvokeDo(record(waited), [] { return true; }));
    step(1);
    EXPECT_EQ(waited.calls, 1);
    // A second wait on the same Hit is still pending when act runs. The final count is thus 1 if
    // it is stopped and 2 if only the component was disabled.
    h->startRoutine(DelayToInvoke::DelayToInvokeDo(record(waited), [] { return true; }));
    h->startRoutine(DelayToInvoke::DelayToInvokeDoEndFrame(record(framed)));
    c.act(world(), *h);
    // Destruction is deferred, so h can still be asked here although its object may already count
    // as destroyed. Such an object is not switched on again.
    if (!h->isDestroyed()) {
      // Coming back does not bring stopped routines back.
      h->gameObject().setActive(true);
      room->setActive(true);
    }
    // Thirty frames are about twice what the 0.25 s delay needs, so a count of 0 means the routine
    // was stopped and not merely late.
    step(30);
    EXPECT_EQ(delayed.calls, c.expectedCalls);
    EXPECT_EQ(framed.calls, c.expectedCalls);
    EXPECT_EQ(waited.calls, 1 + c.expectedCalls);
    // The routines refer to Hits that end with this loop pass, so the host is removed and the
    // destruction carried out before they go out of scope.
    world().destroy(room);
    step();
  }
}

TEST_F(Delays, EndOfFrameComesAfterDrawingOfTheSameFrame) {
  std::vector<std::string> log;
  Host* h = makeHost();
  h->log = &log;
  world().addSystem(engine::Phase::Draw, [&](engine::World&) { log.push_back("draw"); });
  bool started = false;
  h->onUpdate = [&](Host& self) {
    // Only the first update starts a routine and logs. The second frame therefore adds just
    // "lateUpdate" and "draw", which also shows that the end-of-frame call is not repeated.
    if (started) return;
    started = true;
    log.push_back("update");
    self.startRoutine(DelayToInvoke::DelayToInvokeDoEndFrame([&] { log.push_back("end of frame"); }));
  };
  step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "lateUpdate", "draw", "end of frame", "lateUpdate", "draw"}));
}

TEST_F(Delays, AWaitForAConditionTestsOnceAFrameAndCallsOnce) {
  Host* h = makeHost();
  int tests = 0;
  bool ready = false;
  Hit hit, never;
  h->startRoutine(DelayToInvoke::DelayToInvokeDo(record(hit), [&] {
    ++tests;
    return ready;
  }));
  // Calling an empty std::function throws std::bad_function_call, so the routine has to check for
  // one before testing it. The expected outcome is a wait without end.
  h->startRoutine(DelayToInvoke::DelayToInvokeDo(record(never), std::function<bool()>{}));
  EXPECT_EQ(tests, 0) << "not tested in the frame it was started";
  step(5);
  EXPECT_EQ(tests, 5);
  EXPECT_EQ(hit.calls, 0);
  // The first five tests returned false. The sixth, in frame 6, sees true and makes the call in
  // that same frame, so the test count stays at 6 from then on.
  ready = true;
  step();
  EXPECT_EQ(hit.calls, 1);
  EXPECT_EQ(hit.frame, 6u);
  step(5);
  EXPECT_EQ(tests, 6) << "no longer tested once it held";
  EXPECT_EQ(hit.calls, 1);
  EXPECT_EQ(never.calls, 0) << "an empty condition never holds";
}

// --- child search ----------------------------------------------------------------------------

class Children : public frametest::FrameTest {
 protected:
  engine::GameObject* add(const char* name, engine::GameObject* parent) { return world().createObject(name, parent); }
};

TEST_F(Children, TheSearchOrderIsDirectChildrenThenEachSubtreeInOrder) {
  //   P ─┬─ A ── A1 ── X (deep, under the first child)
  //      ├─ B ─┬─ X    (shallower, under the second child)
  //      │     └─ Y
  //      ├─ Y          (direct child)
  //      └─ C (inactive) ── Z
  engine::GameObject* p = world().createObject("P");
  engine::GameObject* a = add("A", p);
  engine::GameObject* a1 = add("A1", a);
  engine::GameObject* deepX = add("X", a1);
  engine::GameObject* b = add("B", p);
  add("X", b);
  add("Y", b);
  engine::GameObject* directY = add("Y", p);
  engine::GameObject* c = add("C", p);
  engine::GameObject* z = add("Z", c);
  // C is switched off after Z was added, so Z is inactive only through its parent. The search must
  // walk the hierarchy without regard to active state.
  c->setActive(false);

  // Traced for "X": none of A, B, Y and C matches, so A's subtree is searched to its end and gives
  // the deep X before B is entered. For "Y" the direct child matches before B's subtree is looked
  // at.
  engine::Transform* pt = &p->transform();
  struct Case {
    const char* name;
    engine::GameObject* expected;
  };
  const Case cases[] = {
      {"X", deepX},                          // the first child's subtree wins even when it is deeper
      {"Y", directY},                        // a direct child wins over a deeper one
      {"A1", a1},        {"A/A1/X", deepX},  // a path is accepted
      {"A1/X", deepX},                       // ... also below a child
      {"Z", z},                              // inactive objects are found
      {"Nope", nullptr}, {"", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    engine::Transform* found = FindHelper::FindChild(pt, k.name);
    // A missing child comes back as a null Transform, which must not be dereferenced to reach its
    // object.
    EXPECT_EQ(found ? &found->gameObject() : nullptr, k.expected);
  }
  EXPECT_EQ(FindHelper::FindChild(nullptr, "X"), nullptr);
  EXPECT_EQ(FindHelper::FindChild(pt, "P"), nullptr) << "the parent itself is not its own child";

  // A destroyed child is not found; the next one in order is.
  world().destroy(a);
  // No frame is stepped after the destroy, so the search has to skip A's subtree while its removal
  // is still pending. The X below B is then the first match.
  engine::Transform* afterDestroy = FindHelper::FindChild(pt, "X");
  ASSERT_NE(afterDestroy, nullptr);
  EXPECT_EQ(afterDestroy->parent(), &b->transform());
}

TEST_F(Children, TheTypedSearchAddsTheComponentWhenItIsMissing) {
  engine::GameObject* p = world().createObject("P");
  // Holder sits two levels down and has no Host, so the typed search must both descend and add the
  // component. WithHost covers the case where one exists already.
  engine::GameObject* holder = add("Holder", add("Mid", p));
  Host* existing = add("WithHost", p)->addComponent<Host>();

  EXPECT_EQ(FindHelper::FindChild<Host>(&p->transform(), "WithHost"), existing);
  EXPECT_EQ(existing->gameObject().getComponents<Host>().size(), 1u);

  Host* added = FindHelper::FindChild<Host>(&p->transform(), "Holder");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(&added->gameObject(), holder);
  EXPECT_EQ(FindHelper::FindChild<Host>(&p->transform(), "Holder"), added) << "added once";

  // The object count shows that a failed typed search creates no object to hang the component on.
  size_t before = world().objectCount();
  EXPECT_EQ(FindHelper::FindChild<Host>(&p->transform(), "Missing"), nullptr);
  EXPECT_EQ(world().objectCount(), before);
}

// --- the outline test ------------------------------------------------------------------------

const std::vector<Vec3> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// A floor with a sloping roof: (10,10) down to (0,5).
const std::vector<Vec3> kSloped = {{0, 0}, {10, 0}, {10, 10}, {0, 5}};
// Stands in hitY for "no edge counted at this x". The last check of the test ties the literal to
// numeric_limits.
constexpr float kNone = -3.4028235e38f;

TEST(IsInPolygon, CasesOfTheGroundSearch) {
  // In these rows result is true for points outside the outline and false for points inside or on
  // it. isUp is false when an edge lies at or above the point at its x. That is why the point
  // below the square has result true but isUp false.
  struct Case {
    const char* what;
    const std::vector<Vec3>* outline;
    Vec3 point;
    bool result;
    bool isUp;
    float hitY;
  };
  const std::vector<Vec3> none;
  // The slope's height at x = 4 is 5 + 4 * (10 - 5) / 10 = 7. From y = 8 or 7 it counts and is the
  // hit. From y = 6 it lies above and is skipped, leaving the floor at 0.
  const Case cases[] = {
      {"above the square's top edge", &kSquare, {5, 15, 3}, true, true, 10},
      // Both horizontal edges count, even the one above the point.
      {"inside the square", &kSquare, {5, 5, 3}, false, false, 10},
      {"on the top edge", &kSquare, {5, 10, 3}, false, false, 10},
      {"below the square", &kSquare, {5, -5, 3}, true, false, 10},
      {"left of the square", &kSquare, {-5, 5, 3}, true, true, kNone},
      {"on the left corner x (spans are open on the left)", &kSquare, {0, 5, 3}, true, true, kNone},
      {"on the right corner x (closed on the right)", &kSquare, {10, 5, 3}, false, false, 10},
      // A sloping edge counts only at or below the point.
      {"above the slope", &kSloped, {4, 8, 3}, true, true, 7},
      {"exactly on the slope", &kSloped, {4, 7, 3}, false, false, 7},
      {"under the slope", &kSloped, {4, 6, 3}, false, false, 0},
      {"no outline", &none, {1, 1, 3}, true, true, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool isUp = !c.isUp;  // both outputs are reset on entry
    // The start values match none of the expected heights, so an output left unwritten on some
    // path would fail the checks below.
    Vec3 hit{1, 2, 3};
    EXPECT_EQ(MyHelper::IsInPolygon(c.point, *c.outline, isUp, hit), c.result);
    EXPECT_EQ(isUp, c.isUp);
    EXPECT_FLOAT_EQ(hit.y, c.hitY);
    if (c.hitY == kNone) {
      EXPECT_EQ(hit.x, kNone);
      EXPECT_EQ(hit.z, kNone);
    } else {
      // Only y comes from the outline. The hit takes x and z from the point, whose z of 3 differs
      // from the outline's 0 and so shows where it came from.
      EXPECT_EQ(hit.x, c.point.x);
      EXPECT_EQ(hit.z, c.point.z);
    }
  }
  EXPECT_EQ(kNone, -std::numeric_limits<float>::max()) << "'no height' is the lowest float";
}

TEST(IsInPolygon, TheOutlineIsClosedAndItsOrderDoesNotMatter) {
  // The top edge is only the closing edge here: last point back to the first.
  const std::vector<Vec3> closing = {{10, 10}, {10, 0}, {0, 0}, {0, 10}};
  // Reversal swaps the two ends of each edge, so the span test must work for edges running left as
  // well as right.
  const std::vector<Vec3> reversed(kSquare.rbegin(), kSquare.rend());
  for (const auto* outline : {&closing, &reversed}) {
    bool isUp = false;
    Vec3 hit;
    // Without the edge from (0,10) back to (10,10), the first outline would offer only its bottom
    // edge at x = 5, and the height would be 0 instead of 10.
    EXPECT_TRUE(MyHelper::IsInPolygon({5, 15, 0}, *outline, isUp, hit));
    EXPECT_TRUE(isUp);
    EXPECT_FLOAT_EQ(hit.y, 10);
  }
}

TEST(IsInPolygon, AnOutlineWithAGap) {
  // A U-shaped outline opening upwards: a point in the gap between the two arms has nothing
  // above it and stands on the floor of the gap, not on the taller arms beside it.
  const std::vector<Vec3> u = {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 5}, {10, 5}, {10, 20}, {0, 20}};
  bool isUp = false;
  Vec3 hit;
  // At x = 15 two edges are in span: the bottom at 0 and the gap's floor at 5. The arm tops cover
  // x from 0 to 10 and from 20 to 30, so their height of 20 does not count.
  EXPECT_TRUE(MyHelper::IsInPolygon({15, 12, 0}, u, isUp, hit));
  EXPECT_TRUE(isUp);
  EXPECT_FLOAT_EQ(hit.y, 5);
  // At x = 25 the spans are the bottom at 0 and the right arm's top at 20. Flat edges count even
  // above the point, so the height is 20 although the point is at 12.
  EXPECT_FALSE(MyHelper::IsInPolygon({25, 12, 0}, u, isUp, hit)) << "inside the right arm";
  EXPECT_FALSE(isUp);
  EXPECT_FLOAT_EQ(hit.y, 20);
}

// --- the data path and collection tests ------------------------------------------------------

using DataPath = frametest::FrameTest;

TEST_F(DataPath, IsTheDataFolderWithASlash) {
  std::string path = MyPath::_MyPath();
  EXPECT_EQ(path, dataFolder() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(path));

  // A data folder that cannot exist (below a plain file) gives no path at all.
  std::ofstream(root() + "/plain") << "x";
  // "plain" is a file, so no directory can be made below it and creating the folder must fail.
  useDataFolder(root() + "/plain/data");
  // The capture has to exist before the call, since it is meant to catch the message logged during
  // it.
  frametest::LogCapture log;
  EXPECT_EQ(MyPath::_MyPath(), "");
  EXPECT_TRUE(log.contains("no folder")) << log.text();
}

TEST(Extensions, MissingAndEmptyCollections) {
  const std::vector<int> empty, full{1};
  const std::map<std::string, int> emptyMap;
  // missing holds no vector at all, while present holds an empty one. isNullOrDefault tells the
  // two apart; isNullOrEmpty treats them alike.
  const std::optional<std::vector<int>> missing, present = std::vector<int>{}, presentFull = std::vector<int>{4};
  const std::vector<int>* nothing = nullptr;

  // A pointer to an empty vector is not null, so this test must look only at the pointer and not
  // at the contents.
  EXPECT_TRUE(Extensions::isNullOrDefault(nothing));
  EXPECT_FALSE(Extensions::isNullOrDefault(&empty));
  EXPECT_TRUE(Extensions::isNullOrDefault(missing));
  EXPECT_FALSE(Extensions::isNullOrDefault(present));

  // The null check must come before the size is read, since nothing points to no vector.
  EXPECT_TRUE(Extensions::isNullOrEmpty(nothing));
  EXPECT_TRUE(Extensions::isNullOrEmpty(&empty));
  EXPECT_TRUE(Extensions::isNullOrEmpty(&emptyMap));
  EXPECT_FALSE(Extensions::isNullOrEmpty(&full));
  EXPECT_TRUE(Extensions::isNullOrEmpty(missing));
  EXPECT_TRUE(Extensions::isNullOrEmpty(present));
  EXPECT_FALSE(Extensions::isNullOrEmpty(presentFull));
}

// --- the self-destruct timer -----------------------------------------------------------------

using SelfDestruct = frametest::FrameTest;

TEST_F(SelfDestruct, RemovesItsObjectAfterItsTime) {
  std::string error;
  // The field is loaded by name, so the key in the text has to match the member's spelling, tiem.
  // error explains a failed load in the assertion that follows.
  engine::GameObject* tmpl = world().service<engine::TemplateLibrary>().loadFromText(
      "fx/sparkle", "sparkle.template.json",
      R"({"name": "Sparkle", "components": [{"type": "Destroy", "fields": {"tiem": 0.5}}],
          "children": [{"name": "Glow"}]})",
      &error);
  ASSERT_NE(tmpl, nullptr) << error;
  engine::GameObject* fx = world().instantiate(*tmpl);
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(fx->getComponent<Destroy>(), nullptr);
  EXPECT_FLOAT_EQ(fx->getComponent<Destroy>()->tiem, 0.5f);
  // Handles are taken for the root and its child while both live, because raw pointers could not
  // be tested after the destruction.
  engine::Handle<engine::GameObject> fxHandle(fx), glow(&fx->transform().child(0)->gameObject());

  // As with the delays, 29 frames fall short of 0.5 s and 31 pass it.
  step(29);
  EXPECT_TRUE(fxHandle);
  step(2);
  EXPECT_FALSE(fxHandle);
  EXPECT_FALSE(glow) << "the whole effect goes";

  // A timer that is already out removes its object on the first frame.
  engine::GameObject* spent = world().createObject("Spent");
  // The time is set before the first frame, so the timer has nothing left to count down when it
  // first runs.
  spent->addComponent<Destroy>()->tiem = 0;
  engine::Handle<engine::GameObject> spentHandle(spent);
  step();
  EXPECT_FALSE(spentHandle);
}

}  // namespace
}  // namespace game
