// The animation player: playing with play counts, backwards, frozen, seeking, fading,
// stopping, slot displays, the completion notice, and finding a player.
#include <gtest/gtest.h>

#include <functional>

#include "anim_fixture.hpp"

using namespace engine;
using animtest::player;
using animtest::rotationOf;
using animtest::steps;

namespace {

// Each test gets its own World and figure, so frame counts and notices start from nothing. The
// tests below turn step counts into seconds and compare them with keys whose values are known.
class Player : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sixty steps make one second, so 15 steps are 0.25 s. Every frame count and expected angle in
    // these tests rests on this delta.
    w.setFixedDelta(1.f / 60);
    fig = animtest::spawn(w);
    p = &player(fig);
    // The two lists grow together, one entry each per notice. A test that reads doneFrames[0]
    // after an earlier notice must clear both lists, or it sees the old frame.
    p->completed.add([this](const std::string& name) {
      done.push_back(name);
      doneFrames.push_back(w.time().frameCount);
    });
  }
  World w;
  GameObject* fig = nullptr;
  AnimationPlayer* p = nullptr;
  std::vector<std::string> done;
  std::vector<uint64_t> doneFrames;
};

TEST_F(Player, PlayShowsTheFirstFrameAtOnceThenMovesOnWithWorldTime) {
  ASSERT_NE(p->play("swing"), nullptr);
  // Read before any step, so play itself must have put the pose on the bones.
  EXPECT_EQ(rotationOf(fig, "arm"), 0.f);
  EXPECT_TRUE(p->isPlaying());
  steps(w, 15);  // 0.25 s
  EXPECT_NEAR(p->state("swing")->time(), 0.25f, 1e-5);
  // The arm turns from 0 to 90 degrees over the first half second, so a quarter second gives 45.
  EXPECT_NEAR(rotationOf(fig, "arm"), 45, 1e-3);
  steps(w, 30);  // 0.75 s: on the stepped part
  EXPECT_NEAR(rotationOf(fig, "arm"), 90, 1e-3);
  // The root moves 3 units in the animation's one second without a step in its curve, so 0.75 s
  // gives 2.25 while the arm holds still.
  EXPECT_NEAR(animtest::boneOf(fig, "root").position.x, 2.25f, 1e-4);

  // World time scale counts too.
  w.time().timeScale = 0.5f;
  steps(w, 6);  // 0.05 s of animation
  EXPECT_NEAR(p->state("swing")->time(), 0.8f, 1e-5);
}

TEST_F(Player, AStateStartedDuringAFrameHoldsUntilTheNext) {
  GameObject* driver = w.createObject("driver");
  // Calls play from inside update, before that frame's animation pass. onStarted receives the new
  // state in the same update, which lets a test alter it before it is ever advanced.
  struct Starter : Component {
    AnimationPlayer* target = nullptr;
    bool go = false;
    std::function<void(AnimationState*)> onStarted;
    void update() override {
      if (go && onStarted) onStarted(target->play("swing"));
      else if (go) target->play("swing");
      // Makes the request last one frame. Left set, every update would start swing again and its
      // time could not move on.
      go = false;
    }
  };
  auto* s = driver->addComponent<Starter>();
  s->target = p;
  steps(w, 1);
  s->go = true;
  steps(w, 1);  // started in update; the tween phase of that frame leaves it at 0
  EXPECT_EQ(p->state("swing")->time(), 0.f);
  steps(w, 1);
  EXPECT_NEAR(p->state("swing")->time(), 1 / 60.f, 1e-6);

  // Started and turned backwards in one update: the frame drawn shows the end already.
  s->onStarted = [](AnimationState* st) { st->setTimeScale(-1); };
  s->go = true;
  steps(w, 1);
  // The state began at 0 and was reversed before its first advance, so this frame moves it to the
  // end without also subtracting a delta. Only the next step takes off 1/60 s.
  EXPECT_FLOAT_EQ(p->state("swing")->time(), 1.f);
  EXPECT_NEAR(rotationOf(fig, "arm"), 30, 1e-4);
  steps(w, 1);
  EXPECT_NEAR(p->state("swing")->time(), 1 - 1 / 60.f, 1e-5);
}

