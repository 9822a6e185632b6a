// Sources and the listener on the clock backend, where a clip plays for exactly its length
// of (unscaled) world time: ends to the frame, loops, stop, pause, volume, several at once,
// play-when-enabled, destruction, fades, and the clip field of a scene file.

#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_support.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/clock_backend.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

using namespace engine;
using engine::audio_test::FixtureAssets;
using engine::audio_test::LogCapture;
using engine::audio_test::UpdateHook;

namespace {

// Drives audio sources frame by frame on a backend that follows the world's clock, so sound ends
// can be checked as exact frame numbers without real playback. The usual path is source(), then
// play(), then world.step(0), where each step advances the fixed delta of 1/60 s; the backend ends
// voices during a step and the source raises its finished event. Tests read the outcome from the
// source, from the audio service's voice count or from the volume the backend holds. The fixed
// delta has to be set before the first step, or the frame counts would not hold.
class ClockSources : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::setDefaultConfig({});
    world.setFixedDelta(1.f / 60);
  }

  // Play-on-awake is switched off before the clip is set, so the sound starts at the test's own
  // play() and frames can be counted from there. The object is named after the clip path.
  AudioSource* source(const char* clipPath, bool loop = false, GameObject* parent = nullptr) {
    GameObject* go = world.createObject(clipPath, parent);
    auto* s = go->addComponent<AudioSource>();
    s->setPlayOnAwake(false);
    s->setClip(assets.clip(clipPath));
    s->setLoop(loop);
    return s;
  }
  // The cast reaches effectiveVolume, which gives the volume of a voice after the listener's share
  // has been multiplied in; the source itself reports only its own volume.
  ClockBackend& clock() {
    auto* c = dynamic_cast<ClockBackend*>(&world.service<Audio>().backend());
    EXPECT_TRUE(c) << "tests get the clock backend unless they ask";
    return *c;
  }
  /// Steps until the source stops playing; returns the frames stepped (limit + 1 if never).
  int framesUntilSilent(AudioSource* s, int limit = 100000) {
    int n = 0;
    // A source that is already silent, or paused, gives 0. With a limit of 2 and a sound that
    // never ends, steps are made at n = 0, 1 and 2, and 3 is returned, which no sound ending
    // within the limit can give.
    while (s->isPlaying() && n <= limit) {
      world.step(0);
      ++n;
    }
    return n;
  }

  // Members are destroyed in reverse order, so the world and its sources go before the asset root
  // is put back.
  FixtureAssets assets;
  World world;
};

struct EndCase {
  const char* clip;
  int fps;
};

// Every clip at several frame rates, including steps that are not exact in binary (1/50)
// and lengths that fall between two frames (at 45 fps).
const EndCase kEnds[] = {
    {"Sounds/beep", 60}, {"Sounds/beep", 50}, {"Sounds/beep", 45}, {"Sounds/beep", 30},
    {"Sounds/chime", 60}, {"Sounds/chime", 50}, {"Sounds/chime", 45},
    {"Sounds/tick", 60}, {"Sounds/tick", 45}, {"Sounds/drum", 50}, {"Sounds/drum", 45},
    {"Sounds/Sub/deep", 60}, {"Music/long_tune", 50},
};

// Each row gets its own world, because the frame rate is fixed per world. Both the step count and
// the frame number seen by the handler must match, which proves that the event comes in the very
// step in which isPlaying turns false.
TEST(ClockSourceEnds, AClipEndsAfterExactlyItsLengthToTheFrame) {
  FixtureAssets assets;
  for (const EndCase& c : kEnds) {
    SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.fps) + " fps");
    auto clip = assets.clip(c.clip);
    ASSERT_TRUE(clip);
    // The first frame whose time reaches the start plus the length, in whole numbers.
    const int64_t expected = (clip->frames() * c.fps + clip->frequency() - 1) / clip->frequency();
    World w;
    w.setFixedDelta(1.f / static_cast<float>(c.fps));
    auto* s = w.createObject("speaker")->addComponent<AudioSource>();
    s->setPlayOnAwake(false);
    s->setClip(clip);
    // One step before playing gives a start frame from a world that is already running; the
    // handler subtracts it to get frames since the start.
    w.step(0);
    const uint64_t startFrame = w.time().frameCount;
    int frame = 0;
    int64_t finishedAt = -1;
    int finishedCount = 0;
    s->finished.add([&] {
      finishedAt = static_cast<int64_t>(w.time().frameCount - startFrame);
      ++finishedCount;
    });
    s->play();
    ASSERT_TRUE(s->isPlaying());
    // The cap turns a sound that never ends into a failed comparison below instead of a hanging
    // test.
    while (s->isPlaying() && frame < 100000) {
      w.step(0);
      ++frame;
      if (s->isPlaying()) {
        EXPECT_LE(s->time(), clip->length());
      }
    }
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(finishedAt, expected);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(w.service<Audio>().activeVoiceCount(), 0u);
  }
}

