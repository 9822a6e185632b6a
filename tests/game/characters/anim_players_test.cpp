// The animation players: idle and random actions on a tap or by themselves, the two-way
// animation, and the named hooks.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/json.hpp"
#include "game/characters/AnimationActions.hpp"
#include "game/characters/PlayAnimRandom.hpp"
#include "game/characters/PlayAnimRandomTime.hpp"
#include "game/characters/PlayDBAnimFB.hpp"
#include "game/hands/hands_fixture.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/interaction/TouchItem.hpp"

namespace handstest {
namespace {

/// idle loops; two half-second actions; a one-second two-way animation "open"; "rest" plays
/// twice by itself and ends.
std::shared_ptr<engine::ArmatureData> toyData() {
  // Parsed on the first call and then shared by every toy of every test, so the tests must treat
  // the data as read-only. "rest" lasts 2 x 0.25 = 0.5 s in all.
  static std::shared_ptr<engine::ArmatureData> d = engine::parseArmature(R"({
    "name": "toy",
    "bones": [{"name": "root"}],
    "animations": [
      {"name": "idle", "duration": 1, "playCount": 0},
      {"name": "jump", "duration": 0.5, "playCount": 1},
      {"name": "spin", "duration": 0.5, "playCount": 1},
      {"name": "open", "duration": 1, "playCount": 1},
      {"name": "rest", "duration": 0.25, "playCount": 2}
    ]})",
                                                                         "toy.anim.json");
  return d;
}

class AnimPlayers : public HandsTest {
 protected:
  /// An object at `pos` (1 x 1 box) whose child "Art" carries the armature and its player.
  GameObject* animated(const std::string& name, Vec3 pos, const std::string& firstAnim = "idle") {
    GameObject* go = world().createObject(name, &roomTf()->gameObject());
    // Stays off while it is built. The caller adds its behaviour, fills in the fields and then
    // switches the object on, so waking and starting see the finished setup.
    go->setActive(false);
    go->transform().setPosition(pos);
    box(go, {1.f, 1.f, 1.f});
    GameObject* art = world().createObject("Art", go);
    art->addComponent<engine::Armature>()->data.asset = toyData();
    auto* player = art->addComponent<engine::AnimationPlayer>();
    player->animation = firstAnim;
    // An empty first animation means that nothing plays by itself, which leaves the start to the
    // behaviour under test.
    player->autoPlay = !firstAnim.empty();
    return go;
  }
  static engine::AnimationPlayer* playerOf(GameObject* go) { return engine::AnimationPlayer::find(*go); }

  /// A tap by finger 1 on the world point: down one frame, up the next.
  void tapAt(Vec3 at) {
    press(1, at);
    lift(1, at);
  }

  struct Counts {
    int started = 0;
    int back = 0;
  };
  // A template because two unrelated players offer the same pair of events. The listeners keep a
  // reference to n, so n must outlive every raise of these events.
  template <class T>
  void count(T* c, Counts& n) {
    c->onTargetAnimPlay.addListener([&n] { ++n.started; });
    c->onAnimBackPlay.addListener([&n] { ++n.back; });
  }

  game::PlayAnimRandom* randomOnTap(const std::string& idle, bool isPause = false,
                                    std::vector<game::SoundType> sounds = {}) {
    GameObject* go = animated("Toy", {0, 0, 0}, idle);
    go->addComponent<game::MyCollButton>();
    auto* r = go->addComponent<game::PlayAnimRandom>();
    r->startAnimName = idle;
    r->animNames = {"jump", "spin"};
    r->soundType = std::move(sounds);
    r->delayTime = 0.3f;
    r->isPause = isPause;
    go->setActive(true);
    // UAC and the starting animation are read by the tests right after this helper returns, so the
    // first frame has to have run.
    step();  // start
    return r;
  }
};

// ---------------------------------------------------------------------------- PlayAnimRandom