TEST_F(Player, PlayCountsAndTheCompletionNotice) {
  struct Case {
    const char* anim;
    int count;
    int frames;  // frames until the notice, or -1 for never
  };
  // A count of 0 loops for ever, -1 takes the count stored with the animation, and a positive
  // count overrides it. Frames are loops times length: grow lasts 1/3 s, so one loop is 20 frames,
  // and swing lasts 1 s, so three loops are 180.
  const std::vector<Case> cases = {
      {"swing", 0, -1},  {"wave", 0, -1},   {"wave", -1, -1} /* the data's for ever */,
      {"grow", -1, 20},  {"swing", 1, 60},  {"swing", 2, 120},
      {"swing", -1, 120} /* the data's 2 */, {"swing", 3, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.anim) + " x" + std::to_string(c.count));
    done.clear();
    doneFrames.clear();
    // Taken before play, so the notice has to arrive exactly c.frames steps after the call.
    const uint64_t start = w.time().frameCount;
    AnimationState* s = p->play(c.anim, c.count);
    ASSERT_NE(s, nullptr);
    // Finite cases stop one frame short, which catches a notice that comes early. Endless ones run
    // 400 frames, about 6.7 s, enough for six full loops of swing and thirteen of wave.
    steps(w, c.frames < 0 ? 400 : c.frames - 1);
    EXPECT_TRUE(done.empty()) << "not before the last loop ends";
    EXPECT_TRUE(p->isPlaying());
    if (c.frames < 0) continue;
    steps(w, 1);
    ASSERT_EQ(done, std::vector<std::string>{c.anim}) << "one notice, carrying the name";
    EXPECT_EQ(doneFrames[0], start + static_cast<uint64_t>(c.frames));
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isCompleted());
    // Holds for a requested count of -1 as well, so playCount() reports the resolved number: 2 for
    // swing.
    EXPECT_EQ(p->state(c.anim)->loopsDone(), p->state(c.anim)->playCount());
    steps(w, 60);
    EXPECT_EQ(done.size(), 1u) << "a completed state stays silent";
    EXPECT_FLOAT_EQ(p->state(c.anim)->progress(), 1.f) << "and holds its last frame";
  }
  // Depends on the last row of the table being a finite swing; another row placed after it would
  // leave a different pose here.
  EXPECT_NEAR(rotationOf(fig, "arm"), 30, 1e-4) << "swing ended on its last key";
}

TEST_F(Player, LoopsWrapAroundToTheStart) {
  p->play("wave", 0);
  steps(w, 36);  // 0.6 s: 0.1 s into the second loop
  EXPECT_NEAR(p->state("wave")->time(), 0.1f, 1e-5);
  EXPECT_EQ(p->state("wave")->loopsDone(), 1);
  // Wave takes the arm from -45 to 45 in 0.5 s. At 0.1 s it is a fifth of the way, which is -45 +
  // 18 = -27 degrees.
  EXPECT_NEAR(rotationOf(fig, "arm"), -45 + 90 * 0.2f, 1e-3);
}

