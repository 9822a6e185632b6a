/*
 * Runs tween sequences through a stepped world and checks what their steps have written after
 * chosen frames. A typical case builds a sequence from linear one-axis moves, advances it with
 * frames(), and compares the local position, the callbacks seen and whether the handles are still
 * active. With 0.25 s a frame, a time in seconds times four is the frame at which it is reached.
 * Steps must be added before the first frame, because a sequence takes no more once it plays.
 */
#include <string>
#include <vector>

#include "motion_fixture.hpp"

using namespace engine;
using motion_test::MotionTest;
using motion_test::zAngle;

namespace {

// The linear ease replaces the default out-quad, so a step's progress is simply elapsed time over
// duration: 1 unit in 1 s gives 0.25 a frame. Each helper writes one axis, which lets overlapping
// steps run on the same transform without overwriting each other.
TweenHandle lineX(Transform& t, float to, float d) { return tween::moveLocalX(t, to, d).setEase(Ease::Linear); }
TweenHandle lineY(Transform& t, float to, float d) { return tween::moveLocalY(t, to, d).setEase(Ease::Linear); }
TweenHandle lineZ(Transform& t, float to, float d) { return tween::moveLocalZ(t, to, d).setEase(Ease::Linear); }

TEST_F(MotionTest, AppendJoinInsertIntervalAndCallbacksLandAtTheirTimes) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  std::vector<std::string> log;
  // Tags each event with the frame it ran in, so the log checks both order and time: 0.75 s is
  // frame 3 and 1.5 s is frame 6.
  auto at = [&](const char* what) { log.push_back(std::string(what) + "@" + std::to_string(world.time().frameCount)); };
  // append places a step at the current end, join starts it together with the step appended last,
  // and insert takes a time from the start of the sequence. The inserted parts finish before 1.5
  // s, so they do not lengthen it.
  Sequence s = tween::sequence()
                   .append(lineX(t, 1, 1))      // 0 – 1
                   .join(lineY(t, 1, 0.5f))     // 0 – 0.5
                   .appendInterval(0.5f)        // 1 – 1.5
                   .appendCallback([&] { at("end"); })  // 1.5
                   .insert(0.25f, lineZ(t, 1, 0.5f))    // 0.25 – 0.75
                   .insertCallback(0.75f, [&] { at("mid"); });
  s.onComplete([&] { at("complete"); });
  EXPECT_FLOAT_EQ(s.duration(), 1.5f);
  // In frame 1 the z step has only just reached its start at 0.25 s, so z is still 0. One frame
  // later it is halfway through its 0.5 s and reads 0.5.
  const Vec3 expected[] = {{0.25f, 0.5f, 0}, {0.5f, 1, 0.5f}, {0.75f, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  for (int f = 0; f < 6; ++f) {
    EXPECT_TRUE(s.isActive()) << "frame " << f + 1;
    frames(1);
    EXPECT_EQ(t.localPosition(), expected[f]) << "frame " << f + 1;
  }
  EXPECT_FALSE(s.isActive());
  // A callback placed at the very end still runs, and does so before onComplete in the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"mid@3", "end@6", "complete@6"}));
}

TEST_F(MotionTest, JoinAfterAnIntervalStartsWithTheInterval) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  // The interval counts as the last appended item, so y starts at 1 s and not at 0 with x. Both
  // end at 1.5 s, which leaves the duration unchanged.
  Sequence s = tween::sequence().append(lineX(t, 1, 1)).appendInterval(0.5f).join(lineY(t, 1, 0.5f));
  EXPECT_FLOAT_EQ(s.duration(), 1.5f);
  frames(4);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 0, 0}));
  frames(1);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 0.5f, 0}));
}

TEST_F(MotionTest, PrependAndPrependIntervalMoveEverythingLater) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  // Each prepend shifts what is already there. The final order is a wait from 0 to 0.5 s, y from
  // 0.5 to 1 s, then x from 1 to 2 s.
  Sequence s = tween::sequence().append(lineX(t, 1, 1)).prepend(lineY(t, 1, 0.5f)).prependInterval(0.5f);
  EXPECT_FLOAT_EQ(s.duration(), 2.f);
  frames(2);
  EXPECT_EQ(t.localPosition(), (Vec3{0, 0, 0})) << "the wait comes first";
  frames(2);
  EXPECT_EQ(t.localPosition(), (Vec3{0, 1, 0})) << "then the prepended step";
  frames(2);
  EXPECT_EQ(t.localPosition(), (Vec3{0.5f, 1, 0}));
  frames(2);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 1, 0}));
  EXPECT_FALSE(s.isActive());
}

