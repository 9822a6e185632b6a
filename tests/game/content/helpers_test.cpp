// The play helpers as shipped, played with real fingers in the real rooms: the watering can
// over the plant, the sticker box under two fingers and the trash, the wishing star's
// sparkle, and the pedestal that holds one thing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/frames.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "game/fixtures/Flowerpot.hpp"
#include "game/fixtures/Toys.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/Topple.hpp"
#include "game/interaction/Vessel.hpp"
#include "game/startup/startup_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::SceneNameType;

using testsupport::framesFor;

// Plays real rooms through simulated touches. A test calls enter() first, because it fills
// roomObj, which piece() and lookAt() depend on. It then aims the camera, turns world points into
// finger positions with screenOf, and feeds press, move and release to the input service. A step()
// after each change lets the game react to that finger state before the next one, and the checks
// read the resulting objects and the pool.
class Helpers : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    world().setFixedDelta(1.f / 60.f);
  }
  void enter(SceneNameType room) {
    useSceneFiles();
    ASSERT_EQ(world().loadScene("Main"), "");
    step(framesFor(3.0) + 2);
    dd()->LoadSceneFakeAsync(room, true);
    step(framesFor(3.0) + 2);
    // The room is looked up by the text of its enum value, so the object's name in the scene has
    // to match the enumerator.
    roomObj = world().find(engine::enumName(room));
    ASSERT_NE(roomObj, nullptr);
  }
  void lookAt(float x) {
    engine::Camera* cam = engine::Camera::main();
    // Keeps the camera centre at least 9.6 units inside both room edges. With Left at -20 and
    // Right at 20, a request for 15 becomes 10.4. The room must be at least 19.2 wide, since
    // std::clamp needs its lower bound not to exceed the upper one.
    const float left = roomObj->transform().find("Left")->position().x + 9.6f;
    const float right = roomObj->transform().find("Right")->position().x - 9.6f;
    Vec3 p = cam->transform().position();
    p.x = std::clamp(x, left, right);
    cam->transform().setPosition(p);
    step();
  }
  // Gives null when the room has no such child, so callers assert on the result before using it.
  GameObject* piece(const char* name) {
    engine::Transform* t = roomObj->transform().find(name);
    return t ? &t->gameObject() : nullptr;
  }
  // The collider's centre, which can differ from the transform's position. The object must have a
  // BoxCollider.
  static Vec3 middle(GameObject* go) { return go->getComponent<engine::BoxCollider>()->bounds().center; }
  engine::Input& input() { return world().service<engine::Input>(); }
  std::vector<GameObject*> pooled(const std::string& key) {
    std::vector<GameObject*> out;
    // Handles whose object is gone are skipped, but switched-off objects are kept, so the count
    // covers sleeping pool members too.
    for (auto& h : game::MonoSingleton<game::GameObjectPool>::Instances()->cache[key])
      if (GameObject* g = h.get()) out.push_back(g);
    return out;
  }
  GameObject* roomObj = nullptr;
};