TEST_F(AnimPlayers, ATapDuringAnActionDoesNothingAndTheNextOneAfterItStartsAnother) {
  game::PlayAnimRandom* r = randomOnTap("idle");
  Counts n;
  count(r, n);
  engine::AnimationPlayer* p = r->UAC.get();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->lastAnimationName(), "idle");

  tapAt({0, 0, 0});
  EXPECT_EQ(n.started, 1);
  // The action is picked at random, so either name is right; from here on the test follows
  // whichever was chosen.
  const std::string first = r->lastAnimName;
  EXPECT_TRUE(first == "jump" || first == "spin");
  EXPECT_EQ(p->lastAnimationName(), first);
  EXPECT_FALSE(r->isAnimFinished);

  // The action lasts half a second and only a few frames have passed, so this tap falls in the
  // middle of it and must change neither the counter nor the animation.
  tapAt({0.2f, 0.1f, 0});  // still playing
  EXPECT_EQ(n.started, 1);
  EXPECT_EQ(p->lastAnimationName(), first);

  // The frames used by the second tap already count towards the action, so half a second more is
  // enough to carry it past its end.
  step(framesFor(0.5));
  EXPECT_EQ(n.back, 1);
  EXPECT_TRUE(r->isAnimFinished);
  EXPECT_EQ(p->lastAnimationName(), "idle");
  ASSERT_NE(p->state("idle"), nullptr);
  EXPECT_EQ(p->state("idle")->playCount(), 0) << "the idle loops for ever again";

  tapAt({-0.3f, 0, 0});
  EXPECT_EQ(n.started, 2);
}

TEST_F(AnimPlayers, EveryActionOfTheListGetsItsTurn) {
  game::PlayAnimRandom* r = randomOnTap("idle");
  std::set<std::string> seen;
  // The pick is random, so the loop allows up to 30 taps and stops as soon as both names were
  // seen. With even, independent picks, missing one of the two all 30 times would have a chance of
  // 1 in 2^29.
  for (int i = 0; i < 30 && seen.size() < 2; ++i) {
    tapAt({0, 0, 0});
    seen.insert(r->lastAnimName);
    // Longer than the half-second action, since a tap during one is refused and would only record
    // the old name again.
    step(framesFor(0.6));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"jump", "spin"}));
}

TEST_F(AnimPlayers, TheActionSoundComesAfterItsDelayAndAnEmptyListIsSilent) {
  game::PlayAnimRandom* r = randomOnTap("idle", false, {game::SoundType::mao});
  tapAt({0, 0, 0});  // the action starts as the finger lifts
  EXPECT_EQ(playing("mao"), 0);
  // Stops a few frames short of the 0.3 s delay; the four frames after it go one past the full
  // count, so the sound is checked on both sides of its moment.
  step(framesFor(0.3) - 3);
  EXPECT_EQ(playing("mao"), 0);
  step(4);
  EXPECT_EQ(playing("mao"), 1);

  r->soundType.clear();
  // The refused-tap rule and a sound still playing would both spoil the second half, so the two
  // checks below make sure that neither is left.
  step(framesFor(3.0));  // the sound and the action are over
  ASSERT_TRUE(r->isAnimFinished);
  ASSERT_EQ(playing("mao"), 0);
  tapAt({0, 0, 0});
  step(framesFor(0.5));
  EXPECT_EQ(playing("mao"), 0);
  // Goes through every sound type instead of "mao" alone: an empty list must not fall back on some
  // other clip either.
  for (game::SoundType s : engine::enumValues<game::SoundType>()) {
    std::string clip(engine::enumName(s));
    if (clip.rfind("click", 0) == 0 || clip.ends_with("_Bg")) continue;  // the button's click, the music
    EXPECT_EQ(playing(clip), 0) << clip;
  }
}