TEST_F(MotionTest, PausedKeptSequenceRestartsFromTheBeginningOnEveryTap) {
  // A sign dips, jumps up and settles: built once at start, paused, kept after completion.
  GameObject* sign = object("sign");
  // The two flags form a guard: onPlay clears canClick, onComplete sets it again, and tap()
  // restarts only while it is set.
  Transform& t = sign->transform();
  bool canClick = true;
  int plays = 0;
  Sequence bounce = tween::sequence()
                        .append(lineY(t, -1, 0.25f))
                        .append(lineY(t, 2, 1))
                        .append(lineY(t, 0, 0.75f))
                        .pause()
                        .setAutoKill(false)
                        .onPlay([&] {
                          ++plays;
                          canClick = false;
                        })
                        .onComplete([&] { canClick = true; });
  // Frames that pass while it is paused neither move the sign nor count as a play, so onPlay has
  // not fired yet.
  frames(3);
  EXPECT_EQ(t.localPosition().y, 0.f) << "built paused";
  EXPECT_EQ(plays, 0);

  auto tap = [&] {
    if (canClick) bounce.restart();
  };
  tap();
  // The dip takes one frame. The jump covers 3 units in four frames, 0.75 each, and the settling
  // covers 2 units in three frames, 2/3 each.
  const float ys[] = {-1, -0.25f, 0.5f, 1.25f, 2, 4.f / 3, 2.f / 3, 0};
  for (int f = 0; f < 8; ++f) {
    frames(1);
    EXPECT_FLOAT_EQ(t.localPosition().y, ys[f]) << "frame " << f + 1;
    if (f == 3) tap();  // ignored: it is still bouncing
  }
  EXPECT_TRUE(canClick);
  EXPECT_EQ(plays, 1);
  // setAutoKill(false) is what makes the next tap possible: a sequence that is killed on
  // completion would leave nothing to restart.
  EXPECT_TRUE(bounce.isActive()) << "kept after completion";
  EXPECT_TRUE(bounce.isComplete());

  tap();
  frames(2);
  EXPECT_FLOAT_EQ(t.localPosition().y, -0.25f) << "the second tap plays it again from the start";
  EXPECT_EQ(plays, 2);
  // Called directly, since tap() would ignore it while canClick is false.
  bounce.restart();  // even mid-way, a restart goes back to the very beginning
  // No frame has run since the restart, so the starting position is written back by restart()
  // itself.
  EXPECT_EQ(t.localPosition().y, 0.f);
  frames(1);
  EXPECT_FLOAT_EQ(t.localPosition().y, -1.f);
}

TEST_F(MotionTest, RestartLoopsOfASequenceResetItsStepsAndCallEachLoop) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  int starts = 0, ends = 0, childDone = 0, loops = 0, completes = 0;
  Sequence s = tween::sequence()
                   .insertCallback(0, [&] { ++starts; })
                   .append(lineX(t, 1, 0.5f).onComplete([&] { ++childDone; }))
                   .appendCallback([&] { ++ends; })
                   .setLoops(3)
                   .onStepComplete([&] { ++loops; })
                   .onComplete([&] { ++completes; });
  // The frame that finishes a loop shows its end value, 1, and not the start of the next loop.
  // Frame 3 reads 0.5 again because each loop begins from the original 0 instead of adding to the
  // last one.
  const float xs[] = {0.5f, 1, 0.5f, 1, 0.5f, 1};
  for (int f = 0; f < 6; ++f) {
    frames(1);
    EXPECT_EQ(t.localPosition().x, xs[f]) << "frame " << f + 1;
  }
  EXPECT_FALSE(s.isActive());
  // Callbacks at both edges of the timeline, the step's own onComplete and onStepComplete fire
  // once in each of the three loops. Only the sequence's onComplete waits for the last one.
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(childDone, 3);
  EXPECT_EQ(loops, 3);
  EXPECT_EQ(completes, 1);
}

TEST_F(MotionTest, YoyoSequencePlaysItsStepsBackwards) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  Sequence s = tween::sequence().append(lineX(t, 1, 0.5f)).append(lineY(t, 1, 0.5f)).setLoops(2, LoopType::Yoyo);
  // The second row mirrors the first: y is undone before x. The turning point appears once, in
  // frame 4, and the way back ends at the origin in frame 8.
  const Vec3 expected[] = {{0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0},
                           {1, 0.5f, 0}, {1, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}};
  for (int f = 0; f < 8; ++f) {
    frames(1);
    EXPECT_EQ(t.localPosition(), expected[f]) << "frame " << f + 1;
  }
  EXPECT_FALSE(s.isActive());
}