TEST_F(ClockSources, AStartInsideUpdateCountsFromThatFrameAndEveryBehaviourSeesTheEndAtOnce) {
  AudioSource* s = source("Sounds/beep");  // 0.5 s = 30 frames
  auto* hook = world.createObject("hook")->addComponent<UpdateHook>();
  std::vector<std::pair<uint64_t, bool>> seen;
  hook->onUpdate = [&] {
    const uint64_t f = world.time().frameCount;
    // Playing before the state is recorded makes frame 3 count as sounding. The clip lasts 30
    // frames, so the hook sees true from 3 to 32 and false at 33, because the end is settled
    // before behaviours update in that frame.
    if (f == 3) s->play();
    seen.emplace_back(f, s->isPlaying());
  };
  uint64_t finishedFrame = 0;
  s->finished.add([&] { finishedFrame = world.time().frameCount; });
  for (int i = 0; i < 40; ++i) world.step(0);
  EXPECT_EQ(finishedFrame, 33u) << "raised at the start of the frame the clip ended in";
  for (auto [f, playing] : seen) EXPECT_EQ(playing, f >= 3 && f < 33) << "frame " << f;
}

TEST_F(ClockSources, SoundIgnoresTheTimeScaleAsASpeakerWould) {
  AudioSource* s = source("Sounds/beep");
  world.step(0);
  world.time().timeScale = 0;  // the game is frozen; a real speaker keeps playing
  s->play();
  EXPECT_EQ(framesUntilSilent(s), 30);
  world.time().timeScale = 1;
}

TEST_F(ClockSources, ALoopNeverEndsAndItsTimeWraps) {
  AudioSource* s = source("Sounds/chime", true);
  bool finished = false;
  s->finished.add([&] { finished = true; });
  s->play();
  double maxTime = 0;
  // 3600 frames are 60 s, or 200 rounds of the 0.3 s chime. On a loop the time must stay strictly
  // below the length, since reaching it means wrapping to the start.
  for (int i = 0; i < 60 * 60; ++i) {  // a minute of frames
    world.step(0);
    ASSERT_TRUE(s->isPlaying()) << "frame " << i;
    maxTime = std::max(maxTime, s->time());
    EXPECT_LT(s->time(), s->clip()->length());
  }
  // Guards against a time that stays near 0, which would pass the check in the loop. The last
  // frame before a wrap is the 17th, at about 0.283 s.
  EXPECT_GT(maxTime, 0.25) << "time runs through the clip";
  EXPECT_FALSE(finished);
  // Taking the loop off is for the next play; stopping ends it.
  s->stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(ClockSources, StopSilencesAtOnceAndRaisesNothing) {
  AudioSource* s = source("Sounds/beep");
  int finished = 0;
  s->finished.add([&] { ++finished; });
  s->play();
  for (int i = 0; i < 10; ++i) world.step(0);
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0);
  EXPECT_EQ(world.service<Audio>().activeVoiceCount(), 0u);
  // Only 10 of the 30 frames were played, so 60 more go well past the point where the stopped
  // sound would have ended.
  for (int i = 0; i < 60; ++i) world.step(0);
  EXPECT_EQ(finished, 0);
  s->stop();  // stopping twice is harmless
  // Played again, it runs its full length from the new start.
  s->play();
  EXPECT_EQ(framesUntilSilent(s), 30);
  EXPECT_EQ(finished, 1);
}

TEST_F(ClockSources, PlayRestartsAndClearingTheClipSilences) {
  AudioSource* s = source("Sounds/beep");
  int finished = 0;
  s->finished.add([&] { ++finished; });
  s->play();
  for (int i = 0; i < 20; ++i) world.step(0);
  // The first voice had 10 frames left. Were it still alive, it would end during the next 30 and
  // raise a second finished event.
  s->play();  // restart: one voice, the full length again
  EXPECT_EQ(world.service<Audio>().activeVoiceCount(), 1u);
  EXPECT_EQ(framesUntilSilent(s), 30);
  EXPECT_EQ(finished, 1) << "the restarted sound did not 'finish'";

  s->play();
  world.step(0);
  s->setClip(nullptr);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(world.service<Audio>().activeVoiceCount(), 0u);
  LogCapture log;
  s->play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.count("without a clip"), 1u);
  EXPECT_EQ(finished, 1);
}