TEST_F(AnimPlayers, APausedStartIsFrozenOnTheFirstActionAndEveryTapAfterPlays) {
  // With and without an idle: the frozen first pose is a rest pose, so the first tap plays
  // an action and the object stays alive for the taps after it.
  for (const std::string idle : {"idle", ""}) {
    SCOPED_TRACE("idle \"" + idle + "\"");
    game::PlayAnimRandom* r = randomOnTap(idle, true);
    Counts n;
    count(r, n);
    engine::AnimationPlayer* p = r->UAC.get();
    ASSERT_NE(p, nullptr);
    // A paused start takes the first entry of the list, "jump", not a random one, so the name is
    // known here.
    EXPECT_EQ(r->lastAnimName, "jump");
    step(framesFor(1.0));
    engine::AnimationState* frozen = p->state("jump");
    ASSERT_NE(frozen, nullptr);
    // After a whole second the half-second action still stands at 0 with its speed at 0, so it is
    // held and has not merely played out.
    EXPECT_EQ(frozen->time(), 0.f);
    EXPECT_EQ(frozen->timeScale(), 0.f);

    // The first tap leaves the frozen pose; the second and third show that the object also
    // recovers from an action that ended, with or without an idle.
    for (int round = 1; round <= 3; ++round) {
      tapAt({0, 0, 0});
      EXPECT_EQ(n.started, round) << "tap " << round;
      engine::AnimationState* s = p->lastState();
      ASSERT_NE(s, nullptr);
      step(5);
      // A new action that inherited the frozen speed of 0 would still be at time 0 after five
      // frames.
      EXPECT_GT(p->lastState()->time(), 0.f) << "tap " << round << ": the action runs";
      step(framesFor(0.6));
      EXPECT_TRUE(r->isAnimFinished);
      if (!idle.empty()) {
        EXPECT_EQ(p->lastAnimationName(), idle);
      }
    }
    // Without an idle there is nothing to go back to, so the return event is not raised, although
    // isAnimFinished is set in both cases.
    EXPECT_EQ(n.back, idle.empty() ? 0 : 3);
    // Both passes put their toy at the origin, where one left over would take the next pass's taps
    // too. It must also go before n leaves its scope, as its listeners refer to n.
    world().destroy(&r->gameObject());
    step();
  }
}

TEST_F(AnimPlayers, AFixturesOwnActionIsSilentAndRaisesNothing) {
  game::PlayAnimRandom* r = randomOnTap("idle", false, {game::SoundType::mao});
  Counts n;
  count(r, n);
  // Called with a name, the method plays that action without the start event and without a sound,
  // yet it ends in the same return to the idle as a tapped one.
  r->PlayDBAmin("spin");
  EXPECT_EQ(r->lastAnimName, "spin");
  EXPECT_EQ(r->UAC->lastAnimationName(), "spin");
  // The 0.3 s sound delay runs out within this wait, so a sound scheduled by mistake would have
  // had its time to begin.
  step(framesFor(0.5) + 1);
  EXPECT_EQ(n.started, 0);
  EXPECT_EQ(n.back, 1) << "the idle comes back after it";
  EXPECT_EQ(playing("mao"), 0);
  EXPECT_EQ(r->UAC->lastAnimationName(), "idle");
}

TEST_F(AnimPlayers, ATapWhileAnotherAnimationShowsDoesNotLockTheTap) {
  // A fixture has put an animation of its own on the player ("open" is neither the idle
  // nor one of the actions): the tap is refused, and once the idle is back a tap works.
  game::PlayAnimRandom* r = randomOnTap("idle");
  Counts n;
  count(r, n);
  r->UAC->play("rest", 0);
  tapAt({0, 0, 0});
  EXPECT_EQ(n.started, 0);
  // The flag must survive a refused tap. Were it cleared here, no action would be running to set
  // it again, and every later tap would be taken for one during an action.
  EXPECT_TRUE(r->isAnimFinished);
  r->UAC->play("idle", 0);
  tapAt({0, 0, 0});
  EXPECT_EQ(n.started, 1);
}

// ------------------------------------------------------------------------ PlayAnimRandomTime