TEST_F(Player, NegativeTimeScalePlaysBackwardsFromTheEndAndCompletes) {
  // Set on the player before play, so the new state already knows its direction and can start at
  // its end. The next test reverses the state after play instead, where the jump has to wait for a
  // step.
  p->timeScale = -1;
  AnimationState* s = p->play("swing", 1);
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->time(), 1.f) << "starts at the end";
  EXPECT_NEAR(rotationOf(fig, "arm"), 30, 1e-4);
  EXPECT_NEAR(animtest::boneOf(fig, "root").position.x, 3, 1e-5);
  steps(w, 20);  // back at 2/3 s: on the stepped part
  EXPECT_NEAR(p->state("swing")->time(), 1 - 1 / 3.f, 1e-5);
  EXPECT_NEAR(rotationOf(fig, "arm"), 90, 1e-3);
  steps(w, 25);  // at 0.25 s
  EXPECT_NEAR(rotationOf(fig, "arm"), 45, 1e-3);
  EXPECT_TRUE(done.empty());
  steps(w, 15);  // reaches the start
  ASSERT_EQ(done, std::vector<std::string>{"swing"});
  EXPECT_EQ(doneFrames[0], 60u);
  // The last step lands exactly on 0 instead of wrapping round to the end, because no loop is left
  // to play.
  EXPECT_EQ(p->state("swing")->time(), 0.f);
  EXPECT_EQ(rotationOf(fig, "arm"), 0.f) << "holds the first frame";
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(Player, BackwardsAlsoWhenTheScaleTurnsNegativeAfterPlay) {
  // The order the game uses: start the animation, then set its time scale to -1.
  p->play("grow", 1)->setTimeScale(-1);
  // setTimeScale by itself neither moves the time nor rewrites the bones, so the pose that play
  // applied is still showing.
  EXPECT_NEAR(animtest::boneOf(fig, "hand").scale.x, 1, 1e-6) << "the first frame until the first step";
  steps(w, 1);
  AnimationState* s = p->state("grow");
  EXPECT_NEAR(s->time(), s->duration() - 1 / 60.f, 1e-5) << "the first step jumps to the end and goes back";
  // Together with the step above this makes 20 frames, the full 1/3 s of grow: the jump to the end
  // costs no extra frame.
  steps(w, 19);
  EXPECT_EQ(done, std::vector<std::string>{"grow"});

  // Looping backwards for ever never completes and stays inside the animation.
  done.clear();
  p->timeScale = -1;
  p->play("wave", 0);
  // 100 steps are about 1.67 s, or 3.33 loops of 0.5 s, hence the three finished loops checked
  // afterwards. The bounds are tested on every step because an error in wrapping would show only
  // on the frame that crosses the start.
  for (int i = 0; i < 100; ++i) {
    steps(w, 1);
    const float t = p->state("wave")->time();
    ASSERT_GE(t, 0.f);
    ASSERT_LE(t, 0.5f);
  }
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(p->state("wave")->loopsDone(), 3);
}

TEST_F(Player, TimeScaleZeroFreezes) {
  p->play("swing", 1);
  steps(w, 15);
  p->timeScale = 0;
  steps(w, 200);
  EXPECT_NEAR(rotationOf(fig, "arm"), 45, 1e-3);
  EXPECT_TRUE(done.empty()) << "a frozen animation never completes";
  EXPECT_TRUE(p->isPlaying()) << "frozen is not stopped";
  p->timeScale = 1;
  steps(w, 3);
  // Picks up from the 0.25 s reached before the freeze: three steps add 0.05 s, and the 200 frozen
  // frames add nothing.
  EXPECT_NEAR(p->state("swing")->time(), 0.3f, 1e-5);

  // A state frozen by its own scale still fades in (the fade runs on the player's time).
  AnimationState* s = p->fadeIn("grow", 0.2f, 1);
  s->setTimeScale(0);
  // The 0.2 s fade takes 12 steps; the thirteenth leaves room for rounding in the summed deltas.
  steps(w, 13);
  s = p->state("grow");
  EXPECT_EQ(s->weight(), 1.f);
  EXPECT_EQ(s->time(), 0.f);
  EXPECT_EQ(p->states().size(), 1u) << "swing has faded out";
}