TEST_F(MotionTest, YoyoSequenceCallsItsCallbacksOnlyGoingForward) {
  GameObject* go = object("go");
  std::vector<std::string> log;
  tween::sequence()
      .insertCallback(0, [&] { log.push_back("first@" + std::to_string(world.time().frameCount)); })
      .append(lineX(go->transform(), 1, 0.5f))
      .appendCallback([&] { log.push_back("last@" + std::to_string(world.time().frameCount)); })
      .setLoops(3, LoopType::Yoyo);
  // Three passes of 0.5 s need six frames. The two extra ones show that nothing more is logged
  // after the end.
  frames(8);
  // Forward in frames 1-2, back in 3-4, forward again in 5-6.
  EXPECT_EQ(log, (std::vector<std::string>{"first@1", "last@2", "first@5", "last@6"}));
}

TEST_F(MotionTest, NestedSequenceRunsInsideItsParentBothWays) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  Sequence inner = tween::sequence().append(lineX(t, 1, 1));
  Sequence outer = tween::sequence().append(inner).append(lineY(t, 1, 1)).setLoops(2, LoopType::Yoyo);
  // duration() includes the loops: two passes of 2 s each.
  EXPECT_FLOAT_EQ(outer.duration(), 4.f);
  frames(2);
  EXPECT_EQ(t.localPosition(), (Vec3{0.5f, 0, 0}));
  EXPECT_TRUE(inner.isActive()) << "alive while its parent is";
  // Frame 6 is 1.5 s, with the nested sequence finished and y halfway.
  frames(4);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 0.5f, 0}));
  frames(4);  // 2.5 s: on the way back, in the second step
  EXPECT_EQ(t.localPosition(), (Vec3{1, 0.5f, 0}));
  frames(4);  // 3.5 s: back inside the nested sequence
  EXPECT_EQ(t.localPosition(), (Vec3{0.5f, 0, 0}));
  frames(2);
  EXPECT_EQ(t.localPosition(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(outer.isActive());
  // The nested sequence stays alive through both passes and ends together with its parent.
  EXPECT_FALSE(inner.isActive());
}

TEST_F(MotionTest, SequenceEaseBendsItsWholeTimeline) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  // The ease maps the sequence's time before the steps see it. At half time InQuad gives 0.25 of
  // the 1 s timeline, which is halfway through the first 0.5 s step. At 0.5625 the second step is
  // 0.0625 s in, so y is 0.0625 / 0.5 = 0.125.
  Sequence s = tween::sequence().append(lineX(t, 1, 0.5f)).append(lineY(t, 1, 0.5f)).setEase(Ease::InQuad);
  frames(2);  // half the time, a quarter of the timeline
  EXPECT_EQ(t.localPosition(), (Vec3{0.5f, 0, 0}));
  frames(1);  // 0.75² = 0.5625 of the timeline
  EXPECT_FLOAT_EQ(t.localPosition().x, 1.f);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0.125f);
  frames(1);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 1, 0}));
  EXPECT_FALSE(s.isActive());
}

TEST_F(MotionTest, RotationStepsStartFromWhereThePreviousStepEnded) {
  GameObject* scope = object("scope");
  Sequence s = tween::sequence()
                   .append(tween::rotateLocal(scope->transform(), Vec3{0, 0, 20}, 0.5f).setEase(Ease::Linear))
                   .append(tween::rotateLocal(scope->transform(), Vec3{0, 0, -20}, 0.5f).setEase(Ease::Linear));
  frames(2);
  EXPECT_NEAR(zAngle(scope->transform().localRotation()), 20.f, 1e-3f);
  // Halfway from 20 to -20 is 0. Had the second step taken its start when the sequence was built,
  // at 0 degrees, it would read -10 here.
  frames(1);
  EXPECT_NEAR(zAngle(scope->transform().localRotation()), 0.f, 1e-3f);
  frames(1);
  EXPECT_NEAR(zAngle(scope->transform().localRotation()), -20.f, 1e-3f);
  EXPECT_FALSE(s.isActive());
}