TEST_F(AnimPlayers, TwoAutomaticActionsEachAfterFourToSevenSeconds) {
  GameObject* go = animated("Parrot", {0, 0, 0});
  auto* r = go->addComponent<game::PlayAnimRandomTime>();
  r->animNames = {"jump", "spin"};
  r->randomPlay = true;
  // Limits the automatic actions to two. The longest case is two waits of 7 s and a last
  // half-second action, about 14.5 s, so the 40 s run below leaves ample time for a third to show
  // up.
  r->loopsTimes = 2;
  Counts n;
  count(r, n);
  std::vector<int> startFrames;
  // Declared outside the loop because the listener below reads it to note the frame in which each
  // action starts.
  int frame = 0;
  r->onTargetAnimPlay.addListener([&] { startFrames.push_back(frame); });
  go->setActive(true);
  for (; frame < framesFor(40); ++frame) step();
  EXPECT_EQ(r->startAnimName, "idle") << "the idle defaults to what the player showed";
  ASSERT_EQ(startFrames.size(), 2u);
  EXPECT_EQ(r->AutoActionsStarted(), 2);
  EXPECT_EQ(n.back, 2);
  int from = 0;
  // Each gap runs from the start of the previous action, or from frame 0 for the first. The half
  // second of the action itself is thus part of the 4 to 7 s, and two frames of slack cover
  // rounding.
  for (int f : startFrames) {
    EXPECT_GE(f - from, framesFor(4.0) - 2);
    EXPECT_LE(f - from, framesFor(7.0) + 2);
    from = f;
  }
  EXPECT_EQ(playerOf(go)->lastAnimationName(), "idle");
}

TEST_F(AnimPlayers, ATriggerOutsideTheIdleIsIgnored) {
  GameObject* go = animated("Parrot", {0, 0, 0});
  auto* r = go->addComponent<game::PlayAnimRandomTime>();
  r->animNames = {"jump"};
  Counts n;
  count(r, n);
  go->setActive(true);
  step();
  // Without a name the method picks from the list and raises the start event, so it counts like a
  // tap. It works only from the idle: the call five frames later falls into "jump" and is dropped.
  r->PlayDBAmin();
  EXPECT_EQ(n.started, 1);
  step(5);
  r->PlayDBAmin();
  EXPECT_EQ(n.started, 1);
  step(framesFor(0.5));
  EXPECT_EQ(n.back, 1);
  engine::AnimationState* idle = playerOf(go)->state("idle");
  ASSERT_NE(idle, nullptr);
  // A play count of 0 loops without end. An idle brought back to play once would stop, and later
  // triggers would no longer find it running.
  EXPECT_EQ(idle->playCount(), 0);
  r->PlayDBAmin();
  EXPECT_EQ(n.started, 2);
}