TEST_F(Player, SeekToAFrameOrProgressAndStop) {
  AnimationState* s = p->gotoAndStopByFrame("swing", 10);
  ASSERT_NE(s, nullptr);
  // The data runs at 30 frames a second, so frame 10 is 1/3 s. That is two thirds of the way to
  // the key at 0.5 s, giving the 60 degrees below.
  EXPECT_NEAR(s->time(), 10 / 30.f, 1e-6);
  EXPECT_NEAR(rotationOf(fig, "arm"), 60, 1e-3) << "shown at once";
  steps(w, 30);
  EXPECT_NEAR(rotationOf(fig, "arm"), 60, 1e-3) << "and stays";
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->lastAnimationName(), "swing");

  p->gotoAndStopByProgress("swing", 0.25f);
  EXPECT_NEAR(rotationOf(fig, "arm"), 45, 1e-3);
  p->gotoAndStopByTime("wave", 0.25f);
  EXPECT_NEAR(rotationOf(fig, "arm"), 0, 1e-3);
  EXPECT_EQ(p->states().size(), 1u) << "a seek replaces what played";
  // Frame 400 would be over 13 s into a one-second animation. Positions outside the range are
  // clamped at both ends, not wrapped as a loop would be.
  p->gotoAndStopByFrame("swing", 400);
  EXPECT_FLOAT_EQ(p->state("swing")->time(), 1.f) << "clamped to the end";
  p->gotoAndStopByProgress("swing", -2);
  EXPECT_FLOAT_EQ(p->state("swing")->time(), 0.f);

  // Seeking and playing on: from frame 15, once, ends 0.5 s later.
  p->gotoAndPlayByFrame("swing", 15, 1);
  EXPECT_NEAR(rotationOf(fig, "arm"), 90, 1e-3);
  const uint64_t at = w.time().frameCount;
  steps(w, 30);
  EXPECT_EQ(done, std::vector<std::string>{"swing"});
  EXPECT_EQ(doneFrames[0], at + 30);

  // From progress 1 backwards: the two-way door closing.
  done.clear();
  // The state already stands at its end, so reversing it needs no jump and the 20 steps run
  // straight back to the start.
  p->gotoAndPlayByProgress("grow", 1, 1)->setTimeScale(-1);
  steps(w, 20);
  EXPECT_EQ(done, std::vector<std::string>{"grow"});
  EXPECT_NEAR(animtest::boneOf(fig, "hand").scale.y, 1, 1e-5);
}

TEST_F(Player, FadeInCrossFadesTheOthersOfItsLayerAndGroup) {
  p->play("wave", 0);
  steps(w, 3);
  AnimationState* swing = p->fadeIn("swing", 0.5f, 1);
  ASSERT_NE(swing, nullptr);
  EXPECT_EQ(swing->weight(), 0.f);
  EXPECT_EQ(p->state("wave"), nullptr) << "wave is fading out: no longer the current animation";
  EXPECT_EQ(p->currentAnimationName(), "swing");
  ASSERT_EQ(p->states().size(), 2u);
  // state() skips states that are fading out, so wave has to be taken from the list, where the
  // older state comes first. This raw pointer does not keep the state alive; it may be read only
  // until the fade ends and the player drops it.
  const AnimationState* wave = p->states()[0].get();
  EXPECT_TRUE(wave->isFadingOut());
  EXPECT_EQ(wave->weight(), 1.f);

  steps(w, 15);  // a quarter second into a half second fade
  EXPECT_NEAR(swing->weight(), 0.5f, 1e-4);
  EXPECT_NEAR(wave->weight(), 0.5f, 1e-4);
  // Swing is at 0.25 s and gives 45 degrees; wave is at 0.3 s after its 18 steps and gives 9. Half
  // of each adds up to 27.
  const float swingArm = sampleKeys(swing->data().boneTimeline(1)->rotate, swing->time());
  const float waveArm = sampleKeys(wave->data().boneTimeline(1)->rotate, wave->time());
  EXPECT_NEAR(rotationOf(fig, "arm"), 0.5f * swingArm + 0.5f * waveArm, 1e-3);
  // Swing does not key this colour, so the half of the weight that wave has lost goes to the setup
  // alpha of 1. At 0.3 s wave's own alpha is 0.4, and the blend is 0.5 + 0.2 = 0.7.
  EXPECT_NEAR(animtest::slotOf(fig, "body").color.a, 0.5f + 0.5f * (1 - 2 * wave->time()), 1e-3)
      << "body's colour goes half way back to its own white";

  steps(w, 15);
  ASSERT_EQ(p->states().size(), 1u) << "wave is gone once faded out";
  EXPECT_EQ(swing->weight(), 1.f);
  EXPECT_FALSE(swing->isFadingIn());
  EXPECT_NEAR(swing->time(), 0.5f, 1e-5) << "it played while it faded in";
}