TEST_F(Helpers, TheWateringCanHeldWobblingOverThePlantOpensItsFlowerAndStandsUprightAgainAfter) {
  enter(SceneNameType::Ins_Room);
  GameObject* can = piece("WateringCan");
  GameObject* plant = piece("Flowerpot");
  ASSERT_NE(can, nullptr);
  ASSERT_NE(plant, nullptr);
  auto* pot = plant->getComponent<game::Flowerpot>();
  lookAt((can->transform().position().x + plant->transform().position().x) / 2);
  const Vec3 from = middle(can);
  input().press(1, screenOf(from));
  step();
  ASSERT_TRUE(can->getComponent<game::Toys>()->touchOn);
  EXPECT_EQ(playing("dropWater"), 1);
  // Carried over the plant: the can's middle a little right of and well above the flower.
  const Vec3 over = plant->transform().position() + Vec3{1.0f, 2.9f, 0};
  // Twenty equal moves, one per frame; the last, at i = 20, lands exactly on the target.
  for (int i = 1; i <= 20; ++i) {
    input().move(1, screenOf(from + (over - from) * (float(i) / 20)));
    step();
  }
  for (int i = 0; i < framesFor(1.2); ++i) {
    // The sine starts at 0, so the wobble begins without a jump. It swings up to 0.12 units each
    // way on both axes and repeats about every nine frames (2π / 0.7).
    const float wob = 0.12f * std::sin(float(i) * 0.7f);
    input().move(1, screenOf(over + Vec3{wob, -wob, 0}));
    step();
  }
  // Checked while the finger is still down, so the bloom has to come from holding the can there,
  // not from letting go.
  EXPECT_TRUE(pot->isBloom) << "a small hand's wobble stays on the plant";
  EXPECT_GE(pot->watered, 1);
  input().release(1, screenOf(over));
  step(framesFor(2.0));
  EXPECT_EQ(playing("dropWater"), 0);
  // An upright can may read as just above 0 or just below 360, so both ends of the circle count as
  // upright.
  const float tilt = can->transform().localEulerAngles().z;
  EXPECT_TRUE(tilt < 0.5f || tilt > 359.5f) << tilt;
  EXPECT_FALSE(can->getComponent<game::Topple>()->effect->activeSelf()) << "no water once let go";
}

TEST_F(Helpers, TwoFingersTakeTwoStickersAndOneThrownAwayIsTakenOutAgainByTheNext) {
  enter(SceneNameType::Bopu_Room);
  GameObject* box = piece("StickerBox");
  ASSERT_NE(box, nullptr);
  lookAt(box->transform().position().x - 3);
  const Vec3 at = middle(box);
  input().press(1, screenOf(at + Vec3{-0.2f, 0, 0}));
  // Both fingers go down before the same step, so the box meets two presses in one frame.
  input().press(2, screenOf(at + Vec3{0.2f, 0.1f, 0}));
  step();
  std::vector<GameObject*> stickers = pooled("StarSticker");
  ASSERT_EQ(stickers.size(), 2u);
  for (int i = 1; i <= 20; ++i) {
    input().move(1, screenOf(at + Vec3{-0.2f - 0.2f * float(i), 0, 0}));
    input().move(2, screenOf(at + Vec3{0.2f - 0.1f * float(i), 1.f, 0}));
    step();
  }
  // After twenty moves finger 1 is at -0.2 - 4.0 = -4.2 and finger 2 at 0.2 - 2.0 = -1.8 from the
  // box's middle, hence -2.4. The sign relies on the pool listing finger 1's sticker first.
  EXPECT_NEAR(stickers[0]->transform().position().x - stickers[1]->transform().position().x, -2.4f, 0.1f)
      << "each follows its own finger";
  input().release(1, screenOf(at + Vec3{-4.2f, 0, 0}));
  input().release(2, screenOf(at + Vec3{-1.8f, 1.f, 0}));
  step(framesFor(1.5));
  EXPECT_EQ(box->transform().position().x, 3.2f) << "the box stays where it is";

  // One goes into the trash and back into the pool; the next finger takes that one out.
  GameObject* trash = piece("Trash");
  ASSERT_NE(trash, nullptr);
  GameObject* thrown = stickers[0];
  lookAt((thrown->transform().position().x + trash->transform().position().x) / 2);
  const Vec3 s0 = middle(thrown);
  const Vec3 mouth = trash->getComponent<engine::Collider2D>()->bounds().center + Vec3{0, 0.6f, 0};
  input().press(1, screenOf(s0));
  step();
  for (int i = 1; i <= 20; ++i) {
    input().move(1, screenOf(s0 + (mouth - s0) * (float(i) / 20)));
    step();
  }
  input().release(1, screenOf(mouth));
  step(framesFor(2.0));
  EXPECT_FALSE(thrown->activeSelf()) << "a thrown-away sticker goes back into the box's pool";
  lookAt(box->transform().position().x - 3);
  // A new finger number, so the FingerID check below cannot pass on the 1 left from the earlier
  // drag.
  input().press(3, screenOf(middle(box)));
  step();
  ASSERT_EQ(pooled("StarSticker").size(), 2u) << "taken out again, not made anew";
  EXPECT_TRUE(thrown->activeSelf());
  EXPECT_EQ(thrown->getComponent<game::Toys>()->FingerID, 3);
  EXPECT_GE(thrown->transform().localScale().x, 0.99f) << "whole again, not the shrunk thing the trash left";
  input().release(3, screenOf(middle(box)));
  step();
}

