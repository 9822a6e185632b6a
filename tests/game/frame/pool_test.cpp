// The object pool: reuse of given-back objects, placement with and without a parent, the
// 30-second cleaning on a fixed clock, objects of a hidden room, and objects destroyed behind
// the pool's back.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "frame_fixture.hpp"
#include "game/frame/GameObjectPool.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// Records where its object stood when it woke up, as a thing that remembers its start
// place would.
class PoolProbe : public engine::Component {
 public:
  Vec3 awakePosition{};
  int awakes = 0;
  int enables = 0;
  void awake() override {
    awakePosition = transform().position();
    ++awakes;
  }
  void onEnable() override { ++enables; }
};
DH_REGISTER_COMPONENT(PoolProbe);

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Same rotation: the quaternions agree up to sign.
void expectSameRotation(Quat a, Quat b) {
  EXPECT_NEAR(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.f, 1e-4f);
}

class Pool : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Steps of a quarter second are exact, so the cleaning time is a whole frame.
    world().setFixedDelta(0.25f);
    photo = world().createDormantRoot("Photo");
    photo->addComponent<PoolProbe>();
    world().createObject("Frame", photo);
  }
  GameObjectPool* pool() { return MonoSingleton<GameObjectPool>::Instances(); }
  std::vector<GameObject*> listed(const std::string& key) {
    std::vector<GameObject*> out;
    for (const auto& h : pool()->cache[key]) out.push_back(h.get());
    return out;
  }
  /// Starts the pool (its cleaning routine starts with it); returns the time it started.
  double startPool() {
    pool();
    step();
    return world().time().time;
  }
  /// Steps until the game time reaches `t`.
  void stepTo(double t) {
    while (world().time().time + 1e-9 < t) step();
  }

  GameObject* photo = nullptr;
};

TEST_F(Pool, AGivenBackObjectIsReusedAndOnlyThen) {
  GameObjectPool* p = pool();
  GameObject* a = p->CreateObject("picture", photo, Vec3{1, 2, 0}, Quat::identity());
  GameObject* b = p->CreateObject("picture", photo, Vec3{3, 4, 0}, Quat::identity());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b) << "nothing was given back, so two objects";
  EXPECT_EQ(listed("picture"), (std::vector<GameObject*>{a, b}));
  EXPECT_EQ(a->name(), "Photo");
  ASSERT_EQ(a->transform().childCount(), 1);
  EXPECT_EQ(a->transform().child(0)->gameObject().name(), "Frame");
  EXPECT_FALSE(a->isDormant());
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform().parent(), nullptr);

  EXPECT_EQ(p->FindUsable("picture"), nullptr);
  p->MyDestory(b);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(p->FindUsable("picture"), b);

  const Quat turned = Quat::euler(0, 0, 90);
  GameObject* c = p->CreateObject("picture", photo, Vec3{5, 6, 0}, turned);
  EXPECT_EQ(c, b) << "the given-back object comes back";
  EXPECT_TRUE(c->activeSelf());
  expectNear(c->transform().position(), Vec3{5, 6, 0});
  expectNear(c->transform().eulerAngles(), Vec3{0, 0, 90});
  EXPECT_EQ(c->getComponent<PoolProbe>()->awakes, 1) << "reused, not remade";
  EXPECT_EQ(c->getComponent<PoolProbe>()->enables, 2);
  EXPECT_EQ(listed("picture").size(), 2u);

  // Keys are separate pools.
  GameObject* other = p->CreateObject("floorClothes", photo, Vec3{}, Quat::identity());
  EXPECT_NE(other, a);
  EXPECT_NE(other, b);
  EXPECT_EQ(p->FindUsable("nothing made yet"), nullptr);
}

