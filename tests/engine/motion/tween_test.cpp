/*
 * Runs tweens created from code in a small world and compares transforms, captured variables,
 * callback counts and handles with values worked out by hand. Nearly every test follows one path:
 * create objects, create a tween through the tween functions and chain its settings, step the
 * world with frames, then read the result. Unless a test sets another delta, a frame is 0.25 s, so
 * linear values such as 1, 2, 3 and 4 come out exact in binary floats and can be compared with
 * EXPECT_EQ. Where rotations, matrices or deltas like 1/60 bring rounding, the checks use a
 * tolerance. Handles are the only view of a tween's life: they turn inactive once it is finished,
 * killed or has lost its target.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "motion_fixture.hpp"

using namespace engine;
using motion_test::expectNear;
using motion_test::MotionTest;
using motion_test::zAngle;

namespace {

// ---------------------------------------------------------------- landing on targets

struct MoveCase {
  // Shown by SCOPED_TRACE, so a failing check inside the loop tells which row it belongs to.
  const char* name;
  std::function<TweenHandle(Transform&)> make;
  // Picks the space the target is compared in: world position for the move rows, local position or
  // local scale for the others.
  std::function<Vec3(const Transform&)> read;
  Vec3 expected;
  bool exact;  // local values are written as given; world values go through the parent's matrix
};

Vec3 worldPos(const Transform& t) { return t.position(); }
Vec3 localPos(const Transform& t) { return t.localPosition(); }
Vec3 localScale(const Transform& t) { return t.localScale(); }

// Three checks per row: not there after 0.5 s, there after 0.75 s, and the handle empty. The
// overshoot of 0.15 s must be clamped, or the value would run past the target.
TEST_F(MotionTest, EveryKindOfMoveAndScaleLandsExactlyOnItsTarget) {
  // The object sits at local (1, 2, 3) under a parent at (10, 0, 0): world (11, 2, 3).
  // 0.6 s is not a whole number of 0.25 s frames, so the last frame overshoots the end.
  const MoveCase cases[] = {
      {"move", [](Transform& t) { return tween::move(t, {5, 6, 7}, 0.6f); }, worldPos, {5, 6, 7}, false},
      {"moveX", [](Transform& t) { return tween::moveX(t, 5, 0.6f); }, worldPos, {5, 2, 3}, false},
      {"moveY", [](Transform& t) { return tween::moveY(t, 6, 0.6f); }, worldPos, {11, 6, 3}, false},
      {"moveZ", [](Transform& t) { return tween::moveZ(t, 7, 0.6f); }, worldPos, {11, 2, 7}, false},
      {"moveLocal", [](Transform& t) { return tween::moveLocal(t, {5, 6, 7}, 0.6f); }, localPos, {5, 6, 7}, true},
      {"moveLocalX", [](Transform& t) { return tween::moveLocalX(t, 0.3f, 0.6f); }, localPos, {0.3f, 2, 3}, true},
      {"moveLocalY", [](Transform& t) { return tween::moveLocalY(t, 0.7f, 0.6f); }, localPos, {1, 0.7f, 3}, true},
      {"moveLocalZ", [](Transform& t) { return tween::moveLocalZ(t, -0.1f, 0.6f); }, localPos, {1, 2, -0.1f}, true},
      {"scale uniform", [](Transform& t) { return tween::scale(t, 1.2f, 0.6f); }, localScale, {1.2f, 1.2f, 1.2f}, true},
      {"scale vector", [](Transform& t) { return tween::scale(t, Vec3{0.1f, 2, 3}, 0.6f); }, localScale, {0.1f, 2, 3},
       true},
      {"scaleX", [](Transform& t) { return tween::scaleX(t, 0.3f, 0.6f); }, localScale, {0.3f, 1, 1}, true},
      {"scaleY", [](Transform& t) { return tween::scaleY(t, 0.3f, 0.6f); }, localScale, {1, 0.3f, 1}, true},
      {"scaleZ", [](Transform& t) { return tween::scaleZ(t, 0.3f, 0.6f); }, localScale, {1, 1, 0.3f}, true},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = object("parent", {10, 0, 0});
    // A new parent and child for each row, so no row starts from where the one before it ended.
    // Scale starts at 1, which is why scaleX expects (0.3, 1, 1).
    GameObject* go = object("thing", {1, 2, 3}, parent);
    TweenHandle h = c.make(go->transform());
    ASSERT_TRUE(h.isActive());
    frames(2);
    // At 0.5 s of 0.6 s the default out-quad ease has covered 1 - (1/6)² ≈ 0.97 of the way, close
    // to the target but not equal to it.
    EXPECT_NE(c.read(go->transform()), c.expected) << "still on its way";
    frames(1);
    // World x 5 under the parent at x 10 is local x -5, and reading it back goes through the
    // parent again, so rounding may creep in. Local values have no such detour and must match to
    // the bit.
    if (c.exact) EXPECT_EQ(c.read(go->transform()), c.expected);
    else expectNear(c.read(go->transform()), c.expected, 1e-5f);
    EXPECT_FALSE(h.isActive()) << "a finished tween is gone";
  }
}

// Out-quad is 1 - (1 - t)². At t = 0.25 that is 1 - 0.5625 = 0.4375, and at t = 0.5 it is 0.75, so
// a move from 0 to 4 shows 1.75 and then 3.
TEST_F(MotionTest, DefaultEaseIsOutQuadAndLinearIsEven) {
  GameObject* a = object("a");
  GameObject* b = object("b");
  tween::moveLocalX(a->transform(), 4, 1);
  tween::moveLocalX(b->transform(), 4, 1).setEase(Ease::Linear);
  frames(1);
  EXPECT_EQ(a->transform().localPosition().x, 4 * 0.4375f) << "out-quad at a quarter";
  EXPECT_EQ(b->transform().localPosition().x, 1.f);
  frames(1);
  EXPECT_EQ(a->transform().localPosition().x, 3.f) << "out-quad at a half is 0.75";
  EXPECT_EQ(b->transform().localPosition().x, 2.f);
  GameObject* c = object("c", {3, 0, 0});
  // This one runs downwards from 3 to 0, so a quarter of the time leaves 3 - 1.3125 = 1.6875. An
  // Unset ease taken literally would give some other value.
  tween::moveLocalX(c->transform(), 0, 1).setEase(Ease::Unset);
  frames(1);
  EXPECT_EQ(c->transform().localPosition().x, 3.f - 3.f * 0.4375f) << "Unset given to a tween means the default";
}

// ---------------------------------------------------------------- from, delay, relative

TEST_F(MotionTest, FromValueIsWrittenAtOnceAndHeldThroughTheDelay) {
  // The lion slides in from local x -16 to where it was placed, after a wait.
  GameObject* lion = object("lion", {1, 0, 0});
  // With no argument, from() swaps the ends: the given -16 becomes the start and the current x of
  // 1 becomes the end, a distance of 17.
  tween::moveLocalX(lion->transform(), -16, 1).from().setDelay(0.5f).setEase(Ease::Linear);
  EXPECT_EQ(lion->transform().localPosition().x, -16) << "at once, before any frame";
  frames(1);
  EXPECT_EQ(lion->transform().localPosition().x, -16) << "during the delay";
  // Time is now exactly 0.5 s, so the tween proper stands at position 0 and still shows its start
  // value.
  frames(1);
  EXPECT_EQ(lion->transform().localPosition().x, -16) << "the delay just ended";
  frames(1);
  EXPECT_EQ(lion->transform().localPosition().x, -16 + 17 * 0.25f);
  // Six frames in all make 1.5 s: 0.5 s of delay and the full second of movement.
  frames(3);
  EXPECT_EQ(lion->transform().localPosition().x, 1) << "ends where it was placed";

  // Growing from nothing to its own scale after a second: shown at scale 0 the whole time.
  GameObject* star = object("star");
  // A scale other than 1 shows that the end value is read from the object and is not a fixed
  // default.
  star->transform().setLocalScale({2, 2, 2});
  tween::scale(star->transform(), 0.f, 0.5f).from().setDelay(1);
  EXPECT_EQ(star->transform().localScale(), (Vec3{0, 0, 0}));
  // Four frames use up exactly the 1 s delay, and the two after it cover the 0.5 s of growth.
  frames(4);
  EXPECT_EQ(star->transform().localScale(), (Vec3{0, 0, 0}));
  frames(2);
  EXPECT_EQ(star->transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(MotionTest, ExplicitFromRelativeAndRelativeFrom) {
  GameObject* go = object("go", {1, 0, 0});
  Transform& t = go->transform();

  // Given a value, from sets only the start and leaves 5 as the end; the form without a value
  // turns the target into the start instead.
  tween::moveLocalX(t, 5, 0.5f).from(0.f);
  EXPECT_EQ(t.localPosition().x, 0.f) << "explicit start, written at once";
  frames(2);
  EXPECT_EQ(t.localPosition().x, 5.f);

  tween::moveLocalX(t, 2, 0.5f).setRelative();
  frames(2);
  EXPECT_EQ(t.localPosition().x, 7.f) << "relative: by 2 from where it started";

  // setRelative is chained before from() because from() writes straight away: the start is already
  // 7 + 2 = 9 at that moment, and the tween then returns to 7.
  tween::moveLocalX(t, 2, 0.5f).setRelative().from();
  EXPECT_EQ(t.localPosition().x, 9.f) << "relative from: starts 2 beyond the current value";
  frames(2);
  EXPECT_EQ(t.localPosition().x, 7.f);

  // The relative end is taken from the start value read after the delay, not at creation.
  tween::moveLocalY(t, 1, 0.25f).setRelative().setDelay(0.25f);
  // Changes y from 0 to 10 while the tween is still waiting. The first frame ends the delay and
  // the second lands on 10 + 1 = 11; a start read at creation would have ended at 1.
  t.setLocalPosition({7, 10, 0});
  frames(2);
  EXPECT_EQ(t.localPosition().y, 11.f);
}

// moveLocalX animates a single float, so a Vec3 cannot be its start value. The refused from leaves
// the tween an ordinary one from 1 to 5.
TEST_F(MotionTest, FromValueOfTheWrongTypeIsRefusedAndWritesNothing) {
  GameObject* go = object("go", {1, 0, 0});
  TweenHandle h = tween::moveLocalX(go->transform(), 5, 0.5f).from(Vec3{9, 9, 9});
  EXPECT_EQ(go->transform().localPosition(), (Vec3{1, 0, 0}));
  EXPECT_TRUE(h.isActive()) << "the tween itself still runs";
  frames(2);
  EXPECT_EQ(go->transform().localPosition().x, 5.f);
  // A punch has no from form.
  TweenHandle p = tween::punchScale(go->transform(), {1, 1, 1}, 0.5f).from();
  // The ignored from() must not have written the punch vector or moved the scale. The punch is
  // then killed before any frame can swing it.
  EXPECT_EQ(go->transform().localScale(), (Vec3{1, 1, 1}));
  p.kill();
}

TEST_F(MotionTest, StartValueIsReadWhenTheDelayEndsNotAtCreation) {
  GameObject* go = object("go");
  tween::moveLocalX(go->transform(), 4, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
  go->transform().setLocalPosition({2, 0, 0});  // moved by someone else during the delay
  // Two frames of delay and one of the two movement frames: halfway from 2 to 4 is 3, whereas a
  // start of 0 would give 2.
  frames(3);
  EXPECT_EQ(go->transform().localPosition().x, 3.f) << "halfway from 2, not from 0";
}

// With setSpeedBased the last argument is units per second, not seconds. The length follows from
// the distance: 1.5 / 0.5 = 3 s, which is 12 frames.
TEST_F(MotionTest, SpeedBasedDurationIsDistanceOverSpeed) {
  // A stone rises 1.5 units at 0.5 units per second: 3 s.
  GameObject* stone = object("stone");
  TweenHandle h = tween::moveLocalY(stone->transform(), 1.5f, 0.5f).setSpeedBased().setEase(Ease::Linear);
  frames(4);
  EXPECT_FLOAT_EQ(h.duration(false), 3.f);
  EXPECT_FLOAT_EQ(stone->transform().localPosition().y, 0.5f);
  // Eleven frames so far, or 2.75 s, so one more must be needed. This catches a tween that ends a
  // frame early.
  frames(7);
  EXPECT_TRUE(h.isActive());
  frames(1);
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(stone->transform().localPosition().y, 1.5f);
  // No distance to go: done at once.
  TweenHandle none = tween::moveLocalY(stone->transform(), 1.5f, 0.5f).setSpeedBased();
  // The stone is already at 1.5, so distance and duration are both 0. The tween has to finish on
  // its first frame and not wait or divide its way into a bad value.
  frames(1);
  EXPECT_FALSE(none.isActive());
}

// ---------------------------------------------------------------- loops

struct LoopCase {
  // Counts the passes in total, not the repeats after the first: 2 means two passes.
  int loops;
  LoopType type;
  std::vector<float> values;  // x after each 0.25 s frame of a 1 s linear tween 0 → 4
  // Each pass counts once, the last one included, so this equals loops.
  int stepCompletes;
};

// The length of values also sets how many frames a case runs, so each list has to hold four values
// per loop.
TEST_F(MotionTest, LoopsRestartOrYoyoTheRightNumberOfTimes) {
  // A yoyo with an even count ends back at 0 and one with an odd count ends at 4, which is why
  // both 2 and 3 are tried.
  const LoopCase cases[] = {
      {1, LoopType::Restart, {1, 2, 3, 4}, 1},
      {2, LoopType::Restart, {1, 2, 3, 4, 1, 2, 3, 4}, 2},
      {2, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0}, 2},
      {3, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}, 3},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + " " + enumName(c.type));
    GameObject* go = object("go");
    int steps = 0, completes = 0;
    TweenHandle h = tween::moveLocalX(go->transform(), 4, 1)
                        .setEase(Ease::Linear)
                        .setLoops(c.loops, c.type)
                        .onStepComplete([&] { ++steps; })
                        .onComplete([&] { ++completes; });
    for (size_t i = 0; i < c.values.size(); ++i) {
      // Checked before each frame, so a tween that ends early fails at the frame where it happened
      // and not just at the end.
      EXPECT_TRUE(h.isActive()) << "frame " << i;
      frames(1);
      // A frame that lands exactly on a loop's end shows the end value: frame 4 of a Restart loop
      // reads 4, not 0, and frame 5 reads 1.
      EXPECT_EQ(go->transform().localPosition().x, c.values[i]) << "frame " << i + 1;
    }
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(steps, c.stepCompletes);
    // onComplete belongs to the whole tween and fires once, however many loops onStepComplete has
    // counted.
    EXPECT_EQ(completes, 1);
  }
}

// The pulse scales from 1 to 0.9 in 0.5 s and back in the next 0.5 s, so each loop takes two
// frames.
TEST_F(MotionTest, EndlessYoyoGoesOnUntilKilled) {
  GameObject* button = object("button");
  TweenHandle h = tween::pulse(button->transform(), 0.9f, 0.5f);
  frames(1);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 0.95f) << "in-out-quad at half way";
  frames(1);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 0.9f);
  frames(2);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.f);
  // An even number of further frames, adding 200 loops, to show that neither the count nor the
  // playing state wears out.
  frames(400);
  EXPECT_TRUE(h.isPlaying());
  // 4 + 400 frames at two frames per loop make 202 completed loops.
  EXPECT_EQ(h.completedLoops(), 404 / 2);
  // An endless tween has no total length and reports -1 in its place.
  EXPECT_FLOAT_EQ(h.duration(), -1.f);
  h.kill();
  EXPECT_FALSE(h.isActive());
}

// Four frames of 0.3 s pass the 1 s loop end by 0.2 s, and 10 units per second for 0.2 s gives 2.
// Dropping the rest at the loop's end would show a value at one of the loop's ends instead.
TEST_F(MotionTest, FrameTimePastALoopsEndIsSpentOnTheNextLoop) {
  world.setFixedDelta(0.3f);
  GameObject* go = object("go");
  tween::moveLocalX(go->transform(), 10, 1).setEase(Ease::Linear).setLoops(3);
  frames(4);  // 1.2 s: 0.2 s into the second loop
  EXPECT_NEAR(go->transform().localPosition().x, 2.f, 1e-5f);
}

// Steps the world until the handle is inactive and returns how many frames that took, 0 if it
// already was. The limit keeps a tween that never ends from hanging the run; the count then comes
// back as limit and fails the caller's check.
int framesUntilDone(World& w, const TweenHandle& h, int limit = 1000) {
  int n = 0;
  while (h.isActive() && n < limit) {
    w.step(0);
    ++n;
  }
  return n;
}

// 1/60 has no exact float form, so the last frame may fall one either side of 180. Losing or
// gaining a fraction of a frame at each loop end would show up in the count or the clock.
TEST_F(MotionTest, LoopingAtSixtyFramesASecondDoesNotDrift) {
  world.setFixedDelta(1.f / 60);
  GameObject* go = object("go");
  TweenHandle h = tween::moveLocalX(go->transform(), 1, 1).setLoops(3, LoopType::Yoyo);
  const int n = framesUntilDone(world, h);
  EXPECT_NEAR(n, 180, 1) << "3 s of game time";
  EXPECT_NEAR(world.time().time, 3.0, 1.0 / 60);
  // Three yoyo loops go out, back and out again, so the tween rests on its end value, exactly.
  EXPECT_EQ(go->transform().localPosition().x, 1.f);
}

// ---------------------------------------------------------------- rotations and punches

TEST_F(MotionTest, RotationToEulerAnglesTakesTheShortWay) {
  GameObject* go = object("go");
  // From 350 to 15 is 25 degrees forward through 0, against 335 the other way. Half of 25 added to
  // 350 is 362.5, which reads as 2.5.
  go->transform().setLocalEulerAngles({0, 0, 350});
  TweenHandle h = tween::rotateLocal(go->transform(), Vec3{0, 0, 15}, 1).setEase(Ease::Linear);
  frames(2);
  EXPECT_NEAR(zAngle(go->transform().localRotation()), 2.5f, 1e-3f) << "through 0, not back through 180";
  frames(2);
  EXPECT_NEAR(go->transform().localEulerAngles().z, 15.f, 1e-3f);
  EXPECT_FALSE(h.isActive());
}

// Two tweens with the same numbers differ only in mode. As orientations 720 and 0 are the same, so
// the default mode has nothing to turn, while FastBeyond360 keeps the full angle.
TEST_F(MotionTest, BeyondThreeSixtyModeTurnsTheWholeWay) {
  GameObject* fast = object("fast");
  GameObject* spin = object("spin");
  tween::rotateLocal(fast->transform(), Vec3{0, 0, 720}, 1).setEase(Ease::Linear);
  tween::rotateLocal(spin->transform(), Vec3{0, 0, 720}, 1, RotateMode::FastBeyond360).setEase(Ease::Linear);
  frames(1);
  EXPECT_NEAR(zAngle(fast->transform().localRotation()), 0.f, 1e-3f) << "720 is where it already is";
  // Half a turn can read as 180 or -180 depending on rounding, hence the absolute value.
  EXPECT_NEAR(std::fabs(zAngle(spin->transform().localRotation())), 180.f, 1e-2f) << "a quarter of two turns";
  frames(3);
  EXPECT_NEAR(zAngle(spin->transform().localRotation()), 0.f, 1e-2f);
}

TEST_F(MotionTest, RotationToAQuaternionAndInWorldSpace) {
  GameObject* go = object("go");
  tween::rotateLocal(go->transform(), Quat::axisAngle({0, 0, 1}, 90), 1).setEase(Ease::Linear);
  frames(2);
  EXPECT_NEAR(zAngle(go->transform().localRotation()), 45.f, 1e-3f);
  frames(2);
  EXPECT_NEAR(zAngle(go->transform().localRotation()), 90.f, 1e-3f);

  // World rotation is converted through the parent: the parent holds 30 degrees, so a world target
  // of 90 must leave the child with a local 60.
  GameObject* parent = object("parent");
  parent->transform().setLocalEulerAngles({0, 0, 30});
  GameObject* child = object("child", {}, parent);
  tween::rotate(child->transform(), Vec3{0, 0, 90}, 0.5f);
  frames(2);
  EXPECT_NEAR(zAngle(child->transform().rotation()), 90.f, 1e-3f);
  EXPECT_NEAR(zAngle(child->transform().localRotation()), 60.f, 1e-3f);
}

// Steps the world n times and records the local z angle after each step. The first sample is
// therefore one frame into the motion, not the start value, and the tween has to exist before the
// call.
std::vector<float> sampleZ(World& w, Transform& t, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) {
    w.step(0);
    out.push_back(zAngle(t.localRotation()));
  }
  return out;
}

TEST_F(MotionTest, PunchRotationSwingsByVibratoAndReturnsExactly) {
  // 1/128 is exact in binary, so 128 steps add up to exactly 1 s and the punch ends on the last
  // sample. The fine step also puts about a dozen samples into each of the ten swings.
  world.setFixedDelta(1.f / 128);
  GameObject* phone = object("handset");
  phone->transform().setLocalEulerAngles({0, 0, 10});
  const Quat start = phone->transform().localRotation();
  TweenHandle h = tween::punchRotation(phone->transform(), {0, 0, 30}, 1, 10, 1);
  std::vector<float> z = sampleZ(world, phone->transform(), 128);
  EXPECT_FALSE(h.isActive());
  const Quat end = phone->transform().localRotation();
  EXPECT_NEAR(end.z, start.z, 1e-6f) << "back where it was";
  EXPECT_NEAR(end.w, start.w, 1e-6f);
  // side remembers the last clear side of the start angle. Samples within 0.01 degrees count as
  // neither side, so offsets of 5, 0.005 and -4 give one crossing, and rounding noise near the
  // start gives none.
  int crossings = 0, side = 0;
  float hi = -1e9f, lo = 1e9f;
  for (float v : z) {
    const float d = v - 10;
    const int s = d > 0.01f ? 1 : d < -0.01f ? -1 : 0;
    if (s != 0 && side != 0 && s != side) ++crossings;
    if (s != 0) side = s;
    hi = std::max(hi, v);
    lo = std::min(lo, v);
  }
  // Ten full swings are twenty half swings with nineteen changes of side between them. The
  // tolerance of one allows for a last swing too small to be counted.
  EXPECT_NEAR(crossings, 19, 1) << "10 full swings cross the start 19 times";
  // Offsets are measured from the start of 10, so a punch of 30 may reach 40 at most and has to
  // pass 35.
  EXPECT_GT(hi, 10 + 25.f) << "the first swing nearly reaches the full punch";
  EXPECT_LE(hi, 10 + 30.f);
  EXPECT_LT(lo, 10 - 20.f) << "elasticity 1 swings as far the other way";

  // Elasticity 0 only swings between the start and the punch.
  phone->transform().setLocalEulerAngles({0, 0, 10});
  tween::punchRotation(phone->transform(), {0, 0, 30}, 1, 5, 0);
  z = sampleZ(world, phone->transform(), 128);
  // The small tolerance covers rounding in the conversion from quaternion to angle; a real swing
  // to the other side would be far larger.
  for (float v : z) EXPECT_GE(v, 10 - 1e-3f);
}

// The two punches act on different properties of one object at the same time, so this also shows
// that they do not disturb each other.
TEST_F(MotionTest, PunchScaleAndPositionReturnToTheirStart) {
  GameObject* go = object("go", {1, 2, 0});
  go->transform().setLocalScale({2, 2, 2});
  TweenHandle s = tween::punchScale(go->transform(), {0.5f, 0.5f, 0}, 0.5f, 3, 0.5f);
  TweenHandle p = tween::punchPosition(go->transform(), {0, 1, 0}, 0.5f, 3, 0.5f);
  // Ten frames of 0.05 s fill the 0.5 s. With 0.25 s frames only the middle and the end would be
  // seen, and the first swing would be missed.
  world.setFixedDelta(0.05f);
  frames(1);
  // Each bound is a fifth of its punch: 0.1 of 0.5 on the scale and 0.2 of 1 on the position.
  EXPECT_GT(go->transform().localScale().x, 2.1f);
  EXPECT_GT(go->transform().localPosition().y, 2.2f);
  frames(9);
  EXPECT_FALSE(s.isActive());
  EXPECT_FALSE(p.isActive());
  // Compared for equality because the last step has to give back the start value itself, not the
  // start plus a tiny leftover offset. Otherwise repeated punches would slowly shift the object.
  EXPECT_EQ(go->transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(go->transform().localPosition(), (Vec3{1, 2, 0}));
}

// ---------------------------------------------------------------- values through getter and setter

TEST_F(MotionTest, ValueTweensRunThroughGetterAndSetter) {
  // No target is passed to these tweens, so nothing would stop them if the captured variables went
  // away. The locals must outlive them, and they do: all three end on the second frame.
  float volume = 1;
  Vec2 anchored{0, 0};
  Color tint = Color::white();
  tween::to<float>([&] { return volume; }, [&](float v) { volume = v; }, 0.f, 0.5f).setEase(Ease::Linear);
  tween::to<Vec2>([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{10, -4}, 0.5f).setEase(Ease::Linear);
  tween::to<Color>([&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 0, 0, 0.5f}, 0.5f)
      .setEase(Ease::Linear);
  frames(1);
  EXPECT_EQ(volume, 0.5f);
  EXPECT_EQ(anchored, (Vec2{5, -2}));
  // Halfway from white (1, 1, 1, 1) to (1, 0, 0, 0.5), with alpha blended like the other channels.
  EXPECT_EQ(tint, (Color{1, 0.5f, 0.5f, 0.75f}));
  frames(1);
  EXPECT_EQ(volume, 0.f);
  EXPECT_EQ(anchored, (Vec2{10, -4}));
  EXPECT_EQ(tint, (Color{1, 0, 0, 0.5f}));
}

TEST_F(MotionTest, FadeColorChangesOnlyAlphaAndKeepsOtherChangesToTheColour) {
  Color c{0.2f, 0.4f, 0.6f, 0.f};
  // The colour is read afresh at each step and only its alpha replaced. Blending from a remembered
  // colour would put red back to 0.2 and undo the 0.9 set between the frames.
  tween::fadeColor(nullptr, [&] { return c; }, [&](Color v) { c = v; }, 1.f, 0.5f).setEase(Ease::Linear);
  frames(1);
  EXPECT_EQ(c.a, 0.5f);
  c.r = 0.9f;  // someone else tints it meanwhile
  frames(1);
  EXPECT_EQ(c, (Color{0.9f, 0.4f, 0.6f, 1.f}));

  float alpha = 1;
  // The fade lasts 0.2 s, less than one frame, so the first step must land on the end value and
  // not shoot past it.
  tween::fade([&] { return alpha; }, [&](float a) { alpha = a; }, 0.05f, 0.2f);
  frames(1);
  EXPECT_EQ(alpha, 0.05f);
}

class Lamp : public Component {
 public:
  float alpha = 1;
};

TEST_F(MotionTest, ValueTweenWithATargetDiesWithIt) {
  Lamp* lamp = object("lamp")->addComponent<Lamp>();
  bool completed = false;
  int writes = 0;
  // The functions use the lamp directly: safe, because the tween cannot outlive it.
  TweenHandle h = tween::fade(lamp, [lamp] { return lamp->alpha; },
                              [lamp, &writes](float a) {
                                lamp->alpha = a;
                                ++writes;
                              },
                              0, 1)
                      .onComplete([&] { completed = true; });
  // One write proves that the tween was running, so the later count of 1 means it stopped and not
  // that it never began.
  frames(1);
  EXPECT_EQ(writes, 1);
  world.destroy(lamp);
  EXPECT_FALSE(h.isActive()) << "empty as soon as its target is destroyed";
  // Seven frames in all are 1.75 s, well past the tween's 1 s. A tween that outlived the lamp
  // would have completed and written again by now.
  frames(6);  // the lamp is freed at the end of the first of these frames
  EXPECT_FALSE(completed) << "killed without completing";
  EXPECT_EQ(writes, 1) << "the setter never ran again";
  EXPECT_EQ(world.service<TweenRunner>().activeCount(), 0u);
}

// ---------------------------------------------------------------- time

TEST_F(MotionTest, GameTimeScaleRealTimeAndPerTweenScale) {
  GameObject* scaled = object("scaled");
  GameObject* real = object("real");
  GameObject* quick = object("quick");
  tween::moveLocalX(scaled->transform(), 4, 1).setEase(Ease::Linear);
  tween::moveLocalX(real->transform(), 4, 1).setEase(Ease::Linear).setUnscaled();
  tween::moveLocalX(quick->transform(), 4, 1).setEase(Ease::Linear).setTimeScale(2);
  // Game time is stopped before the first step, so neither scaled tween has moved yet, not even
  // the one at double speed.
  world.time().timeScale = 0;
  frames(1);
  EXPECT_EQ(scaled->transform().localPosition().x, 0.f) << "game time stands still";
  EXPECT_EQ(real->transform().localPosition().x, 1.f) << "real time goes on";
  EXPECT_EQ(quick->transform().localPosition().x, 0.f);
  world.time().timeScale = 0.5f;
  // Two frames at half speed are 0.25 s of game time: 1 unit at normal speed, and 2 with the
  // tween's own scale of 2 multiplied in.
  frames(2);
  EXPECT_EQ(scaled->transform().localPosition().x, 1.f);
  EXPECT_EQ(quick->transform().localPosition().x, 2.f);
}

class Spawner : public Component {
 public:
  TweenHandle made;
  uint64_t madeAt = 0;
  void update() override {
    // Asks whether a tween was ever made, not whether it is still active. A finished tween's
    // handle is inactive too, so testing isActive would start a new tween and the waiting loop in
    // the test would not end.
    if (made.ref().index != 0) return;
    madeAt = world().time().frameCount;
    made = tween::moveLocalX(transform(), 4, 1).setEase(Ease::Linear);
  }
};

TEST_F(MotionTest, TweenMadeDuringAFrameStartsAtThatFramesTime) {
  frames(2);
  Spawner* s = object("spawner")->addComponent<Spawner>();
  frames(1);  // start runs; update makes the tween in this frame
  frames(1);
  ASSERT_TRUE(s->made.isActive());
  EXPECT_EQ(s->transform().localPosition().x, 1.f) << "one frame after the frame it was made in";
  // Frame n ends at game time n × 0.25. If the tween were also advanced in the frame that made it,
  // it would finish after 0.75 s and the last check would fail.
  const double madeTime = 0.25 * double(s->madeAt);
  while (s->made.isActive()) frames(1);
  EXPECT_DOUBLE_EQ(world.time().time, madeTime + 1.0) << "done exactly one second of game time later";
}

// ---------------------------------------------------------------- control

TEST_F(MotionTest, PauseHoldsPlayResumesAndFiresOnPlayAgain) {
  GameObject* go = object("go");
  int plays = 0;
  TweenHandle h = tween::moveLocalX(go->transform(), 4, 1).setEase(Ease::Linear).onPlay([&] { ++plays; });
  frames(1);
  EXPECT_EQ(plays, 1);
  h.pause();
  EXPECT_TRUE(h.isActive());
  EXPECT_FALSE(h.isPlaying());
  // Paused frames must not count as elapsed time: x stays at 1, and the first frame after play()
  // gives 2, not 5 or a jump to the end.
  frames(3);
  EXPECT_EQ(go->transform().localPosition().x, 1.f);
  h.play();
  EXPECT_TRUE(h.isPlaying());
  frames(1);
  EXPECT_EQ(plays, 2);
  EXPECT_EQ(go->transform().localPosition().x, 2.f);
  h.play();  // already playing: nothing more
  frames(1);
  EXPECT_EQ(plays, 2);
}

// Two equal tweens stopped at x = 1 show the two ways to kill: plain kill freezes the value and
// stays silent, kill(true) writes the end value and calls onComplete once.
TEST_F(MotionTest, KillWithAndWithoutCompleting) {
  GameObject* a = object("a");
  GameObject* b = object("b");
  int aDone = 0, bDone = 0;
  TweenHandle ha = tween::moveLocalX(a->transform(), 4, 1).setEase(Ease::Linear).onComplete([&] { ++aDone; });
  TweenHandle hb = tween::moveLocalX(b->transform(), 4, 1).setEase(Ease::Linear).onComplete([&] { ++bDone; });
  frames(1);
  ha.kill();
  hb.kill(true);
  EXPECT_FALSE(ha.isActive());
  EXPECT_FALSE(hb.isActive());
  EXPECT_EQ(a->transform().localPosition().x, 1.f) << "stays where it was";
  EXPECT_EQ(b->transform().localPosition().x, 4.f) << "jumps to the end";
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
  // Enough frames to carry either tween to its end if it were still registered.
  frames(4);
  EXPECT_EQ(a->transform().localPosition().x, 1.f);
  EXPECT_EQ(bDone, 1);
  ha.kill(true);  // dead handles do nothing
  EXPECT_EQ(aDone, 0);

  // Completing a tween still in its delay reads its start and lands on the end.
  TweenHandle hc = tween::moveLocalX(a->transform(), 9, 1).setDelay(5);
  // The object stands at 1 and no frame has run, so the tween has no start value yet. complete()
  // must skip what is left of the 5 s delay as well as the movement.
  hc.complete();
  EXPECT_EQ(a->transform().localPosition().x, 9.f);
  EXPECT_FALSE(hc.isActive());
  // Completing an endless loop ends its current loop.
  TweenHandle hd = tween::moveLocalX(a->transform(), 10, 1).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
  // 1.25 s puts the yoyo a quarter into its second loop. That loop runs from 10 back to 9, so
  // finishing it gives 9; in an odd loop the same call would give 10.
  frames(5);  // in the second loop, on the way back
  hd.complete();
  EXPECT_EQ(a->transform().localPosition().x, 9.f) << "the way back ends at the start";
  EXPECT_FALSE(hd.isActive());
}

TEST_F(MotionTest, EmptyHandleDoesNothing) {
  TweenHandle h;
  EXPECT_FALSE(h.isActive());
  EXPECT_FALSE(h.isPlaying());
  EXPECT_FALSE(static_cast<bool>(h));
  // Setters on an empty handle must still return something to chain on. The callback fails the
  // test if kill(true) or complete() below ever reaches it.
  h.setEase(Ease::Linear).setDelay(1).setLoops(3).onComplete([] { FAIL(); }).pause().play();
  h.kill(true);
  h.complete();
  h.restart();
  h.rewind();
  EXPECT_EQ(h.elapsed(), 0.f);
  EXPECT_EQ(h.duration(), 0.f);
  frames(1);
}

// Without auto-kill a finished tween keeps its handle, start value and callbacks, so complete and
// inactive become separate states.
TEST_F(MotionTest, AutoKillOffKeepsAFinishedTweenForRestartAndRewind) {
  GameObject* go = object("go");
  int completes = 0;
  TweenHandle h = tween::moveLocalX(go->transform(), 4, 0.5f)
                      .setEase(Ease::Linear)
                      .setAutoKill(false)
                      .onComplete([&] { ++completes; });
  frames(3);
  EXPECT_TRUE(h.isActive());
  EXPECT_TRUE(h.isComplete());
  EXPECT_FALSE(h.isPlaying());
  EXPECT_EQ(completes, 1);
  h.play();  // a finished tween does not play again by itself
  frames(1);
  EXPECT_EQ(go->transform().localPosition().x, 4.f);
  // restart writes the start value before any frame runs and plays on from there; rewind below
  // writes it too but leaves the tween paused.
  h.restart();
  EXPECT_EQ(go->transform().localPosition().x, 0.f) << "back at the start value it read";
  frames(1);
  EXPECT_EQ(go->transform().localPosition().x, 2.f);
  h.rewind();
  EXPECT_EQ(go->transform().localPosition().x, 0.f);
  EXPECT_FALSE(h.isPlaying());
  frames(2);
  EXPECT_EQ(go->transform().localPosition().x, 0.f);
  h.restart();
  frames(2);
  EXPECT_EQ(completes, 2);
  // With auto-kill off, finishing twice has not removed the tween, so it takes an explicit kill.
  h.kill();
  EXPECT_FALSE(h.isActive());
}

// ---------------------------------------------------------------- targets

TEST_F(MotionTest, DestroyedTargetKillsItsTweensWithoutCompleting) {
  GameObject* room = object("room");
  GameObject* toy = object("toy", {}, room);
  int completes = 0;
  TweenHandle move = tween::moveLocalX(toy->transform(), 4, 1).onComplete([&] { ++completes; });
  // Still waiting in its delay when the toy is destroyed, so it shows that tweens which have not
  // begun are dropped as well.
  TweenHandle waiting = tween::scale(toy->transform(), 2.f, 1).setDelay(3).onComplete([&] { ++completes; });
  TweenHandle other = tween::moveLocalX(room->transform(), 4, 0.5f);
  frames(1);
  // The handles are checked without a frame in between: they must be empty as soon as destroy
  // returns. The parent's own tween is left to finish.
  world.destroy(toy);
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(waiting.isActive());
  EXPECT_TRUE(other.isActive());
  frames(4);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(other.isActive()) << "finished normally";
  // Empty handles alone could hide tweens left behind in the runner, so its count is checked too.
  EXPECT_EQ(world.service<TweenRunner>().activeCount(), 0u);

  // Destroying a parent takes the tweens of everything under it.
  GameObject* shelf = object("shelf");
  GameObject* cup = object("cup", {}, shelf);
  TweenHandle cupMove = tween::moveLocalY(cup->transform(), 3, 1);
  world.destroy(shelf);
  EXPECT_FALSE(cupMove.isActive());
  // No frame has run since the destroy, so cup can still be reached here. Asking for a tween on it
  // gives an inactive handle.
  EXPECT_FALSE(tween::moveX(cup->transform(), 1, 1).isActive()) << "no tween can be made on a destroyed object";
}

TEST_F(MotionTest, KillTweensOfATargetOnlyHitsThatTarget) {
  GameObject* a = object("a");
  GameObject* b = object("b");
  TweenHandle a1 = tween::moveLocalX(a->transform(), 4, 1);
  TweenHandle a2 = tween::scale(a->transform(), 3.f, 1);
  TweenHandle b1 = tween::moveLocalX(b->transform(), 4, 1);
  EXPECT_EQ(tween::tweensOf(a).size(), 2u);
  // Passing true completes each tween on the way out, so position and scale jump to their ends
  // although no frame has run. The result is the number of tweens hit.
  EXPECT_EQ(tween::killTweensOf(a, true), 2);
  EXPECT_FALSE(a1.isActive());
  EXPECT_FALSE(a2.isActive());
  EXPECT_TRUE(b1.isActive());
  EXPECT_EQ(a->transform().localPosition().x, 4.f);
  EXPECT_EQ(a->transform().localScale(), (Vec3{3, 3, 3}));
  EXPECT_EQ(tween::killTweensOf(a), 0);
  EXPECT_EQ(tween::killTweensOf(nullptr), 0);
}

// ---------------------------------------------------------------- ids

TEST_F(MotionTest, IdsFindRestartRewindAndKillByStringNumberOrObject) {
  GameObject* slide = object("slide");
  GameObject* rider = object("rider");
  GameObject* ball = object("ball");
  TweenHandle p1 = tween::moveLocalX(rider->transform(), 4, 1).setEase(Ease::Linear).setId("huati1");
  // The same text given as a std::string has to match the literal above, since ids compare by
  // content.
  TweenHandle p2 = tween::moveLocalY(rider->transform(), 4, 1).setEase(Ease::Linear).setId(std::string("huati1"));
  TweenHandle n7 = tween::moveLocalX(ball->transform(), 4, 10).setId(7);
  TweenHandle byObj = tween::scale(ball->transform(), 2.f, 10).setId(TweenId(slide));
  TweenHandle none = tween::scale(rider->transform(), 2.f, 10);

  EXPECT_EQ(tween::find("huati1").size(), 2u);
  EXPECT_EQ(tween::find(7).size(), 1u);
  EXPECT_EQ(tween::find("7").size(), 0u) << "a string id never matches a number";
  EXPECT_EQ(tween::find(TweenId(slide)).size(), 1u);
  EXPECT_EQ(tween::find(TweenId{}).size(), 0u) << "no id matches nothing";
  // rider is the target of three tweens but the id of none. Target and id are separate, and find
  // looks only at the id.
  EXPECT_EQ(tween::find(TweenId(rider)).size(), 0u);

  frames(2);
  EXPECT_EQ(rider->transform().localPosition(), (Vec3{2, 2, 0}));
  // The functions that take an id return how many tweens they acted on, here both of the rider's.
  EXPECT_EQ(tween::rewind("huati1"), 2);
  EXPECT_EQ(rider->transform().localPosition(), (Vec3{0, 0, 0}));
  frames(1);
  EXPECT_EQ(rider->transform().localPosition(), (Vec3{0, 0, 0})) << "rewound tweens wait";
  EXPECT_EQ(tween::restart("huati1"), 2);
  frames(1);
  EXPECT_EQ(rider->transform().localPosition(), (Vec3{1, 1, 0}));

  EXPECT_EQ(tween::kill(7), 1);
  EXPECT_FALSE(n7.isActive());
  EXPECT_EQ(tween::pause(TweenId(slide)), 1);
  EXPECT_FALSE(byObj.isPlaying());
  EXPECT_EQ(tween::play(TweenId(slide)), 1);
  EXPECT_TRUE(byObj.isPlaying());
  EXPECT_EQ(tween::complete("huati1"), 2);
  EXPECT_EQ(rider->transform().localPosition(), (Vec3{4, 4, 0}));
  EXPECT_FALSE(p1.isActive());
  EXPECT_FALSE(p2.isActive());
  EXPECT_TRUE(none.isActive());
  tween::killAll();
  EXPECT_FALSE(none.isActive());
  EXPECT_FALSE(byObj.isActive());
  // Both tweens with this id were completed above and removed by auto-kill, so there is nothing
  // left to count.
  EXPECT_EQ(tween::kill("huati1"), 0);
}

TEST(TweenId, ComparesByKindAndValue) {
  World w;
  GameObject* a = w.createObject("a");
  GameObject* b = w.createObject("b");
  EXPECT_EQ(TweenId("x"), TweenId(std::string("x")));
  // int and int64_t are one numeric kind, so the width of the argument must not matter.
  EXPECT_EQ(TweenId(3), TweenId(int64_t{3}));
  EXPECT_NE(TweenId(3), TweenId("3"));
  EXPECT_EQ(TweenId(a), TweenId(a));
  EXPECT_NE(TweenId(a), TweenId(b));
  EXPECT_TRUE(TweenId().empty());
  // Zero is an ordinary number id; only a TweenId made without a value is empty.
  EXPECT_FALSE(TweenId(0).empty());
}

// ---------------------------------------------------------------- callbacks

TEST_F(MotionTest, CallbacksComeInOrder) {
  GameObject* go = object("go");
  std::vector<std::string> log;
  tween::moveLocalX(go->transform(), 4, 0.5f)
      .setDelay(0.5f)
      .setLoops(2)
      .onPlay([&] { log.push_back("play"); })
      .onStart([&] { log.push_back("start"); })
      .onUpdate([&] { log.push_back("update"); })
      .onStepComplete([&] { log.push_back("step"); })
      .onComplete([&] { log.push_back("complete"); });
  // The delay takes two frames and the two loops four; the last two frames show that nothing is
  // called after complete.
  frames(8);
  // There are three updates before the first step because the frame that ends the delay already
  // updates at position 0. The second loop has just two, at 0.25 s and 0.5 s. On the last frame
  // the order is update, step, complete.
  EXPECT_EQ(log, (std::vector<std::string>{"play", "start", "update", "update", "update", "step", "update",
                                           "update", "step", "complete"}));
}

TEST_F(MotionTest, KillingItselfFromItsOwnCallbackIsSafe) {
  GameObject* go = object("go");
  int updates = 0, completes = 0;
  // Declared before the tween is made because the callback captures it by reference. It runs only
  // in later frames, when h already holds the tween.
  TweenHandle h;
  h = tween::moveLocalX(go->transform(), 4, 1)
          .setEase(Ease::Linear)
          .onUpdate([&] {
            // The second update comes at 0.5 s, after x = 2 has been written, so the kill leaves
            // the object at 2.
            if (++updates == 2) h.kill();
          })
          .onComplete([&] { ++completes; });
  frames(6);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(go->transform().localPosition().x, 2.f);

  // Completing itself from inside its update, and killing with completion from onComplete.
  TweenHandle c;
  // The first update forces completion, which calls onComplete, which asks for completion again.
  // That nested call must do nothing, or the two would call each other without end and completes
  // would pass 1.
  c = tween::moveLocalX(go->transform(), 8, 1)
          .onUpdate([&] { c.kill(true); })
          .onComplete([&] {
            ++completes;
            c.kill(true);
          });
  frames(2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(go->transform().localPosition().x, 8.f);
  EXPECT_FALSE(c.isActive());
}

TEST_F(MotionTest, RestartFromOnCompleteKeepsTheTweenAlive) {
  GameObject* go = object("go");
  int rounds = 0;
  TweenHandle h;
  // A restart from inside onComplete has to win over the auto-kill due right after it. Rounds one
  // and two restart; round three does not, so the tween then goes as usual.
  h = tween::moveLocalX(go->transform(), 4, 0.5f).setEase(Ease::Linear).onComplete([&] {
    if (++rounds < 3) h.restart();
  });
  frames(20);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(go->transform().localPosition().x, 4.f);
}

TEST_F(MotionTest, KillingOrDestroyingAnotherTargetFromACallbackIsSafe) {
  GameObject* before = object("before");  // its tweens step before the one with the callback
  GameObject* trigger = object("trigger");
  GameObject* victim = object("victim");
  TweenHandle v1 = tween::moveLocalX(victim->transform(), 4, 1).setEase(Ease::Linear);
  TweenHandle b1 = tween::moveLocalX(before->transform(), 4, 1).setEase(Ease::Linear);
  int calls = 0;
  // The tweens step in the order they were made: v1, b1, this one, v2. The kill in its second
  // update therefore hits two tweens that have already moved in that frame and one still to come.
  tween::moveLocalX(trigger->transform(), 4, 1).onUpdate([&] {
    if (++calls == 2) {
      tween::killTweensOf(victim);
      tween::killTweensOf(before);
    }
  });
  TweenHandle v2 = tween::scale(victim->transform(), 3.f, 1).setEase(Ease::Linear);  // steps after the trigger
  frames(2);
  EXPECT_FALSE(v1.isActive());
  EXPECT_FALSE(v2.isActive());
  EXPECT_FALSE(b1.isActive());
  EXPECT_EQ(victim->transform().localPosition().x, 2.f) << "moved before the kill";
  // One step of the scale from 1 to 3 gives 1.5, and a second would have given 2.
  EXPECT_EQ(victim->transform().localScale().x, 1.5f) << "the kill came before its second step";
  frames(4);
  EXPECT_EQ(victim->transform().localPosition().x, 2.f);

  // A callback that destroys another tween's target, and one that destroys its own.
  GameObject* doomed = object("doomed");
  GameObject* self = object("self");
  int selfCompletes = 0;
  TweenHandle d = tween::moveLocalX(doomed->transform(), 4, 1);
  TweenHandle s = tween::moveLocalX(self->transform(), 4, 0.5f)
                      .onUpdate([&] {
                        // Runs once only: destroying self also ends the tween that owns this
                        // callback, so neither object is destroyed twice.
                        world.destroy(doomed);
                        world.destroy(self);
                      })
                      .onComplete([&] { ++selfCompletes; });
  frames(4);
  EXPECT_FALSE(d.isActive());
  EXPECT_FALSE(s.isActive());
  EXPECT_EQ(selfCompletes, 0);
}

TEST_F(MotionTest, CallbackMakingAndKillingManyTweensDoesNotUpsetTheStep) {
  GameObject* go = object("go");
  std::vector<TweenHandle> made;
  // Adds 200 tweens and kills half while the runner is in the middle of its step. Later calls also
  // kill the even handles of earlier batches again, which must have no effect.
  tween::moveLocalX(go->transform(), 4, 1).onUpdate([&] {
    for (int i = 0; i < 200; ++i) made.push_back(tween::moveLocalY(object("x")->transform(), 1, 10));
    for (size_t i = 0; i < made.size(); i += 2) made[i].kill();
  });
  frames(5);
  ASSERT_EQ(made.size(), 800u) << "one batch in each of the four frames of the tween";
  int alive = 0;
  for (const TweenHandle& h : made) alive += h.isActive();
  // The odd half of each batch survives: 4 × 100 = 400. Their 10 s duration keeps them from
  // finishing by themselves.
  EXPECT_EQ(alive, 400);
  // Advanced in frames 2 to 5, four times 0.25 s. The last batch was made in frame 4 and has had
  // only frame 5.
  EXPECT_EQ(made[1].elapsed(), 1.f) << "made in frame 1, first advanced in frame 2";
  EXPECT_EQ(made[799].elapsed(), 0.25f);
}

TEST_F(MotionTest, ThrowingCallbackIsContainedAndTheTweenGoesOn) {
  GameObject* go = object("go");
  // The callback throws on both frames, the finishing one included, so neither the step nor the
  // clean-up after it may depend on the callback returning normally.
  TweenHandle h = tween::moveLocalX(go->transform(), 4, 0.5f).onUpdate([] { throw std::runtime_error("boom"); });
  EXPECT_NO_THROW(frames(2));
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(go->transform().localPosition().x, 4.f);
}

// ---------------------------------------------------------------- routines

class Waiter : public Component {
 public:
  // The frame in which each routine went on after its wait, in the order they woke.
  std::vector<uint64_t> woke;
  // The handle is taken by value so the coroutine keeps its own copy across the wait. With a
  // reference, the temporary handle passed in the test would be gone by the time the routine
  // resumes.
  Routine waitOn(TweenHandle h) {
    co_await tween::waitFor(h);
    woke.push_back(world().time().frameCount);
  }
};

TEST_F(MotionTest, RoutineCanWaitForATweenToFinish) {
  GameObject* go = object("go");
  Waiter* w = go->addComponent<Waiter>();
  TweenHandle drop = tween::moveLocalY(go->transform(), -1, 0.5f);
  // With auto-kill off this handle stays active after the end, so waitFor has to notice completion
  // and not just an empty handle.
  TweenHandle kept = tween::moveLocalX(go->transform(), 1, 0.5f).setAutoKill(false);
  frames(1);
  w->startRoutine(w->waitOn(drop));
  w->startRoutine(w->waitOn(kept));
  w->startRoutine(w->waitOn(TweenHandle{}));
  frames(3);
  EXPECT_EQ(w->woke, (std::vector<uint64_t>{2, 3, 3})) << "the empty handle at once; both tweens end in frame 2";
}

}  // namespace

namespace {

TEST(TweenWorlds, EachWorldRunsItsOwnTweensAndItsEndEmptiesTheirHandles) {
  // Held by pointer so the test can end this world at a chosen moment while handles to its tweens
  // still exist.
  auto first = std::make_unique<World>();
  first->setFixedDelta(0.25f);
  GameObject* a = first->createObject("a");
  TweenHandle ta = tween::moveLocalX(a->transform(), 4, 1).setEase(Ease::Linear);
  TweenHandle kept = ta;
  EXPECT_TRUE(kept == ta);
  EXPECT_FALSE(kept == TweenHandle{});
  {
    World second;  // now the current world
    second.setFixedDelta(0.25f);
    GameObject* b = second.createObject("b");
    TweenHandle tb = tween::moveLocalX(b->transform(), 4, 1).setEase(Ease::Linear);
    Sequence s = tween::sequence();
    TweenHandle asHandle = s;
    // A sequence converts to a plain handle, and that handle equals one built from the sequence's
    // own ref.
    EXPECT_TRUE(asHandle == TweenHandle(s.ref()));
    second.step(0);
    EXPECT_EQ(a->transform().localPosition().x, 0.f) << "another world's frame does not move it";
    EXPECT_EQ(b->transform().localPosition().x, 1.f);
    EXPECT_EQ(tween::killTweensOf(a), 1) << "found through the target's own world";
    EXPECT_FALSE(ta.isActive());
    EXPECT_TRUE(tb.isActive());
    // Made while second is the current world, yet on an object of first. It has to belong to the
    // target's world, or it would die at the closing brace below.
    ta = tween::moveLocalX(a->transform(), 4, 1);
  }
  EXPECT_TRUE(ta.isActive());
  // The handles outlive the world, so isActive must be able to answer after the world they came
  // from is gone.
  first.reset();
  EXPECT_FALSE(ta.isActive()) << "the world's end takes its tweens with it";
  // A copy of the very first handle, whose tween was killed above. The newer tween assigned to ta
  // must not bring it back to life.
  EXPECT_FALSE(kept.isActive());
}

}  // namespace
