// Playing tweens and sequences backwards and forwards again.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "motion_fixture.hpp"

using namespace engine;
using motion_test::MotionTest;

namespace {

/// Records every callback of a tween, so that each direction's notices can be asserted.
struct Recorder {
  std::vector<std::string> log;
  // Works for a TweenHandle as well as a Sequence, since both take the same chain of setters. The
  // callbacks keep a pointer to this recorder, so it has to stay alive and in place for as long as
  // the tween can still call them.
  template <class H>
  H& attach(H& h) {
    h.onPlay([this] { log.push_back("play"); })
        .onStart([this] { log.push_back("start"); })
        .onUpdate([this] { log.push_back("update"); })
        .onStepComplete([this] { log.push_back("step"); })
        .onComplete([this] { log.push_back("complete"); })
        .onRewind([this] { log.push_back("rewind"); });
    return h;
  }
  // Hands over the notices so far and leaves the log empty, so a test can check one stretch of
  // play at a time.
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

// For out-quad at 0.25 s the value is 4 * (1 - 0.75 * 0.75) = 1.75. Going back from the end of two
// restart loops, 0.75 s gives 2 and 0.5 s gives 4: the border between loops shows the end of the
// first loop, not the start of the second.
struct BackCase {
  const char* name;
  Ease ease;
  int loops;
  LoopType type;
  float delay;
  std::vector<float> forward;   // x after each 0.25 s frame, to the end
  std::vector<float> backward;  // x after each frame played backwards from the end
};

TEST_F(MotionTest, FinishedTweenPlaysBackToItsStartAndForwardAgain) {
  // 0 → 4 over 1 s (0.5 s per loop where there are two loops).
  const BackCase cases[] = {
      {"linear", Ease::Linear, 1, LoopType::Restart, 0, {1, 2, 3, 4}, {3, 2, 1, 0}},
      {"out-quad", Ease::OutQuad, 1, LoopType::Restart, 0, {1.75f, 3, 3.75f, 4}, {3.75f, 3, 1.75f, 0}},
      // The delay is waited for going forward only.
      {"delay and restart loops", Ease::Linear, 2, LoopType::Restart, 0.5f, {0, 0, 2, 4, 2, 4}, {2, 4, 2, 0}},
      {"yoyo", Ease::Linear, 2, LoopType::Yoyo, 0, {2, 4, 2, 0}, {2, 4, 2, 0}},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = object("go");
    Recorder rec;
    const float loopTime = c.loops == 1 ? 1.f : 0.5f;
    TweenHandle h = tween::moveLocalX(go->transform(), 4, loopTime)
                        .setEase(c.ease)
                        .setLoops(c.loops, c.type)
                        .setDelay(c.delay)
                        .setAutoKill(false);
    rec.attach(h);
    for (size_t i = 0; i < c.forward.size(); ++i) {
      frames(1);
      EXPECT_FLOAT_EQ(go->transform().localPosition().x, c.forward[i]) << "forward frame " << i + 1;
    }
    ASSERT_TRUE(h.isComplete());
    rec.take();

    h.playBackwards();
    EXPECT_TRUE(h.isBackwards());
    EXPECT_TRUE(h.isPlaying());
    EXPECT_FALSE(h.isComplete());
    for (size_t i = 0; i < c.backward.size(); ++i) {
      frames(1);
      EXPECT_FLOAT_EQ(go->transform().localPosition().x, c.backward[i]) << "backward frame " << i + 1;
    }
    EXPECT_TRUE(h.isActive());
    EXPECT_FALSE(h.isPlaying()) << "waits at its start";
    EXPECT_EQ(h.elapsed(), 0.f);
    // One update for each backward frame, plus a play in front and a rewind at the end: four
    // frames give six entries.
    Log back(c.backward.size() + 2, "update");
    back.front() = "play";
    back.back() = "rewind";
    EXPECT_EQ(rec.take(), back) << "no start, loop or complete notices on the way back";
    // The tween is alive but waiting, so more frames must neither move it past the start nor send
    // another notice.
    frames(2);
    EXPECT_EQ(go->transform().localPosition().x, 0.f);
    EXPECT_TRUE(rec.take().empty());

    h.playForward();
    EXPECT_FALSE(h.isBackwards());
    for (size_t i = 0; i < c.forward.size(); ++i) {
      frames(1);
      EXPECT_FLOAT_EQ(go->transform().localPosition().x, c.forward[i]) << "forward again, frame " << i + 1;
    }
    EXPECT_TRUE(h.isComplete());
    const Log again = rec.take();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front(), "play");
    EXPECT_EQ(again.back(), "complete");
    EXPECT_EQ(std::count(again.begin(), again.end(), "step"), c.loops);
    EXPECT_EQ(std::count(again.begin(), again.end(), "start"), 0) << "onStart is once in a tween's life";
    // With auto-kill off the tween would stay alive after this round, while `rec`, which its
    // callbacks point to, ends here.
    h.kill();
  }
}

TEST_F(MotionTest, TurningBackMidWayRetracesFromWhereItIs) {
  GameObject* go = object("go");
  Recorder rec;
  // Auto-kill on: reaching the start backwards does not kill; completing forward does.
  TweenHandle h = tween::moveLocalX(go->transform(), 4, 1).setEase(Ease::Linear);
  rec.attach(h);
  frames(3);
  EXPECT_EQ(go->transform().localPosition().x, 3.f);
  h.playBackwards();
  frames(1);
  EXPECT_EQ(go->transform().localPosition().x, 2.f);
  h.playForward();  // and round again before reaching the start
  frames(1);
  EXPECT_EQ(go->transform().localPosition().x, 3.f);
  h.playBackwards();
  frames(3);
  EXPECT_EQ(go->transform().localPosition().x, 0.f);
  EXPECT_TRUE(h.isActive()) << "back at the start, alive whatever its auto-kill";
  // The tween turned three times but reached its start once, and here reaching the start is what
  // sends the notice.
  EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "rewind"), 1);
  EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "play"), 1) << "turning while playing is not a new play";

  // A yoyo turned back in its second loop goes back up, then down to the start.
  GameObject* yo = object("yo");
  TweenHandle y = tween::moveLocalX(yo->transform(), 4, 1).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo);
  // Six frames are 1.5 s, half way through the second, falling loop, so x is 2. Time running back
  // then passes 1.25 s at 3 and the peak at 1 s at 4 before the first loop is undone.
  frames(6);
  EXPECT_EQ(yo->transform().localPosition().x, 2.f);
  y.playBackwards();
  const float ys[] = {3, 4, 3, 2, 1, 0};
  for (float v : ys) {
    frames(1);
    EXPECT_EQ(yo->transform().localPosition().x, v);
  }
  EXPECT_TRUE(y.isActive());

  h.playForward();
  frames(4);
  EXPECT_EQ(go->transform().localPosition().x, 4.f);
  EXPECT_FALSE(h.isActive()) << "completing forward still auto-kills";
  EXPECT_EQ(rec.log.back(), "complete");
}