TEST_F(Pool, ParentsOnCreationAndOnReuse) {
  GameObjectPool* p = pool();
  GameObject* roomA = world().createObject("RoomA");
  roomA->transform().setPosition(Vec3{10, 0, 0});
  roomA->transform().setLocalScale(Vec3{2, 2, 2});
  GameObject* roomB = world().createObject("RoomB");
  roomB->transform().setPosition(Vec3{-5, 1, 0});
  roomB->transform().setEulerAngles(Vec3{0, 0, 30});

  // A new copy goes under the parent at the world place asked for, and wakes up there.
  GameObject* dish = p->CreateObject("DragClothes", photo, Vec3{12, 3, 0}, Quat::identity(), &roomA->transform());
  EXPECT_EQ(dish->transform().parent(), &roomA->transform());
  expectNear(dish->transform().position(), Vec3{12, 3, 0});
  expectNear(dish->transform().localPosition(), Vec3{1, 1.5f, 0});
  expectNear(dish->getComponent<PoolProbe>()->awakePosition, Vec3{12, 3, 0});

  // Reused with a parent: placed, switched on, then moved under the new parent where it is.
  p->MyDestory(dish);
  GameObject* again = p->CreateObject("DragClothes", photo, Vec3{-4, 2, 0}, Quat::identity(), &roomB->transform());
  ASSERT_EQ(again, dish);
  EXPECT_EQ(again->transform().parent(), &roomB->transform());
  expectNear(again->transform().position(), Vec3{-4, 2, 0});
  expectSameRotation(again->transform().rotation(), Quat::identity());

  // Reused without a parent: it stays under the parent it had.
  p->MyDestory(again);
  GameObject* third = p->CreateObject("DragClothes", photo, Vec3{0, 0, 0}, Quat::identity());
  ASSERT_EQ(third, dish);
  EXPECT_EQ(third->transform().parent(), &roomB->transform());
  expectNear(third->transform().position(), Vec3{0, 0, 0});

  // A new copy without a parent has none; a null parent on reuse makes it a root.
  GameObject* loose = p->CreateObject("DragClothes", photo, Vec3{7, 7, 0}, Quat::identity());
  EXPECT_EQ(loose->transform().parent(), nullptr);
  expectNear(loose->getComponent<PoolProbe>()->awakePosition, Vec3{7, 7, 0});
  p->MyDestory(third);
  GameObject* rooted = p->CreateObject("DragClothes", photo, Vec3{1, 1, 0}, Quat::identity(), nullptr);
  ASSERT_EQ(rooted, third);
  EXPECT_EQ(rooted->transform().parent(), nullptr);
  expectNear(rooted->transform().position(), Vec3{1, 1, 0});
}

TEST_F(Pool, CleaningDestroysWhatIsFreeEveryThirtySecondsFromTheStart) {
  const double started = startPool();
  GameObjectPool* p = pool();
  GameObject* kept = p->CreateObject("picture", photo, Vec3{}, Quat::identity());
  GameObject* late = p->CreateObject("picture", photo, Vec3{}, Quat::identity());
  GameObject* early = p->CreateObject("paper", photo, Vec3{}, Quat::identity());
  engine::Handle<GameObject> keptH(kept), lateH(late), earlyH(early);
  p->MyDestory(early);

  // Given back one second before the first pass.
  stepTo(started + GameObjectPool::kCleanSeconds - 1);
  p->MyDestory(late);
  stepTo(started + GameObjectPool::kCleanSeconds - 0.25);
  EXPECT_TRUE(lateH);
  EXPECT_TRUE(earlyH);
  step();  // the frame whose time reaches the start plus 30 s
  EXPECT_DOUBLE_EQ(world().time().time, started + 30);
  EXPECT_FALSE(lateH) << "destroyed by the pass that fell a second after it was given back";
  EXPECT_FALSE(earlyH);
  EXPECT_TRUE(keptH) << "an object in use is never cleaned";
  EXPECT_EQ(listed("picture"), (std::vector<GameObject*>{kept}));
  EXPECT_TRUE(listed("paper").empty());

  // The next request makes a new copy.
  GameObject* fresh = p->CreateObject("picture", photo, Vec3{}, Quat::identity());
  EXPECT_NE(fresh, kept);
  EXPECT_EQ(listed("picture").size(), 2u);

  // Given back just after a pass, an object lives until the next one, 30 s later.
  engine::Handle<GameObject> freshH(fresh);
  step();
  p->MyDestory(fresh);
  stepTo(started + 2 * GameObjectPool::kCleanSeconds - 0.25);
  EXPECT_TRUE(freshH);
  step();
  EXPECT_FALSE(freshH);
  EXPECT_TRUE(keptH);
}