TEST_F(AnimPlayers, OnlyAPressAndReleaseOnTheColliderIsATap) {
  GameObject* go = animated("Parrot", {0, 0, 0});
  auto* r = go->addComponent<game::PlayAnimRandomTime>();
  r->animNames = {"jump"};
  Counts n;
  count(r, n);
  go->setActive(true);
  step();
  // The box reaches 0.5 to each side of the origin, so 0.1 is still on it and 2.5 is well off. The
  // table covers both ways of failing: only the press on it, and only the release on it.
  struct Case {
    const char* what;
    Vec3 down, up;
    bool tap;
  } cases[] = {
      {"down and up on it", {0, 0, 0}, {0.1f, 0.1f, 0}, true},
      {"slid off before the lift", {0, 0, 0}, {2.5f, 0, 0}, false},
      {"down beside it", {2.5f, 0, 0}, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    // Compared as a difference, so that one case does not depend on how many taps the cases before
    // it raised.
    int before = n.started;
    press(1, c.down);
    drag(1, c.up);
    lift(1, c.up);
    EXPECT_EQ(n.started - before, c.tap ? 1 : 0) << c.what;
    // Lets a started action end and the idle return. Otherwise the next case could be refused for
    // being mid-action and look as if the press or release had decided it.
    step(framesFor(0.6));
  }
}

// ------------------------------------------------------------------------------ PlayDBAnimFB

TEST_F(AnimPlayers, TheTwoWayAnimationGoesForwardThenBackFromItsEnd) {
  GameObject* go = animated("Box", {0, 0, 0});
  go->addComponent<game::TouchItem>();
  auto* fb = go->addComponent<game::PlayDBAnimFB>();
  fb->animName = "open";
  std::vector<bool> reports;
  // The flag tells which way the next play goes: false after the forward run, as the next one is
  // backward, and true after the backward run.
  fb->onAnimFinished.event.add([&](bool next) { reports.push_back(next); });
  go->setActive(true);
  step();
  engine::AnimationPlayer* p = fb->UAC.get();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(fb->startAnimName, "idle");

  tapAt({0, 0, 0});
  ASSERT_NE(p->state("open"), nullptr);
  // The sign of timeScale is the direction: positive runs forward, negative backward. The ignored
  // second tap must therefore leave it positive.
  EXPECT_GT(p->state("open")->timeScale(), 0.f);
  EXPECT_FALSE(fb->isPlayDone);
  tapAt({0, 0, 0});  // ignored while playing
  EXPECT_GT(p->state("open")->timeScale(), 0.f);
  step(framesFor(1.0) + 1);
  EXPECT_EQ(reports, (std::vector<bool>{false}));
  EXPECT_TRUE(fb->isPlayDone);
  EXPECT_FLOAT_EQ(p->state("open")->progress(), 1.f);

  press(1, {0, 0, 0});
  // The tap is spelled out here so that the state can be inspected in the very frame in which the
  // release lands, before the backward play has moved.
  input().release(1, screenOf({0, 0, 0}));
  step();  // the tap lands; the backward play shows its last frame first
  // Looked up again after the tap and not kept from the forward run, so that the checks read the
  // state that belongs to the backward play.
  engine::AnimationState* back = p->state("open");
  ASSERT_NE(back, nullptr);
  EXPECT_LT(back->timeScale(), 0.f);
  // Starting at progress 1 matters: a backward play that began at 0 would already be at its end.
  EXPECT_FLOAT_EQ(back->progress(), 1.f);
  step();
  EXPECT_LT(back->progress(), 1.f);
  step(framesFor(1.0) + 1);
  EXPECT_EQ(reports, (std::vector<bool>{false, true}));
  EXPECT_FLOAT_EQ(p->state("open")->progress(), 0.f);

  tapAt({0, 0, 0});  // forward again
  EXPECT_GT(p->state("open")->timeScale(), 0.f);
}

TEST_F(AnimPlayers, AStartAnimationEndingIsNoFinishedPlay) {
  // The player starts nothing by itself, so "rest" is started by the behaviour from its
  // startAnimName.
  GameObject* go = animated("Box", {0, 0, 0}, "");
  go->addComponent<game::TouchItem>();
  auto* fb = go->addComponent<game::PlayDBAnimFB>();
  fb->startAnimName = "rest";  // plays its two loops and ends
  fb->animName = "open";
  int reports = 0;
  fb->onAnimFinished.event.add([&](bool) { ++reports; });
  go->setActive(true);
  // Twice the half second that "rest" takes, so its end has surely come and gone.
  step(framesFor(1.0));
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(fb->isPlayDone);
  // The end of the start animation must not flip the direction either; otherwise the first tap
  // would play "open" backward.
  EXPECT_TRUE(fb->isForword);
}

// ---------------------------------------------------------------------------- AnimationActions

TEST_F(AnimPlayers, ANamedHookRaisesEveryEntryOfThatNameInOrder) {
  GameObject* go = world().createObject("Hooks", &roomTf()->gameObject());
  auto* hooks = go->addComponent<game::AnimationActions>();
  std::vector<std::string> calls;
  // The tag is copied into the listener because it is gone when this helper returns, while calls
  // is shared by reference and collects the order of all entries.
  auto entry = [&](const std::string& name, const std::string& tag) {
    game::AnimationAction a;
    a.name = name;
    a.actionEvent.addListener([&calls, tag] { calls.push_back(tag); });
    hooks->events.push_back(std::move(a));
  };
  entry("splash", "a");
  // This entry really has an empty name, so the later call with "" shows that an empty name is
  // refused and not just left without a match.
  entry("", "empty");
  entry("blink", "b");
  entry("splash", "c");
  hooks->InvokeAnimationAction("splash");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  calls.clear();
  hooks->InvokeAnimationAction("");
  hooks->InvokeAnimationAction("nothing");
  EXPECT_TRUE(calls.empty());
  // Calling an entry directly skips the search by name and raises that entry alone; index 2 is
  // "blink", the third one added.
  hooks->events[2].InvokeAnimationAction();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace handstest