TEST_F(Player, FadesLeaveOtherLayersAndGroupsAlone) {
  // The last two arguments are layer and group. Wave and grow share layer 0 but differ in group,
  // and swing sits alone on layer 1, so no two of them compete.
  p->fadeIn("wave", 0, 0, 0, "face");
  p->fadeIn("grow", 0.2f, 0, 0, "hands");
  p->fadeIn("swing", 0.2f, 0, 1);
  steps(w, 30);
  ASSERT_EQ(p->states().size(), 3u);
  for (const auto& s : p->states()) EXPECT_EQ(s->weight(), 1.f) << s->name();

  // Same layer and group as wave, so it takes wave's place and the total stays at three.
  p->fadeIn("blink", 0, 1, 0, "face");
  ASSERT_EQ(p->states().size(), 3u) << "no fade time: wave is replaced at once";
  EXPECT_EQ(p->state("wave"), nullptr);
  EXPECT_EQ(p->state("blink")->weight(), 1.f);
}

TEST_F(Player, AFadeOutStartsFromTheWeightReached) {
  p->fadeIn("wave", 0.5f, 0);
  steps(w, 15);
  // The pointer is kept because state("wave") returns null once the next fade begins, while its
  // falling weight still has to be read.
  AnimationState* wave = p->state("wave");
  EXPECT_NEAR(wave->weight(), 0.5f, 1e-4);
  p->fadeIn("swing", 0.5f);
  steps(w, 15);
  EXPECT_NEAR(wave->weight(), 0.25f, 1e-4) << "0.5 to 0 over the half second";
  EXPECT_NEAR(p->state("swing")->weight(), 0.5f, 1e-4);
  // A state that never got any weight is dropped at once when another fades in.
  p->fadeIn("grow", 0.5f);
  // No step runs between these two fades, so grow is still at weight 0. Swing had reached 0.5 and
  // therefore has something to fade out from.
  p->fadeIn("blink", 0.5f);
  EXPECT_EQ(p->states().size(), 3u) << "wave and swing fading out, grow dropped, blink fading in";
}

TEST_F(Player, StopHoldsThePoseAndResumeGoesOn) {
  p->play("swing", 1);
  steps(w, 15);
  // Stopping keeps the state and its time, which is why the current name survives and resumeAll
  // continues from 0.25 s. Only reset, further down, removes the states and restores the setup
  // pose.
  p->stopAll();
  EXPECT_FALSE(p->isPlaying());
  steps(w, 100);
  EXPECT_NEAR(rotationOf(fig, "arm"), 45, 1e-3);
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(p->lastAnimationName(), "swing");
  EXPECT_EQ(p->currentAnimationName(), "swing");
  p->resumeAll();
  steps(w, 3);
  EXPECT_NEAR(p->state("swing")->time(), 0.3f, 1e-5);
  p->stop("swing");
  EXPECT_FALSE(p->isPlaying());

  p->reset();
  EXPECT_EQ(rotationOf(fig, "arm"), 0.f) << "back to the setup pose";
  EXPECT_EQ(p->currentAnimationName(), "");
  EXPECT_EQ(p->lastAnimationName(), "swing") << "the last name is kept";
}

TEST_F(Player, UnknownNamesChangeNothing) {
  p->play("swing", 1);
  steps(w, 6);
  // The name is looked up before anything is replaced, so a failed call returns null and leaves
  // swing running.
  EXPECT_EQ(p->play("dance"), nullptr);
  EXPECT_EQ(p->fadeIn("dance", 0.2f), nullptr);
  EXPECT_EQ(p->gotoAndStopByFrame("dance", 1), nullptr);
  EXPECT_EQ(p->currentAnimationName(), "swing");
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FALSE(p->hasAnimation("dance"));
  EXPECT_EQ(p->animationNames(), (std::vector<std::string>{"swing", "wave", "grow", "blink"}));
}