TEST_F(Pool, AnObjectInAHiddenRoomIsNotFreeAndStaysListed) {
  startPool();
  GameObjectPool* p = pool();
  GameObject* room = world().createObject("Ocean_Room");
  GameObject* inRoom = p->CreateObject("food", photo, Vec3{}, Quat::identity(), &room->transform());
  engine::Handle<GameObject> inRoomH(inRoom);
  room->setActive(false);
  EXPECT_TRUE(inRoom->activeSelf());
  EXPECT_FALSE(inRoom->activeInHierarchy());

  EXPECT_EQ(p->FindUsable("food"), nullptr);
  GameObject* other = p->CreateObject("food", photo, Vec3{}, Quat::identity());
  EXPECT_NE(other, inRoom) << "the hidden room's object is not handed out";
  EXPECT_EQ(listed("food"), (std::vector<GameObject*>{inRoom, other}));

  stepTo(world().time().time + GameObjectPool::kCleanSeconds + 1);
  EXPECT_TRUE(inRoomH) << "nor is it cleaned";
  room->setActive(true);
  EXPECT_TRUE(inRoom->activeInHierarchy());
}

TEST_F(Pool, AnObjectDestroyedBehindThePoolsBackIsDroppedNotHandedOut) {
  GameObjectPool* p = pool();
  GameObject* a = p->CreateObject("photo", photo, Vec3{}, Quat::identity());
  GameObject* b = p->CreateObject("photo", photo, Vec3{}, Quat::identity());
  engine::Handle<GameObject> bH(b);
  p->MyDestory(a);
  world().destroy(a);  // the caller's fault: it should only have been given back
  frametest::LogCapture log;
  EXPECT_EQ(p->FindUsable("photo"), nullptr);
  EXPECT_TRUE(log.contains("key \"photo\"")) << log.text();
  EXPECT_EQ(listed("photo"), (std::vector<GameObject*>{b}));

  step();  // the destroyed object is really gone now
  GameObject* c = p->CreateObject("photo", photo, Vec3{}, Quat::identity());
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isDestroyed());
  EXPECT_TRUE(c->activeInHierarchy());
  EXPECT_EQ(listed("photo"), (std::vector<GameObject*>{b, c}));

  // Also when its room went away with it.
  GameObject* room = world().createObject("Royal_Room");
  GameObject* d = p->CreateObject("photo", photo, Vec3{}, Quat::identity(), &room->transform());
  p->MyDestory(d);
  world().destroy(room);
  EXPECT_EQ(p->FindUsable("photo"), nullptr);
  EXPECT_EQ(listed("photo"), (std::vector<GameObject*>{b, c}));
  EXPECT_TRUE(bH);
}

TEST_F(Pool, NoTemplateMakesNothingAndSaysSo) {
  GameObjectPool* p = pool();
  frametest::LogCapture log;
  EXPECT_EQ(p->CreateObject("picture", nullptr, Vec3{}, Quat::identity()), nullptr);
  EXPECT_TRUE(log.contains("key \"picture\"")) << log.text();
  EXPECT_TRUE(listed("picture").empty());
  // Add makes the list; a free object added by hand is handed out like any other.
  GameObject* own = world().createObject("Handmade");
  own->setActive(false);
  p->Add("picture", own);
  EXPECT_EQ(p->CreateObject("picture", nullptr, Vec3{2, 0, 0}, Quat::identity()), own);
  EXPECT_TRUE(own->activeSelf());
  p->MyDestory(nullptr);
}

TEST_F(Pool, TheCacheIsADeclaredField) {
  const engine::TypeInfo* info = engine::TypeRegistry::instance().find("GameObjectPool");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->fields.size(), 1u);
  EXPECT_EQ(info->fields[0].name, "cache");
  GameObjectPool* p = pool();
  p->CreateObject("picture", photo, Vec3{}, Quat::identity());
  const engine::Json dumped = info->fields[0].save(*p);
  ASSERT_TRUE(dumped.contains("picture")) << dumped.dump();
  EXPECT_EQ(dumped["picture"].size(), 1u);
}

}  // namespace
}  // namespace game