TEST_F(ClockSources, PauseHoldsTheSoundAndItsEnd) {
  AudioSource* s = source("Sounds/beep");
  s->play();
  for (int i = 0; i < 10; ++i) world.step(0);
  s->pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  const double at = s->time();
  // Far more than the 20 frames left to play, so an end that kept running through the pause would
  // show.
  for (int i = 0; i < 100; ++i) world.step(0);
  EXPECT_TRUE(s->isPaused()) << "a paused sound never ends";
  EXPECT_DOUBLE_EQ(s->time(), at);
  s->unPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(framesUntilSilent(s), 20) << "the 20 frames that were left";
}

TEST_F(ClockSources, VolumeIsClampedAndMultipliedByTheListener) {
  // Looped so the voice cannot run out. No step is made before the first volume checks, so each
  // setter has to reach the playing voice by itself.
  AudioSource* s = source("Sounds/beep", true);
  s->setVolume(0.25f);
  s->play();
  EXPECT_FLOAT_EQ(clock().effectiveVolume(s->voice()), 0.25f) << "the volume set before play";
  s->setVolume(0.8f);
  EXPECT_FLOAT_EQ(clock().effectiveVolume(s->voice()), 0.8f) << "and changed while playing";
  s->setVolume(3.f);
  EXPECT_FLOAT_EQ(s->volume(), 1.f);
  s->setVolume(-1.f);
  EXPECT_FLOAT_EQ(s->volume(), 0.f);
  EXPECT_TRUE(s->isPlaying()) << "volume 0 is silent, not stopped";
  s->setVolume(0.5f);

  auto* ears = world.createObject("ears")->addComponent<AudioListener>();
  ears->setVolume(0.5f);
  EXPECT_FLOAT_EQ(world.service<Audio>().masterVolume(), 0.5f);
  EXPECT_FLOAT_EQ(clock().effectiveVolume(s->voice()), 0.25f);
  EXPECT_FLOAT_EQ(s->volume(), 0.5f) << "the source keeps its own volume";

  // A second listener is reported once; the first keeps the say.
  LogCapture log;
  // The capture has to exist before this line, since adding the second listener is what may log.
  // If it took over, the voice would drop to 0.5 * 0.1 = 0.05 rather than stay at 0.25.
  auto* other = world.createObject("other")->addComponent<AudioListener>();
  other->setVolume(0.1f);
  EXPECT_EQ(log.count("more than one audio listener"), 1u);
  EXPECT_EQ(world.service<Audio>().listener(), ears);
  EXPECT_FLOAT_EQ(clock().effectiveVolume(s->voice()), 0.25f);
  // Without the first, the second counts; without any, full volume.
  ears->setEnabled(false);
  EXPECT_FLOAT_EQ(clock().effectiveVolume(s->voice()), 0.05f);
  world.destroy(&other->gameObject());
  // The step gives the world a frame to carry out the destruction before the listener is looked up
  // again.
  world.step(0);
  EXPECT_EQ(world.service<Audio>().listener(), nullptr);
  EXPECT_FLOAT_EQ(clock().effectiveVolume(s->voice()), 0.5f);
}

TEST_F(ClockSources, SeveralPlayAtOnceAndEachEndsOnItsOwnFrame) {
  AudioSource* beep = source("Sounds/beep");    // 30 frames
  AudioSource* chime = source("Sounds/chime");  // 18 frames
  AudioSource* tick = source("Sounds/tick");    // 6 frames
  AudioSource* loop = source("Sounds/drum", true);
  std::vector<std::pair<std::string, int>> ends;
  int frame = 0;
  for (AudioSource* s : {beep, chime, tick, loop})
    s->finished.add([&ends, &frame, s] { ends.emplace_back(s->clip()->name(), frame); });
  for (AudioSource* s : {beep, chime, tick, loop}) s->play();
  EXPECT_EQ(world.service<Audio>().activeVoiceCount(), 4u);
  for (frame = 1; frame <= 40; ++frame) world.step(0);
  EXPECT_EQ(ends, (std::vector<std::pair<std::string, int>>{{"tick", 6}, {"chime", 18}, {"beep", 30}}));
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_EQ(world.service<Audio>().activeVoiceCount(), 1u);
  // The same clip on two sources: two voices, stopped one by one.
  AudioSource* again = source("Sounds/drum", true);
  again->play();
  EXPECT_NE(again->voice(), loop->voice());
  loop->stop();
  EXPECT_TRUE(again->isPlaying());
}