TEST_F(Player, SlotDisplays) {
  Armature& arm = animtest::armature(fig);
  GameObject* handSlot = arm.slotObject("hand");
  EXPECT_TRUE(p->setSlotDisplay("hand", -1));
  EXPECT_EQ(arm.slotDisplay("hand"), -1);
  EXPECT_FALSE(handSlot->activeSelf()) << "a hidden slot's object is inactive";
  EXPECT_TRUE(p->setSlotDisplay("hand", 0));
  EXPECT_TRUE(handSlot->activeSelf());

  // Valid indices run from -1, meaning hidden, to one less than the number of displays. A refused
  // call leaves the earlier choice in place, as the check on display 0 shows.
  EXPECT_FALSE(p->setSlotDisplay("hand", 1)) << "the hand has one display";
  EXPECT_FALSE(p->setSlotDisplay("hat", 0));
  EXPECT_EQ(arm.slotDisplay("hand"), 0);

  // While an animation keys a slot's display, it wins; the chosen display returns after.
  p->play("wave", 0);
  EXPECT_EQ(arm.slotDisplay("body"), 1);
  // The choice is stored as the slot's base display even while wave's key covers it. Swing has no
  // display key for the body, so playing it brings the stored -1 into view without a step.
  p->setSlotDisplay("body", -1);
  steps(w, 2);
  EXPECT_EQ(arm.slotDisplay("body"), 1);
  p->play("swing");
  EXPECT_EQ(arm.slotDisplay("body"), -1);
  EXPECT_FALSE(arm.slotObject("body")->activeSelf());
  EXPECT_EQ(arm.slotBaseDisplay(0), -1);
}

TEST_F(Player, CompletionHandlersMayChainOrDestroy) {
  std::vector<std::string> order;
  // Runs while the player is still sending its notice, so the player has to tolerate a new play,
  // and even the destruction of its own object, from inside the call.
  p->completed.add([&](const std::string& name) {
    order.push_back(name);
    if (name == "grow") p->play("blink", 1);
    else if (name == "blink") w.destroy(fig);
  });
  p->play("grow", 1);
  steps(w, 20);
  EXPECT_EQ(order, (std::vector<std::string>{"grow"}));
  EXPECT_EQ(p->currentAnimationName(), "blink");
  EXPECT_EQ(p->state("blink")->time(), 0.f) << "started in this frame's notice: moves from the next";
  // Blink lasts 0.2 s, which is 12 frames. Its notice destroys the figure, so p and fig must not
  // be used after this line.
  steps(w, 12);
  EXPECT_EQ(order, (std::vector<std::string>{"grow", "blink"}));
  steps(w, 5);  // the figure is gone; nothing calls into it
  EXPECT_EQ(w.service<AnimationSystem>().playerCount(), 0u);
}

TEST_F(Player, OnlyActiveEnabledPlayersAdvance) {
  p->play("swing", 1);
  p->setEnabled(false);
  steps(w, 10);
  // Neither disabling the player nor deactivating its object resets the state. The final check
  // finds exactly the ten frames in which both were on.
  EXPECT_EQ(p->state("swing")->time(), 0.f);
  p->setEnabled(true);
  fig->setActive(false);
  steps(w, 10);
  EXPECT_EQ(p->state("swing")->time(), 0.f);
  fig->setActive(true);
  steps(w, 10);
  EXPECT_NEAR(p->state("swing")->time(), 10 / 60.f, 1e-5);
}

TEST_F(Player, ZeroLengthAnimationCompletesAtItsFirstStep) {
  // Extends a copy, so the data object returned by figureData does not gain the extra animation.
  auto d = std::make_shared<ArmatureData>(*animtest::figureData());
  d->animations.push_back(AnimationData{"still", 0, 30, 1, {}, {}, {}, {}});
  GameObject* other = animtest::spawn(w, d, "Still");
  std::vector<std::string> got;
  player(other).completed.add([&](const std::string& n) { got.push_back(n); });
  player(other).play("still");
  steps(w, 1);
  EXPECT_EQ(got, std::vector<std::string>{"still"});
}