TEST_F(MotionTest, CallbacksCanPlayItBackAndForthForEver) {
  // Turned round from its own notices, even an auto-killed tween keeps going: the turn in
  // onComplete comes before the kill, as a restart there would.
  GameObject* go = object("go");
  // Declared before it is assigned, because the lambdas capture `h` by reference and read it when
  // they run, by which time it holds the finished handle.
  TweenHandle h;
  h = tween::moveLocalX(go->transform(), 4, 1)
          .setEase(Ease::Linear)
          .onComplete([&] { h.playBackwards(); })
          .onRewind([&] { h.playForward(); });
  // Each turn costs no extra frame: 3 follows 4 at once, and 1 follows 0.
  const float xs[] = {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3};
  for (float x : xs) {
    frames(1);
    EXPECT_EQ(go->transform().localPosition().x, x);
  }
  EXPECT_TRUE(h.isActive());
  EXPECT_TRUE(h.isBackwards());
  // Turned from inside the step that reaches the end: the finish is called off.
  GameObject* other = object("other");
  TweenHandle t;
  t = tween::moveLocalX(other->transform(), 4, 0.5f).setEase(Ease::Linear).onUpdate([&] {
    if (other->transform().localPosition().x == 4.f && !t.isBackwards()) t.playBackwards();
  });
  // At 0.5 s for 4 units the frames give 2, then 4, where the update turns it, then 2 again. Had
  // the finish gone through, auto-kill would have ended the tween at 4.
  frames(3);
  EXPECT_TRUE(t.isActive());
  EXPECT_EQ(other->transform().localPosition().x, 2.f);
}

TEST_F(MotionTest, PausedBackwardsTweenResumesBackwardsAndPlayStopsAtTheStart) {
  GameObject* go = object("go");
  TweenHandle h = tween::moveLocalX(go->transform(), 4, 1).setEase(Ease::Linear).setAutoKill(false);
  // Four frames finish it and the next brings it back to 3; the two paused frames below must leave
  // it there.
  frames(4);
  h.playBackwards();
  frames(1);
  h.pause();
  frames(2);
  EXPECT_EQ(go->transform().localPosition().x, 3.f);
  EXPECT_TRUE(h.isBackwards()) << "the direction survives a pause";
  h.play();
  frames(3);
  EXPECT_EQ(go->transform().localPosition().x, 0.f);
  h.play();  // at its start, facing backwards: nothing to play
  EXPECT_FALSE(h.isPlaying());
  frames(1);
  EXPECT_EQ(go->transform().localPosition().x, 0.f);
  h.playBackwards();  // the same
  EXPECT_FALSE(h.isPlaying());
  h.playForward();
  frames(1);
  EXPECT_EQ(go->transform().localPosition().x, 1.f);
  h.playForward();  // already going that way
  // One frame was played before this, so three more make up the full second; a restart by the
  // repeated call would show up here as an unfinished tween.
  frames(3);
  EXPECT_TRUE(h.isComplete());
  h.playForward();  // finished: nothing more
  EXPECT_FALSE(h.isPlaying());
}

