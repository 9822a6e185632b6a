/*
 * Checks when coroutine routines start, resume and stop, with a Probe as their owner. A routine
 * runs at once up to its first wait, and later frames resume it. The tests therefore step a
 * counted number of frames and compare tick counters, frame numbers or recorded words. Routines
 * write their results through references to locals of the test, which have to outlive them.
 */
#include <gtest/gtest.h>

#include "probe.hpp"

using namespace engine;
using probe::Probe;

namespace {

struct Routines : ::testing::Test {
  void SetUp() override {
    // Every step advances real time by 0.1 s, which lets the tests turn seconds into frame counts:
    // 0.5 s is 5 frames.
    world.setFixedDelta(0.1f);
    owner = world.createObject("owner")->addComponent<Probe>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(0);
  }
  World world;
  Probe* owner = nullptr;
};

// Records the frame it starts in and the frame it resumes in, so the difference is the length of
// the wait in frames.
Routine record(std::vector<uint64_t>& out, World& w, float seconds) {
  out.push_back(w.time().frameCount);
  co_await wait::seconds(seconds);
  out.push_back(w.time().frameCount);
}

TEST_F(Routines, ZeroSecondWaitResumesOnALaterFrame) {
  frames(1);
  std::vector<uint64_t> seen;
  owner->startRoutine(record(seen, world, 0));
  ASSERT_EQ(seen.size(), 1u) << "runs at once up to its first wait";
  EXPECT_EQ(seen[0], 1u);
  frames(1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], 2u);
}

TEST_F(Routines, GameSecondsFollowTimeScaleRealSecondsDoNot) {
  std::vector<uint64_t> game, real;
  auto realWait = [](std::vector<uint64_t>& out, World& w) -> Routine {
    co_await wait::realSeconds(0.5f);
    out.push_back(w.time().frameCount);
  };
  owner->startRoutine(record(game, world, 0.5f));
  owner->startRoutine(realWait(real, world));
  // Game time now moves 0.1 * 0.5 = 0.05 s per frame, so the 0.5 s game wait takes 10 frames while
  // the real one still takes 5.
  world.time().timeScale = 0.5f;
  frames(20);
  ASSERT_EQ(real.size(), 1u);
  EXPECT_EQ(real[0], 5u) << "0.5 s of real time at 0.1 s frames";
  ASSERT_EQ(game.size(), 2u);
  EXPECT_EQ(game[1], 10u) << "0.5 s of game time at half speed";
}

TEST_F(Routines, StopWithObjectDeactivationOrDestructionButNotComponentDisable) {
  int ticks = 0;
  auto ticker = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await wait::nextFrame();
    }
  };
  owner->startRoutine(ticker(ticks));
  frames(2);
  // One tick from startRoutine itself, then one for each of the two frames.
  EXPECT_EQ(ticks, 3);
  owner->setEnabled(false);
  frames(2);
  EXPECT_EQ(ticks, 5) << "disabling only the component keeps its routines";
  owner->gameObject().setActive(false);
  // Switched on again so that the unchanged count proves the routine was dropped, not merely
  // paused.
  owner->gameObject().setActive(true);
  frames(3);
  EXPECT_EQ(ticks, 5) << "deactivating the object stopped it for good";

  int other = 0;
  owner->startRoutine(ticker(other));
  world.destroy(&owner->gameObject());
  frames(2);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, ParentDeactivationStopsChildRoutines) {
  GameObject* kid = world.createObject("kid", &owner->gameObject());
  Probe* kp = kid->addComponent<Probe>();
  int n = 0;
  // The counter is passed as a parameter because the closure is a temporary: the coroutine keeps
  // its parameters, but captures would be gone after the first wait.
  kp->startRoutine([](int& c) -> Routine {
    for (;;) { ++c; co_await wait::nextFrame(); }
  }(n));
  owner->gameObject().setActive(false);
  frames(3);
  EXPECT_EQ(n, 1);
}

TEST_F(Routines, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
  int after = 0;
  owner->startRoutine([](Probe* p, int& a) -> Routine {
    co_await wait::nextFrame();
    p->gameObject().setActive(false);
    ++a;  // this runs: the routine stops at its next wait
    co_await wait::nextFrame();
    ++a;
  }(owner, after));
  frames(4);
  EXPECT_EQ(after, 1);
}

TEST_F(Routines, WaitUntilPredicateAndOtherRoutineAndNested) {
  bool flag = false;
  std::vector<std::string> order;
  auto inner = [](std::vector<std::string>& o) -> Routine {
    o.push_back("inner start");
    co_await wait::seconds(0.2f);
    o.push_back("inner end");
  };
  // This one does capture, which works because the closure is a named local that lives until the
  // end of the test, longer than the routine needs it.
  auto outer = [&](std::vector<std::string>& o) -> Routine {
    co_await wait::until([&] { return flag; });
    o.push_back("flag seen");
    co_await inner(o);
    o.push_back("after inner");
  };
  owner->startRoutine(outer(order));
  frames(3);
  EXPECT_TRUE(order.empty());
  flag = true;
  // A single frame both sees the flag and starts the inner routine, which runs up to its own wait
  // without losing a frame.
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"flag seen", "inner start"}));
  frames(5);
  EXPECT_EQ(order, (std::vector<std::string>{"flag seen", "inner start", "inner end", "after inner"}));

  int slowDone = 0;
  RoutineHandle slow = owner->startRoutine([](int& x) -> Routine { co_await wait::seconds(0.3f); x = 1; }(slowDone));
  bool waited = false;
  owner->startRoutine([](RoutineHandle h, bool& w) -> Routine { co_await h; w = true; }(slow, waited));
  // Two frames are 0.2 s, short of the 0.3 s wait, so slow is stopped before it can set slowDone.
  frames(2);
  EXPECT_FALSE(waited);
  owner->stopRoutine(slow);
  owner->stopRoutine(slow);  // twice is harmless
  frames(2);
  EXPECT_TRUE(waited) << "stopping a routine releases those waiting for it";
  EXPECT_EQ(slowDone, 0);
}

TEST_F(Routines, EndOfFrameRunsAfterDrawAndBeforeRemoval) {
  std::vector<std::string> order;
  world.addSystem(Phase::Draw, [&](World&) { order.push_back("draw"); });
  owner->startRoutine([](std::vector<std::string>& o) -> Routine {
    co_await wait::endOfFrame();
    o.push_back("end of frame");
    // Reached during the end-of-frame phase itself, this wait must hold until the next frame's
    // end; hence a second "draw" comes between the two entries.
    co_await wait::endOfFrame();
    o.push_back("end of next frame");
  }(order));
  frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"draw", "end of frame", "draw", "end of next frame"}));
}

TEST_F(Routines, StartOnInactiveObjectReturnsEmptyHandle) {
  owner->gameObject().setActive(false);
  RoutineHandle h = owner->startRoutine([]() -> Routine { co_return; }());
  EXPECT_FALSE(h);
}

}  // namespace