TEST_F(MotionTest, TenShortStepsAtSixtyFramesASecondEndOnTime) {
  world.setFixedDelta(1.f / 60);
  GameObject* go = object("go");
  Sequence s = tween::sequence();
  // Relative steps add 0.1 to wherever the previous one ended, so a step starting from the wrong
  // place would show in the final sum of 1.
  for (int i = 0; i < 10; ++i) s.append(tween::moveLocalX(go->transform(), 0.1f, 0.1f).setRelative().setEase(Ease::Linear));
  int n = 0;
  float xAtHalf = 0;
  // The cap on n keeps a sequence that fails to end from hanging the test.
  while (s.isActive() && n < 1000) {
    world.step(0);
    if (++n == 30) xAtHalf = go->transform().localPosition().x;
  }
  // 1/60 has no exact binary form, so the last frame may fall one to either side. If every step
  // began on a fresh frame instead of taking over the time left from the one before, the delays
  // would add up over ten steps.
  EXPECT_NEAR(n, 60, 1) << "1.0 s of game time";
  EXPECT_NEAR(xAtHalf, 0.5f, 1e-4f) << "no step loses the part of a frame past its end";
  EXPECT_NEAR(go->transform().localPosition().x, 1.f, 1e-5f);
}

TEST_F(MotionTest, KillingASequenceKillsItsStepsWithOrWithoutCompleting) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  int calls = 0, completes = 0;
  TweenHandle a = lineX(t, 1, 1);
  TweenHandle b = lineY(t, 1, 1);
  Sequence s = tween::sequence().append(a).appendCallback([&] { ++calls; }).append(b).onComplete([&] { ++completes; });
  frames(1);
  // The step belongs to the sequence by now, so its own handle cannot stop it, and x moves on to
  // 0.5 in the next frame.
  a.kill();  // a step cannot be killed on its own
  EXPECT_TRUE(a.isActive());
  frames(1);
  EXPECT_EQ(t.localPosition().x, 0.5f);
  // Killing with true first jumps to the end: both steps reach their targets, and the callback
  // still ahead and onComplete each run once.
  s.kill(true);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 1, 0}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.isActive());
  EXPECT_FALSE(a.isActive());
  EXPECT_FALSE(b.isActive());

  GameObject* other = object("other");
  TweenHandle c = lineX(other->transform(), 1, 1);
  Sequence s2 = tween::sequence().append(c).onComplete([&] { ++completes; });
  frames(1);
  // Without the argument everything stops where it is. x keeps the 0.25 of its single frame, and
  // completes stays at the 1 counted by the first sequence.
  s2.kill();
  frames(4);
  EXPECT_EQ(other->transform().localPosition().x, 0.25f);
  EXPECT_FALSE(c.isActive());
  EXPECT_EQ(completes, 1);
}

TEST_F(MotionTest, StepWhoseObjectDiesIsSkippedAndTheSequenceGoesOn) {
  GameObject* first = object("first");
  GameObject* second = object("second");
  bool done = false;
  TweenHandle a = lineX(first->transform(), 1, 1);
  Sequence s = tween::sequence().append(a).append(lineX(second->transform(), 1, 1)).onComplete([&] { done = true; });
  frames(2);
  world.destroy(first);
  EXPECT_FALSE(a.isActive());
  EXPECT_TRUE(s.isActive());
  // Six more frames bring the total to 2 s, the length of both steps together, so the second has
  // had time to finish even though the first lost its object.
  frames(6);
  EXPECT_TRUE(done);
  EXPECT_EQ(second->transform().localPosition().x, 1.f);

  // A sequence with a target dies with it.
  GameObject* owner = object("owner");
  GameObject* mover = object("mover");
  bool ownerDone = false;
  // The owner is not moved by any step. setTarget alone ties the sequence to it, and destroying it
  // leaves the mover, still alive, at 0.25.
  Sequence s2 = tween::sequence().append(lineX(mover->transform(), 1, 1)).setTarget(owner).onComplete([&] { ownerDone = true; });
  frames(1);
  world.destroy(owner);
  EXPECT_FALSE(s2.isActive());
  frames(4);
  EXPECT_FALSE(ownerDone);
  EXPECT_EQ(mover->transform().localPosition().x, 0.25f);
}