TEST_F(MotionTest, BackwardsBeforeItMovedOnlyTurnsIt) {
  // The start is 1 and not 0, so the way is 4 units and the first moving frame gives 2.
  GameObject* go = object("go", {1, 0, 0});
  int rewinds = 0;
  TweenHandle h =
      tween::moveLocalX(go->transform(), 5, 1).setEase(Ease::Linear).setDelay(0.5f).onRewind([&] { ++rewinds; });
  frames(1);  // in its delay
  h.playBackwards();
  EXPECT_TRUE(h.isBackwards());
  EXPECT_FALSE(h.isPlaying());
  frames(4);
  EXPECT_EQ(go->transform().localPosition().x, 1.f);
  EXPECT_EQ(rewinds, 0) << "nothing moved, so nothing was rewound";
  h.playForward();
  // Two frames use up the 0.5 s delay from its beginning; had the frame spent in it before the
  // turn still counted, x would already be 2 here.
  frames(2);
  EXPECT_EQ(go->transform().localPosition().x, 1.f) << "the whole delay again";
  frames(1);
  EXPECT_EQ(go->transform().localPosition().x, 2.f);
}

TEST_F(MotionTest, RewindRestartAndCompleteSetTheDirectionForward) {
  GameObject* go = object("go");
  int rewinds = 0, completes = 0;
  TweenHandle h = tween::moveLocalX(go->transform(), 4, 1)
                      .setEase(Ease::Linear)
                      .setAutoKill(false)
                      .onRewind([&] { ++rewinds; })
                      .onComplete([&] { ++completes; });
  frames(2);
  h.rewind();
  EXPECT_EQ(rewinds, 1) << "rewinding a tween that moved tells";
  h.rewind();
  EXPECT_EQ(rewinds, 1) << "rewinding one at its start does not";
  h.restart();
  frames(2);
  h.playBackwards();
  frames(1);
  // This restart comes from the middle of a backward run, at 0.25 s, where both the direction and
  // the position have to be reset.
  h.restart();
  EXPECT_FALSE(h.isBackwards());
  EXPECT_EQ(rewinds, 1) << "a restart is not a rewind notice";
  EXPECT_EQ(go->transform().localPosition().x, 0.f);
  frames(1);
  EXPECT_EQ(go->transform().localPosition().x, 1.f);
  h.playBackwards();
  h.complete();
  EXPECT_FALSE(h.isBackwards());
  EXPECT_EQ(go->transform().localPosition().x, 4.f);
  EXPECT_EQ(completes, 1);
  // kill(true) while going backwards completes it forward, as ever.
  h.restart();
  frames(2);
  h.playBackwards();
  frames(1);
  h.kill(true);
  EXPECT_EQ(go->transform().localPosition().x, 4.f);
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(h.isActive());
}

TEST_F(MotionTest, TargetDeathAndAutoKillStillRuleBackwardsPlay) {
  GameObject* go = object("go");
  int rewinds = 0;
  TweenHandle h = tween::moveLocalX(go->transform(), 4, 1).setAutoKill(false).onRewind([&] { ++rewinds; });
  frames(4);
  h.playBackwards();
  frames(1);
  // Destroying the target kills the tween although auto-kill is off. It was part of the way back,
  // so the five frames below would have reached the start and sent a rewind had it lived.
  world.destroy(go);
  EXPECT_FALSE(h.isActive());
  EXPECT_FALSE(h.isBackwards());
  frames(5);
  EXPECT_EQ(rewinds, 0);

  // An auto-killed tween that finished is gone: there is nothing to play back.
  GameObject* other = object("other");
  TweenHandle once = tween::moveLocalX(other->transform(), 4, 0.5f);
  // Two frames finish the 0.5 s tween and auto-kill it; the call on its dead handle then does
  // nothing, and x stays at 4.
  frames(2);
  once.playBackwards();
  frames(2);
  EXPECT_EQ(other->transform().localPosition().x, 4.f);
}