TEST_F(ClockSources, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
  GameObject* room = world.createObject("room");
  // The parent is inactive before the speaker exists, so the clip can be set before the source is
  // first enabled. Play-on-awake then has something to play when the room is switched on.
  room->setActive(false);
  GameObject* speaker = world.createObject("speaker", room);
  auto* s = speaker->addComponent<AudioSource>();
  s->setClip(assets.clip("Sounds/beep"));  // playOnAwake is on by default
  EXPECT_TRUE(s->playOnAwake());
  EXPECT_FALSE(s->isPlaying()) << "nothing plays under an inactive parent";

  room->setActive(true);
  EXPECT_TRUE(s->isPlaying()) << "switching the object on starts its sound";
  for (int i = 0; i < 10; ++i) world.step(0);
  s->setEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(world.service<Audio>().activeVoiceCount(), 0u);
  s->setEnabled(true);
  // The sound had 20 frames left when it was disabled; a count of 30 shows that it restarts and
  // does not resume.
  EXPECT_EQ(framesUntilSilent(s), 30) << "enabled again, it starts from the beginning";

  room->setActive(false);
  room->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  room->setActive(false);
  EXPECT_FALSE(s->isPlaying()) << "deactivating the parent stops it";

  // Without playOnAwake, enabling is silent; play() on a disabled source is refused.
  s->setPlayOnAwake(false);
  room->setActive(true);
  EXPECT_FALSE(s->isPlaying());
  s->setEnabled(false);
  LogCapture log;
  s->play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.count("room/speaker"), 1u) << log.all();
}

TEST_F(ClockSources, DestroyingTheObjectOrItsParentStopsTheSound) {
  GameObject* room = world.createObject("room");
  // Both sources loop, so their voices cannot end by themselves and a falling voice count can only
  // come from the destruction. After that the count is asked of the service, as the destroyed
  // source must no longer be touched.
  AudioSource* a = source("Sounds/beep", true, room);
  AudioSource* b = source("Sounds/chime", true);
  int finished = 0;
  a->finished.add([&] { ++finished; });
  a->play();
  b->play();
  world.step(0);
  world.destroy(room);
  world.step(0);
  EXPECT_EQ(world.service<Audio>().activeVoiceCount(), 1u);
  EXPECT_TRUE(b->isPlaying());
  world.destroy(b);  // the component alone
  world.step(0);
  EXPECT_EQ(world.service<Audio>().activeVoiceCount(), 0u);
  EXPECT_EQ(finished, 0);
}

TEST_F(ClockSources, ACopyHasTheSettingsButItsOwnVoice) {
  AudioSource* s = source("Sounds/beep", true);
  s->setVolume(0.3f);
  s->play();
  // The copy is made while the original sounds, the case in which a voice id copied along with the
  // settings would leave two sources steering one voice.
  GameObject* copy = world.instantiate(s->gameObject());
  auto* c = copy->getComponent<AudioSource>();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->clip(), s->clip());
  EXPECT_TRUE(c->loop());
  EXPECT_FLOAT_EQ(c->volume(), 0.3f);
  EXPECT_FALSE(c->isPlaying()) << "playOnAwake is off on the source";
  c->play();
  EXPECT_NE(c->voice(), s->voice());
  EXPECT_EQ(world.service<Audio>().activeVoiceCount(), 2u);
}

// Waits a frame before each change, so the first new volume comes one frame after the start; the
// min keeps the last step from overshooting. With zero or negative seconds the loop is skipped:
// the volume stays as it was, and a fade to 0 just stops the source. The source pointer must stay
// valid throughout, which running it as the source's own routine suits.
Routine linearFade(AudioSource* s, float to, float seconds) {
  const float from = s->volume();
  float t = 0;
  while (t < seconds) {
    co_await wait::nextFrame();
    t += s->world().time().deltaTime;
    s->setVolume(from + (to - from) * std::min(t / seconds, 1.f));
  }
  if (to == 0.f) s->stop();
}