TEST(PlayerSetup, AutoPlayStartsTheNamedOrDefaultAnimation) {
  World w;
  w.setFixedDelta(1.f / 60);
  GameObject* go = w.createObject("Fig");
  // Components added to an inactive object do not start yet, which gives time to assign the asset
  // and the player's settings. Activation then starts the automatic play with those values.
  go->setActive(false);
  go->addComponent<Armature>()->data.asset = animtest::figureData();
  auto* p = go->addComponent<AnimationPlayer>();
  go->setActive(true);
  EXPECT_EQ(p->currentAnimationName(), "wave") << "the data's default animation";
  EXPECT_EQ(p->state("wave")->playCount(), 0);

  GameObject* go2 = w.createObject("Fig2");
  go2->setActive(false);
  auto* p2 = go2->addComponent<AnimationPlayer>();  // the player first: it builds the armature itself
  go2->addComponent<Armature>()->data.asset = animtest::figureData();
  p2->animation = "grow";
  p2->playCount = 3;
  go2->setActive(true);
  EXPECT_EQ(p2->currentAnimationName(), "grow");
  EXPECT_EQ(p2->state("grow")->playCount(), 3);
  EXPECT_NE(go2->transform().find("root/arm/hand"), nullptr);

  GameObject* bare = w.createObject("Bare");
  auto* p3 = bare->addComponent<AnimationPlayer>();
  EXPECT_EQ(p3->play("wave"), nullptr) << "no armature: a warning, no crash";
  EXPECT_FALSE(p3->setSlotDisplay("body", 0));
  // A player without an armature must also get through a world step, not just direct calls.
  w.step(0);
}

TEST(PlayerSetup, FindsTheFirstPlayerOnAnObjectOrBelow) {
  World w;
  GameObject* door = w.createObject("Door");
  GameObject* frame = w.createObject("Frame", door);
  // A sits one level deeper than B, but its parent Frame was created first under Door. Going depth
  // first therefore reaches A before B, where a search level by level would find B.
  GameObject* a = animtest::spawn(w, animtest::figureData(), "A", frame);
  GameObject* b = animtest::spawn(w, animtest::figureData(), "B", door);
  EXPECT_EQ(AnimationPlayer::find(*door), &player(a)) << "depth first, in child order";
  EXPECT_EQ(AnimationPlayer::find(*b), &player(b)) << "on the object itself";
  frame->setActive(false);
  EXPECT_EQ(AnimationPlayer::find(*door), &player(a)) << "hidden players are found";
  // Passing false leaves out inactive objects. A is itself switched on but lies under the inactive
  // Frame, so the search moves on to B.
  EXPECT_EQ(AnimationPlayer::find(*door, false), &player(b));
  EXPECT_EQ(AnimationPlayer::find(*w.createObject("Empty")), nullptr);
}

TEST(PlayerSetup, CopiesDriveTheirOwnBones) {
  World w;
  w.setFixedDelta(1.f / 60);
  GameObject* fig = animtest::spawn(w);
  // Counted before copying. The copy brings its bone objects along, so an armature that built them
  // again would show a larger number.
  const int children = fig->transform().childCount();
  GameObject* copy = w.instantiate(*fig);
  EXPECT_EQ(copy->transform().childCount(), children) << "the copied bone objects are reused, not made twice";
  player(copy).gotoAndStopByTime("swing", 0.5f);
  EXPECT_NEAR(copy->transform().find("root/arm")->localEulerAngles().z, 90, 1e-3);
  EXPECT_NEAR(fig->transform().find("root/arm")->localEulerAngles().z, 0, 1e-3) << "the original is untouched";
  // Compares addresses, since the names and poses of the two figures could match even if the copy
  // still pointed at the first figure's bones.
  EXPECT_EQ(animtest::armature(copy).boneObject("arm"), &copy->transform().find("root/arm")->gameObject());
}

}  // namespace