TEST_F(MotionTest, SequencePlaysBackwardsWithoutItsCallsAndForwardWithThem) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  int calls = 0;
  Recorder rec;
  // The call step sits at 0.5 s, between the two moves, which is just where the second frame ends.
  Sequence s = tween::sequence()
                   .append(tween::moveLocalX(t, 1, 0.5f).setEase(Ease::Linear))
                   .appendCallback([&] { ++calls; })
                   .append(tween::moveLocalY(t, 1, 0.5f).setEase(Ease::Linear))
                   .setAutoKill(false);
  rec.attach(s);
  const Vec3 forward[] = {{0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}};
  const Vec3 backward[] = {{1, 0.5f, 0}, {1, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}};
  for (const Vec3& v : forward) {
    frames(1);
    EXPECT_EQ(t.localPosition(), v);
  }
  EXPECT_EQ(calls, 1);
  rec.take();
  s.playBackwards();
  for (const Vec3& v : backward) {
    frames(1);
    EXPECT_EQ(t.localPosition(), v);
  }
  EXPECT_EQ(calls, 1) << "call steps run going forward only";
  EXPECT_EQ(rec.take(), (Log{"play", "update", "update", "update", "update", "rewind"}));
  s.playForward();
  for (int f = 0; f < 4; ++f) {
    frames(1);
    EXPECT_EQ(t.localPosition(), forward[f]);
    // The second forward frame, f = 1, ends on 0.5 s and reaches the call, so the count goes from
    // 1 to 2 there.
    EXPECT_EQ(calls, f >= 1 ? 2 : 1) << "the call is due again once passed going forward, frame " << f + 1;
  }
  EXPECT_TRUE(s.isComplete());
  EXPECT_EQ(rec.log.back(), "complete");

  // Turned mid-way, several times: the steps follow.
  s.restart();
  // Three frames reach 0.75 s and make the third call; two back lead to 0.25 s, before the call
  // step; one forward reaches 0.5 s and makes the fourth.
  frames(3);
  s.playBackwards();
  frames(2);
  EXPECT_EQ(t.localPosition(), (Vec3{0.5f, 0, 0}));
  s.playForward();
  frames(1);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 0, 0}));
  frames(2);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 1, 0}));
  EXPECT_EQ(calls, 4) << "passed forward once after the restart, and once after turning back before it";
}

TEST_F(MotionTest, NestedYoyoSequencePlaysBackwards) {
  GameObject* go = object("go");
  Transform& t = go->transform();
  Sequence inner = tween::sequence().append(tween::moveLocalX(t, 1, 0.5f).setEase(Ease::Linear));
  Sequence outer = tween::sequence()
                       .append(inner)
                       .append(tween::moveLocalY(t, 1, 0.5f).setEase(Ease::Linear))
                       .setLoops(2, LoopType::Yoyo)
                       .setAutoKill(false);
  // Eight frames cover both loops of 1 s, and the yoyo ends where it began. Played back it
  // therefore goes out to (1, 1, 0) and returns, the same path as forward.
  frames(8);
  EXPECT_EQ(t.localPosition(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(outer.isComplete());
  outer.playBackwards();
  // No frame has run since the turn, so the direction is passed down to the steps at once.
  EXPECT_TRUE(inner.isBackwards()) << "a step goes the way its sequence goes";
  const Vec3 back[] = {{0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0},
                       {1, 0.5f, 0}, {1, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}};
  for (const Vec3& v : back) {
    frames(1);
    EXPECT_EQ(t.localPosition(), v);
  }
  EXPECT_FALSE(outer.isPlaying());
  inner.playBackwards();  // a step cannot be turned on its own
  EXPECT_FALSE(outer.isPlaying());
}

TEST_F(MotionTest, PlayBackwardsAndForwardById) {
  GameObject* a = object("a");
  GameObject* b = object("b");
  TweenHandle ha = tween::moveLocalX(a->transform(), 4, 1).setEase(Ease::Linear).setAutoKill(false).setId("tilt");
  TweenHandle hb = tween::moveLocalY(b->transform(), 2, 0.5f).setEase(Ease::Linear).setAutoKill(false).setId("tilt");
  TweenHandle other = tween::moveLocalZ(b->transform(), 2, 1).setEase(Ease::Linear).setAutoKill(false);
  frames(4);
  EXPECT_EQ(tween::playBackwards("tilt"), 2);
  frames(1);
  EXPECT_EQ(a->transform().localPosition().x, 3.f);
  // The y move takes 0.5 s for 2 units, so one frame back is 1, while z stays at 2 because its
  // tween has no id.
  EXPECT_EQ(b->transform().localPosition(), (Vec3{0, 1, 2}));
  EXPECT_FALSE(other.isBackwards());
  EXPECT_EQ(tween::playForward("tilt"), 2);
  frames(1);
  EXPECT_EQ(a->transform().localPosition().x, 4.f);
  EXPECT_EQ(b->transform().localPosition().y, 2.f);
  EXPECT_TRUE(ha.isComplete());
  EXPECT_TRUE(hb.isComplete());
  EXPECT_EQ(tween::playBackwards("nothing"), 0);
}

}  // namespace