TEST_F(ClockSources, AVolumeFadeThroughTheSetterReachesTheVoiceEveryFrame) {
  AudioSource* s = source("Sounds/beep", true);
  auto* ears = world.createObject("ears")->addComponent<AudioListener>();
  ears->setVolume(0.5f);
  s->play();
  s->startRoutine(linearFade(s, 0.f, 0.5f));  // 30 frames
  std::vector<float> heard;
  for (int i = 1; i <= 30; ++i) {
    world.step(0);
    // Volumes are clamped to 0 and above, so -1 can stand for a stopped source without being
    // mistaken for a silent one.
    heard.push_back(s->isPlaying() ? clock().effectiveVolume(s->voice()) : -1.f);
  }
  // Index 14 is frame 15: 0.25 s of 0.5 s, so half the volume is left. Index 5 is frame 6, where
  // 0.1 s has passed and 0.8 is left. The loop below leaves out the last entry, which is the stop
  // marker.
  EXPECT_NEAR(heard[14], 0.5f * 0.5f, 1e-4) << "half way: half the volume, times the listener's";
  EXPECT_NEAR(heard[5], 0.5f * 0.8f, 1e-4);
  for (size_t i = 1; i + 1 < heard.size(); ++i) EXPECT_LT(heard[i], heard[i - 1]) << "frame " << i;
  EXPECT_EQ(heard.back(), -1.f) << "faded to nothing, then stopped";
  EXPECT_FLOAT_EQ(s->volume(), 0.f);
}

// The game's pooled players watch for the end with a routine; it must wake in the frame
// the clip ended, not later.
TEST_F(ClockSources, AnEndWatchRoutineWakesInTheFrameTheClipEnded) {
  AudioSource* s = source("Sounds/chime");  // 18 frames
  uint64_t started = 0, woke = 0;
  // The source and the result pointer are parameters and not captures: a coroutine keeps its
  // parameters in its own frame, while captures would stay in the lambda object.
  auto watch = [](AudioSource* src, uint64_t* out) -> Routine {
    co_await wait::until([src] { return !src->isPlaying(); });
    *out = src->world().time().frameCount;
  };
  world.step(0);
  started = world.time().frameCount;
  s->play();
  s->startRoutine(watch(s, &woke));
  for (int i = 0; i < 30; ++i) world.step(0);
  EXPECT_EQ(woke, started + 18);
}

TEST_F(ClockSources, AFinishedHandlerCanChainTheNextSound) {
  AudioSource* s = source("Sounds/tick");  // 6 frames
  std::vector<std::string> played;
  s->finished.add([&] {
    played.push_back(s->clip()->name());
    // Chains after the first end only; without the test, the end of the chime would start another
    // chime, and so on. The name is recorded first, since setClip changes it.
    if (played.size() == 1) {
      s->setClip(assets.clip("Sounds/chime"));
      s->play();
    }
  });
  s->play();
  int frames = 0;
  while ((s->isPlaying() || played.size() < 2) && frames < 100) {
    world.step(0);
    ++frames;
  }
  EXPECT_EQ(played, (std::vector<std::string>{"tick", "chime"}));
  // No frame is lost between the two: the chime starts inside the handler, and its 18 frames count
  // from the frame in which tick ended.
  EXPECT_EQ(frames, 6 + 18);
}

// Supplies the file name that load errors quote. Resolving objects does nothing, as the fields
// loaded here refer to no scene objects.
struct FieldContext : LoadContext {
  FieldContext() { file_ = "scenes/test.json"; }
  void resolveObject(const Json&, std::function<void(GameObject*)>) override {}
};

TEST_F(ClockSources, SceneFilesNameTheClipByPath) {
  const TypeInfo* type = TypeRegistry::instance().find("AudioSource");
  ASSERT_TRUE(type);
  ASSERT_TRUE(TypeRegistry::instance().find("AudioListener"));
  GameObject* go = world.createObject("speaker");
  // Kept inactive while the fields are loaded one by one, so playing cannot start before clip,
  // loop and volume are all in place. Activating it later sets off play-on-awake.
  go->setActive(false);
  auto* s = static_cast<AudioSource*>(go->addComponent("AudioSource"));
  ASSERT_TRUE(s);
  FieldContext ctx;
  const Json fields = {{"clip", "Sounds/chime"}, {"loop", true}, {"volume", 0.4}, {"playOnAwake", true}};
  for (const auto& [k, v] : fields.items()) {
    const FieldInfo* f = type->field(k);
    ASSERT_TRUE(f) << k;
    f->load(*s, v, ctx);
  }
  ASSERT_TRUE(s->clip());
  EXPECT_EQ(s->clip()->name(), "chime");
  // Saving writes the resource path and not the clip's short name, so the value can be loaded
  // again.
  EXPECT_EQ(type->field("clip")->save(*s), Json("Sounds/chime"));
  go->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(clock().effectiveVolume(s->voice()), 0.4f);
  try {
    type->field("clip")->load(*s, Json("Sounds/missing"), ctx);
    // Reached only when the load did not throw. The error must name both the clip path and the
    // scene file held by the context.
    ADD_FAILURE() << "a clip path that names nothing fails the load";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("Sounds/missing"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("scenes/test.json"), std::string::npos) << e.what();
  }
}

}  // namespace