TEST_F(MotionTest, SequenceRefusesStepsItCannotRun) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  // Ten seconds is long enough for this tween to be still running at the last check. The frame
  // stepped next is what makes it a started tween.
  TweenHandle running = lineX(t, 1, 10);
  frames(1);
  // Made after that frame, so it has not started and can be taken once. Only its first append
  // counts, which gives the 0.5 s below.
  TweenHandle spare = lineY(t, 1, 0.5f);
  Sequence s = tween::sequence().append(running).append(spare).append(spare);
  EXPECT_FLOAT_EQ(s.duration(), 0.5f) << "a started tween and a repeated one are refused";
  frames(1);
  s.append(lineZ(t, 1, 0.5f));
  EXPECT_FLOAT_EQ(s.duration(), 0.5f) << "nothing can be added once it plays";
  // An endless step plays once.
  Sequence once = tween::sequence().append(lineX(object("x")->transform(), 1, 0.5f).setLoops(-1));
  // An endless loop would give the sequence no end, so just one 0.5 s pass is counted.
  EXPECT_FLOAT_EQ(once.duration(), 0.5f);
  frames(2);
  EXPECT_FALSE(once.isActive());
  // A tween is not a sequence.
  Sequence notOne(running.ref());
  // Wrapping a plain tween's ref in a Sequence is allowed, but this append must leave the tween
  // running as before.
  notOne.append(lineZ(t, 1, 1));
  EXPECT_TRUE(running.isActive());
}

TEST_F(MotionTest, FromStepInASequenceShowsItsStartAtOnce) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  // from() swaps the ends: y starts at -3 and travels to the 0 it had before.
  tween::sequence().append(lineX(t, 1, 0.5f)).append(lineY(t, -3, 0.5f).from());
  // The start is written while the sequence is being built, before a frame has run. It then has to
  // survive the whole first step.
  EXPECT_EQ(t.localPosition().y, -3.f);
  frames(2);
  EXPECT_EQ(t.localPosition(), (Vec3{1, -3, 0})) << "still waiting for its turn";
  frames(2);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 0, 0}));
}

TEST_F(MotionTest, PausedPlayDelayAndEmptySequences) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  Sequence s = tween::sequence().append(lineX(t, 1, 0.5f)).setDelay(0.5f).pause();
  frames(2);
  EXPECT_EQ(t.localPosition().x, 0.f);
  // Paused time does not use up the delay: two frames have already passed, yet the full 0.5 s is
  // still waited out after play().
  s.play();
  frames(2);
  EXPECT_EQ(t.localPosition().x, 0.f) << "its own delay";
  frames(1);
  EXPECT_EQ(t.localPosition().x, 0.5f);
  s.pause();
  frames(3);
  EXPECT_EQ(t.localPosition().x, 0.5f);
  s.play();
  // The pause kept the progress, so the one remaining frame of the step is enough to finish.
  frames(1);
  EXPECT_FALSE(s.isActive());

  int calls = 0, completes = 0;
  // A sequence with no length still needs a frame to complete. onComplete runs for both of these,
  // and a lone callback runs as well.
  Sequence empty = tween::sequence().onComplete([&] { ++completes; });
  Sequence onlyCall = tween::sequence().appendCallback([&] { ++calls; }).onComplete([&] { ++completes; });
  frames(1);
  EXPECT_FALSE(empty.isActive());
  EXPECT_FALSE(onlyCall.isActive());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completes, 2);
}

TEST_F(MotionTest, CallbackInsideASequenceMayKillOrRestartIt) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  bool completed = false;
  // Declared before it is assigned because the callback captures it by reference and needs the
  // finished handle when it runs.
  Sequence s;
  s = tween::sequence().append(lineX(t, 1, 0.5f)).appendCallback([&] { s.kill(); }).append(lineY(t, 1, 0.5f));
  s.onComplete([&] { completed = true; });
  frames(6);
  // The kill takes effect at 0.5 s, so the y step behind the callback never moves and onComplete
  // stays silent.
  EXPECT_EQ(t.localPosition(), (Vec3{1, 0, 0}));
  EXPECT_FALSE(completed);
  EXPECT_FALSE(s.isActive());

  GameObject* go2 = object("go2");
  int rounds = 0;
  Sequence r;
  r = tween::sequence().append(lineX(go2->transform(), 1, 0.5f)).appendCallback([&] {
    // The first two rounds restart from inside the callback and the third lets the sequence
    // finish. Three rounds of 0.5 s fit well within the 12 frames, which leaves room to notice an
    // unwanted fourth.
    if (++rounds < 3) r.restart();
  });
  frames(12);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(r.isActive());
  EXPECT_EQ(go2->transform().localPosition().x, 1.f);
}

}  // namespace
