// Pose evaluation: keyed values at chosen times for each kind of curve, blending of states
// and layers, displays, and the bone and slot objects that show the pose.
#include <gtest/gtest.h>

#include <cmath>

#include "anim_fixture.hpp"
#include "engine/anim/pose.hpp"

using namespace engine;
using animtest::figureData;

namespace {

ArmaturePose poseAt(const char* anim, float t, float weight = 1, int layer = 0) {
  auto d = figureData();
  PoseInput in{d->animation(anim), t, weight, layer};
  ArmaturePose p;
  evaluatePose(*d, std::span<const PoseInput>(&in, 1), {}, p);
  return p;
}

constexpr int kRoot = 0, kArm = 1, kHand = 2;
constexpr int kBody = 0, kHandSlot = 1;

TEST(Pose, KeyedValuesAtChosenTimes) {
  struct Case {
    const char* anim;
    float t;
    int bone;
    float rotation;
    Vec2 position;
    Vec2 scale;
  };
  const Vec2 one{1, 1}, armAt{1, 0};
  const std::vector<Case> cases = {
      // linear 0 -> 90 over the first half second
      {"swing", 0.f, kArm, 0, armAt, one},
      {"swing", 0.25f, kArm, 45, armAt, one},
      {"swing", 0.1f, kArm, 18, armAt, one},
      {"swing", 0.5f, kArm, 90, armAt, one},
      // stepped: holds 90 until the key at 1 s
      {"swing", 0.75f, kArm, 90, armAt, one},
      {"swing", 0.999f, kArm, 90, armAt, one},
      {"swing", 1.f, kArm, 30, armAt, one},
      // past either end: the end keys
      {"swing", 2.f, kArm, 30, armAt, one},
      {"swing", -1.f, kArm, 0, armAt, one},
      // translation adds to the setup position
      {"swing", 0.5f, kRoot, 0, {1.5f, 0}, one},
      {"wave", 0.125f, kArm, -22.5f, armAt, one},
      // in-quad scale: at half time a quarter of the way; scale multiplies the setup scale
      {"grow", 1 / 6.f, kHand, 0, {2, 0}, {1.25f, 1.5f}},
      {"grow", 1 / 3.f, kHand, 0, {2, 0}, {2, 3}},
      // a bone no timeline keys stays in its setup pose
      {"grow", 0.2f, kArm, 0, armAt, one},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.anim) + " at " + std::to_string(c.t) + " bone " + std::to_string(c.bone));
    const BonePose b = poseAt(c.anim, c.t).bones[static_cast<size_t>(c.bone)];
    EXPECT_NEAR(b.rotation, c.rotation, 1e-4);
    EXPECT_NEAR(b.position.x, c.position.x, 1e-5);
    EXPECT_NEAR(b.position.y, c.position.y, 1e-5);
    EXPECT_NEAR(b.scale.x, c.scale.x, 1e-5);
    EXPECT_NEAR(b.scale.y, c.scale.y, 1e-5);
  }
}

