// The toilet in the Ocean room flushes when a finger taps its button: one flush sound and a
// swirl of water that spins down the bowl and is gone when the flush ends. Taps during a
// flush start nothing; a tap on the bowl below the button is no flush.

#include <gtest/gtest.h>

#include "support/frames.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/ToiletFlush.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/startup/startup_fixture.hpp"

namespace {

using engine::Transform;
using engine::Vec3;
using game::SceneNameType;

using testsupport::framesFor;

class Flush : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    world().setFixedDelta(1.f / 60.f);
    useSceneFiles();
    ASSERT_EQ(world().loadScene("Main"), "");
    step(framesFor(3.0) + 2);
    dd()->LoadSceneFakeAsync(SceneNameType::Ocean_Room, true);
    step(framesFor(3.0) + 2);
    toilet = world().find("Ocean_Room")->transform().find("Toilet");
    ASSERT_NE(toilet, nullptr);
    flush = toilet->gameObject().getComponent<game::ToiletFlush>();
    ASSERT_NE(flush, nullptr);
    swirl = toilet->find("Swirl");
    ASSERT_NE(swirl, nullptr);
    engine::Camera* cam = engine::Camera::main();
    Vec3 p = cam->transform().position();
    p.x = toilet->position().x + 4.f;  // the camera stops at the room's left end anyway
    cam->transform().setPosition(p);
    step();
    button = toilet->gameObject().getComponent<engine::BoxCollider>()->bounds().center;
  }
  /// A tap with a few pixels of wobble between down and up.
  void tapWobbling(Vec3 at) {
    engine::Input& in = world().service<engine::Input>();
    in.press(1, screenOf(at));
    step();
    in.move(1, screenOf(at) + engine::Vec2{4, -3});
    step();
    in.release(1, screenOf(at) + engine::Vec2{-2, 2});
    step();
  }

  Transform* toilet = nullptr;
  Transform* swirl = nullptr;
  game::ToiletFlush* flush = nullptr;
  Vec3 button;
};

TEST_F(Flush, ATapOnTheButtonFlushesOnceAndTheSwirlSpinsDownAndGoes) {
  EXPECT_FALSE(swirl->gameObject().activeSelf()) << "no water swirls before the flush";
  tapWobbling(button);
  EXPECT_TRUE(flush->IsFlushing());
  EXPECT_EQ(playing("flushToilet"), 1);
  EXPECT_TRUE(swirl->gameObject().activeInHierarchy());
  step(framesFor(0.6));
  const float halfway = swirl->localScale().x;
  EXPECT_LT(halfway, 1.f) << "shrinking down the drain";
  EXPECT_GT(halfway, game::ToiletFlush::kEndScale);

  // drumming on the button meanwhile: still one flush, and the swirl goes on where it was
  tapWobbling(button);
  EXPECT_EQ(playing("flushToilet"), 1);
  EXPECT_LE(swirl->localScale().x, halfway);

  step(framesFor(1.0));
  EXPECT_FALSE(flush->IsFlushing());
  EXPECT_FALSE(swirl->gameObject().activeSelf());
  EXPECT_NEAR(swirl->localScale().x, 1.f, 1e-4f) << "ready for the next flush";

  tapWobbling(button);
  EXPECT_TRUE(flush->IsFlushing()) << "the next tap flushes again";
}

TEST_F(Flush, ATapOnTheBowlBelowTheButtonIsNoFlush) {
  const engine::Bounds bowl = toilet->find("Seat")->gameObject().getComponent<engine::Collider2D>()->bounds();
  tapWobbling({bowl.center.x, bowl.min().y + 0.15f, 0});
  EXPECT_FALSE(flush->IsFlushing());
  EXPECT_FALSE(swirl->gameObject().activeSelf());
}

TEST_F(Flush, LeavingTheRoomMidFlushLeavesItReadyForTheNextVisit) {
  flush->flushTime = 6.f;  // still swirling when the room is hidden
  tapWobbling(button);
  ASSERT_TRUE(flush->IsFlushing());
  dd()->LoadSceneFakeAsync(SceneNameType::Apartment, false);
  step(framesFor(3.0) + 2);
  EXPECT_FALSE(flush->IsFlushing());
  EXPECT_FALSE(swirl->gameObject().activeSelf());
  dd()->LoadSceneFakeAsync(SceneNameType::Ocean_Room, true);
  step(framesFor(3.0) + 2);
  tapWobbling(button);
  EXPECT_TRUE(flush->IsFlushing()) << "the button works on the next visit";
}

}  // namespace