TEST_F(Helpers, TheWishingStarSparklesWhereAWobblyTapLiftsAndTheSparkleGoesAway) {
  enter(SceneNameType::Princess_Room);
  GameObject* star = piece("WishStar");
  ASSERT_NE(star, nullptr);
  lookAt(star->transform().position().x);
  const Vec3 at = star->transform().position() + Vec3{0.2f, -0.1f, 0};
  input().press(1, screenOf(at));
  step();
  input().move(1, screenOf(at + Vec3{0.08f, 0.05f, 0}));
  step();
  input().release(1, screenOf(at + Vec3{0.08f, 0.05f, 0}));
  step(2);
  std::vector<GameObject*> sparkles = pooled("Sparkle");
  ASSERT_EQ(sparkles.size(), 1u);
  EXPECT_TRUE(sparkles[0]->activeSelf());
  EXPECT_GT(sparkles[0]->getComponent<engine::ParticleSystem>()->particleCount(), 10);
  // Measured sideways from the press point; the finger lifted 0.08 to the right of it, well within
  // the 0.3 allowed.
  EXPECT_LT(std::abs(sparkles[0]->transform().position().x - at.x), 0.3f);
  step(framesFor(1.5));
  EXPECT_FALSE(sparkles[0]->activeSelf()) << "over, it switched itself off for the next tap";
}

TEST_F(Helpers, ThePedestalHoldsOneThingAndASecondLetGoOverItFallsBesideIt) {
  enter(SceneNameType::Royal_Room);
  GameObject* pedestal = piece("Pedestal");
  ASSERT_NE(pedestal, nullptr);
  auto* top = pedestal->transform().find("Top")->gameObject().getComponent<game::Vessel>();
  const float x = pedestal->transform().position().x;
  const float board = top->transform().child(0)->position().y;
  lookAt(x - 2);
  std::vector<game::Toys*> toys;
  world().forEachObject([&](GameObject& go) {
    // Only active toys beneath this room count; the world may hold others.
    if (auto* t = go.getComponent<game::Toys>(); t && go.activeInHierarchy() && go.transform().isChildOf(&roomObj->transform()))
      toys.push_back(t);
  });
  // Nearest to the pedestal first, so the two toys used have the shortest sideways carry.
  std::sort(toys.begin(), toys.end(), [&](game::Toys* a, game::Toys* b) {
    return std::abs(a->transform().position().x - x) < std::abs(b->transform().position().x - x);
  });
  ASSERT_GE(toys.size(), 2u);
  auto carry = [&](game::Toys* toy, Vec3 to) {
    const Vec3 from = middle(&toy->gameObject());
    // The target is given for the toy's transform, but the finger holds its collider's middle.
    // Adding that offset moves the finger's goal to match: a middle 0.5 above the transform ends
    // 0.5 above the target.
    to = to + (from - toy->transform().position());
    input().press(1, screenOf(from));
    step();
    ASSERT_TRUE(toy->touchOn) << toy->gameObject().name();
    for (int i = 1; i <= 20; ++i) {
      input().move(1, screenOf(from + (to - from) * (float(i) / 20)));
      step();
    }
    input().release(1, screenOf(to));
    step(framesFor(1.5));
  };
  carry(toys[0], {x + 0.1f, board + 0.8f, 0});
  EXPECT_EQ(toys[0]->transform().parent(), &top->transform());
  lookAt(x - 2);
  // Let go 0.3 to the left of the first toy's drop point and 0.2 higher, still over the pedestal,
  // so it is the occupied place that must turn it away.
  carry(toys[1], {x - 0.2f, board + 1.0f, 0});
  EXPECT_NE(toys[1]->transform().parent(), &top->transform()) << "it holds one thing at a time";
  EXPECT_EQ(top->itemCount, 1);
}

}  // namespace