TEST(Pose, CurvesEaseBetweenKeys) {
  EXPECT_FLOAT_EQ(Curve::linear().apply(0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Curve::stepped().apply(0.99f), 0.f);
  EXPECT_FLOAT_EQ(Curve::stepped().apply(1.f), 1.f);
  // A bezier with its handles on the diagonal is a straight line; a symmetric S passes 0.5.
  for (float u : {0.1f, 0.37f, 0.8f}) EXPECT_NEAR(Curve::bezier(0.25f, 0.25f, 0.75f, 0.75f).apply(u), u, 1e-4) << u;
  EXPECT_NEAR(Curve::bezier(0.42f, 0, 0.58f, 1).apply(0.5f), 0.5f, 1e-4);
  EXPECT_LT(Curve::bezier(0.42f, 0, 0.58f, 1).apply(0.2f), 0.2f) << "eases in";
  // A steep bezier that Newton's method alone would overshoot.
  const float y = Curve::bezier(0, 1, 0, 1).apply(0.01f);
  EXPECT_GT(y, 0.1f);
  EXPECT_LE(y, 1.f);

  EXPECT_EQ(findEase("out-quad"), findEase("outQuad"));
  EXPECT_EQ(findEase("easeOutQuad"), findEase("OutQuad"));
  EXPECT_EQ(findEase("sideways"), nullptr);
  EXPECT_NEAR(Curve::named(findEase("in-quad")).apply(0.5f), 0.25f, 1e-6);
  EXPECT_NEAR(Curve::named(findEase("out-quad")).apply(0.5f), 0.75f, 1e-6);
  for (const std::string& n : easeNames()) {
    EaseFunction f = findEase(n);
    ASSERT_NE(f, nullptr) << n;
    EXPECT_NEAR(f(0), 0, 1e-5) << n;
    EXPECT_NEAR(f(1), 1, 1e-5) << n;
  }
}

TEST(Pose, StatesOfOneLayerBlendByWeight) {
  auto d = figureData();
  const AnimationData* swing = d->animation("swing");
  const AnimationData* wave = d->animation("wave");
  // wave at 0.25 s keys the arm at 0, swing at 0.25 s at 45.
  PoseInput in[] = {{wave, 0.25f, 0.25f, 0}, {swing, 0.25f, 0.75f, 0}};
  ArmaturePose p;
  evaluatePose(*d, in, {}, p);
  EXPECT_NEAR(p.bones[kArm].rotation, 0.25f * 0 + 0.75f * 45, 1e-4);
  EXPECT_NEAR(p.bones[kRoot].position.x, 0.75f * 0.75f, 1e-5) << "only swing keys the root: it pulls it by its weight";

  // A lone state at part weight moves from the setup pose towards its keys.
  p = poseAt("swing", 0.5f, 0.4f);
  EXPECT_NEAR(p.bones[kArm].rotation, 0.4f * 90, 1e-4);
  EXPECT_NEAR(p.bones[kRoot].position.x, 0.4f * 1.5f, 1e-5);

  // A state at weight 0 takes no part.
  p = poseAt("swing", 0.5f, 0.f);
  EXPECT_EQ(p.bones[kArm].rotation, 0.f);
}

TEST(Pose, HigherLayersOverrideWhatTheyKey) {
  auto d = figureData();
  const AnimationData* swing = d->animation("swing");
  const AnimationData* wave = d->animation("wave");
  PoseInput in[] = {{wave, 0.25f, 1, 1}, {swing, 0.5f, 1, 0}};
  ArmaturePose p;
  evaluatePose(*d, in, {}, p);
  EXPECT_NEAR(p.bones[kArm].rotation, 0, 1e-4) << "wave on layer 1 wins the arm";
  EXPECT_NEAR(p.bones[kRoot].position.x, 1.5f, 1e-5) << "the root, which wave does not key, follows layer 0";

  in[0].weight = 0.5f;  // half way: between layer 0's 90 and layer 1's 0
  evaluatePose(*d, in, {}, p);
  EXPECT_NEAR(p.bones[kArm].rotation, 45, 1e-4);
}

TEST(Pose, SlotDisplayAndColour) {
  auto d = figureData();
  ArmaturePose p;
  setupPose(*d, {}, p);
  EXPECT_EQ(p.slots[kBody].display, 0);
  EXPECT_NEAR(p.slots[kHandSlot].color.r, 1, 1e-6);
  EXPECT_NEAR(p.slots[kHandSlot].color.a, 128 / 255.f, 1e-6) << "the slot's own colour";
  setupPose(*d, {1, -1}, p);
  EXPECT_EQ(p.slots[kBody].display, 1) << "a chosen display replaces the setup display";
  EXPECT_EQ(p.slots[kHandSlot].display, -1);

  p = poseAt("wave", 0.25f);
  EXPECT_EQ(p.slots[kBody].display, 1) << "keyed display";
  EXPECT_NEAR(p.slots[kBody].color.a, 0.5f, 1e-5) << "alpha half way from 1 to 0";
  EXPECT_NEAR(p.slots[kBody].color.g, 1.f, 1e-5);

  // Display keys hold until the next key; blink ends hidden.
  EXPECT_EQ(poseAt("blink", 0.1f).slots[kBody].display, 1);
  EXPECT_EQ(poseAt("blink", 0.2f).slots[kBody].display, -1);

  // With two states keying a display, the heavier wins (the newer on a tie).
  const AnimationData* blink = d->animation("blink");
  const AnimationData* wave = d->animation("wave");
  PoseInput in[] = {{blink, 0.3f, 0.6f, 0}, {wave, 0.1f, 0.4f, 0}};
  evaluatePose(*d, in, {}, p);
  EXPECT_EQ(p.slots[kBody].display, -1);
  in[0].weight = 0.4f;
  evaluatePose(*d, in, {}, p);
  EXPECT_EQ(p.slots[kBody].display, 1);
}

TEST(Pose, BoneAndSlotObjectsShowThePose) {
  World w;
  w.setFixedDelta(1.f / 60);
  GameObject* fig = animtest::spawn(w);
  fig->transform().setPosition({10, 5, 0});
  Armature& arm = animtest::armature(fig);
  GameObject* hand = arm.boneObject("hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->transform().parent(), &arm.boneObject("arm")->transform()) << "bone hierarchy as transforms";
  EXPECT_EQ(hand->path(), "Figure/root/arm/hand");
  GameObject* handSlot = arm.slotObject("hand");
  ASSERT_NE(handSlot, nullptr);
  EXPECT_EQ(handSlot->transform().parent(), &hand->transform()) << "a slot hangs under its bone, even of the same name";
  EXPECT_EQ(arm.boneObject("hand"), hand) << "the bone, not the slot of the same name";

  Vec3 p = hand->transform().position();
  EXPECT_NEAR(p.x, 13, 1e-4);
  EXPECT_NEAR(p.y, 5, 1e-4);

  // Half way through swing: root moved 1.5 along x, arm turned to 90 degrees, so the hand,
  // 2 along the arm, sits 2 above the arm's joint.
  animtest::player(fig).gotoAndStopByTime("swing", 0.5f);
  p = hand->transform().position();
  EXPECT_NEAR(p.x, 10 + 1.5f + 1, 1e-4);
  EXPECT_NEAR(p.y, 5 + 2, 1e-4);
  EXPECT_NEAR(arm.boneObject("arm")->transform().localEulerAngles().z, 90, 1e-3);
  p = handSlot->transform().position();
  EXPECT_NEAR(p.x, 12.5f, 1e-4);
  EXPECT_NEAR(p.y, 7, 1e-4);

  // A display places its picture by its own offset, rotation and scale.
  GameObject* body = arm.slotObject("body");
  EXPECT_EQ(body->transform().localPosition(), (Vec3{0, 0, 0}));
  ASSERT_TRUE(arm.setSlotDisplay("body", 1));
  EXPECT_EQ(body->transform().localPosition(), (Vec3{0, 0.5f, 0}));
  EXPECT_NEAR(body->transform().localEulerAngles().z, 10, 1e-3);
  EXPECT_EQ(body->transform().localScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(arm.shownDisplay(0)->sprite, "Art/Anim/test/body_happy");

  // Drawing order: the base order for the slot drawn first, one more for each after it.
  arm.sortingOrder = 20;
  EXPECT_EQ(arm.slotSortingOrder(1), 20) << "hand (order -1) first";
  EXPECT_EQ(arm.slotSortingOrder(0), 21);
}

TEST(Pose, OnlyChangedPartsAreWritten) {
  World w;
  w.setFixedDelta(1.f / 60);
  GameObject* fig = animtest::spawn(w);
  Armature& arm = animtest::armature(fig);
  animtest::player(fig).gotoAndStopByTime("swing", 0.75f);
  const uint64_t writes = arm.poseWrites();
  animtest::steps(w, 10);
  EXPECT_EQ(arm.poseWrites(), writes) << "a stopped pose is not written again every frame";
  animtest::player(fig).resumeAll();
  animtest::steps(w, 2);
  EXPECT_EQ(arm.poseWrites(), writes + 2);
}

}  // namespace
