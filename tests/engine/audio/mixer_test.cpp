// Real clips decoded and played by SDL_mixer on SDL's dummy driver (no sound card needed):
// WAV and OGG chunks, a streamed long OGG, loops, volumes as the mixer holds them, channels
// that grow, the finished notice handed from the audio thread to the main thread, broken
// data, and the fallback to the dummy driver when no device opens.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "audio_test_support.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/mixer_backend.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

using namespace engine;
using engine::audio_test::EnvGuard;
using engine::audio_test::FixtureAssets;
using engine::audio_test::LogCapture;

namespace {

AudioConfig mixerConfig(int initialChannels = 16) {
  AudioConfig c;
  c.backend = AudioBackendKind::Mixer;
  c.mixer.initialChannels = initialChannels;
  return c;
}

class MixerSources : public ::testing::Test {
 protected:
  MixerSources() : env({"SDL_AUDIODRIVER"}) { env.set("SDL_AUDIODRIVER", "dummy"); }
  void SetUp() override {
    Audio::setDefaultConfig(mixerConfig());
    ASSERT_TRUE(mixer()) << "the mixer opens on the dummy driver";
    EXPECT_EQ(mixer()->driverName(), "dummy");
  }
  void TearDown() override { Audio::setDefaultConfig({}); }

  MixerBackend* mixer() { return world.service<Audio>().mixer(); }
  AudioSource* source(const char* clipPath, bool loop = false) {
    auto* s = world.createObject(clipPath)->addComponent<AudioSource>();
    s->setPlayOnAwake(false);
    s->setClip(assets.clip(clipPath));
    s->setLoop(loop);
    return s;
  }
  /// Runs frames in real time until `done` holds, or `seconds` have passed (then false).
  bool stepUntil(const std::function<bool()>& done, double seconds) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto last = start;
    while (!done()) {
      if (std::chrono::duration<double>(clock::now() - start).count() > seconds) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const auto now = clock::now();
      world.step(std::chrono::duration<float>(now - last).count());
      last = now;
    }
    return true;
  }
  void runFor(double seconds) { stepUntil([] { return false; }, seconds); }

  EnvGuard env;
  FixtureAssets assets;
  World world;
};

TEST_F(MixerSources, WavAndOggAreDecodedToTheirExactLengths) {
  for (const char* path : {"Sounds/beep", "Sounds/chime", "Sounds/tick", "Sounds/drum"}) {
    SCOPED_TRACE(path);
    auto clip = assets.clip(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(MixerBackend::decodedSeconds(*clip), -1.0) << "nothing is decoded before it is needed";
    EXPECT_TRUE(world.service<Audio>().preload(clip));
    // Resampled to the device's rate; these rates divide evenly, so not a frame is lost.
    EXPECT_NEAR(MixerBackend::decodedSeconds(*clip), clip->length(), 1.0 / mixer()->deviceFrequency()) << clip->codec();
    clip->unloadAudioData();
    EXPECT_EQ(MixerBackend::decodedSeconds(*clip), -1.0) << "unloading drops the decoded samples";
  }
}

TEST_F(MixerSources, AClipPlaysToItsEndAndTheNoticeArrivesOnTheMainThread) {
  AudioSource* s = source("Sounds/beep");  // 0.5 s
  const auto mainThread = std::this_thread::get_id();
  const uint64_t handedOver = MixerBackend::reportsFromOtherThreads();
  int finished = 0;
  bool onMain = false;
  s->finished.add([&] {
    ++finished;
    onMain = std::this_thread::get_id() == mainThread;
  });
  s->play();
  ASSERT_TRUE(s->isPlaying());
  EXPECT_FALSE(mixer()->isStreaming(s->voice()));
  world.step(0.01f);
  EXPECT_TRUE(s->isPlaying()) << "a 0.5 s clip is still sounding a frame later";
  ASSERT_TRUE(stepUntil([&] { return finished > 0; }, 5.0)) << "the beep never finished";
  EXPECT_TRUE(onMain);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_GT(MixerBackend::reportsFromOtherThreads(), handedOver)
      << "the end was reported on SDL_mixer's audio thread and handed over";
  runFor(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(mixer()->activeCount(), 0u);
}

TEST_F(MixerSources, ALoopKeepsPlayingUntilStopped) {
  AudioSource* s = source("Sounds/tick", true);  // 0.1 s
  int finished = 0;
  s->finished.add([&] { ++finished; });
  s->play();
  runFor(0.5);
  EXPECT_TRUE(s->isPlaying()) << "five lengths later";
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(mixer()->activeCount(), 0u);
  runFor(0.05);
  EXPECT_EQ(finished, 0) << "a stop is not an end";
}

TEST_F(MixerSources, LongClipsStreamAndASecondOneIsDecodedInstead) {
  AudioSource* music = source("Music/long_tune", true);
  music->play();
  ASSERT_TRUE(music->isPlaying());
  EXPECT_TRUE(mixer()->isStreaming(music->voice()));
  EXPECT_EQ(MixerBackend::decodedSeconds(*music->clip()), -1.0) << "a stream is never decoded whole";
  EXPECT_TRUE(stepUntil([&] { return music->time() > 0.05; }, 3.0)) << "the stream's position moves";

  // The one stream is taken: another long clip must not cut the first off.
  AudioSource* second = source("Music/long_tune");
  second->play();
  ASSERT_TRUE(second->isPlaying());
  EXPECT_FALSE(mixer()->isStreaming(second->voice()));
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(mixer()->isStreaming(music->voice()));
  second->stop();

  music->stop();
  EXPECT_FALSE(music->isPlaying());
  second->play();
  EXPECT_TRUE(mixer()->isStreaming(second->voice())) << "the stream is free again at once";
  second->stop();
}

TEST_F(MixerSources, VolumesReachTheMixer) {
  AudioSource* s = source("Sounds/beep", true);
  s->setVolume(0.5f);
  s->play();
  EXPECT_EQ(mixer()->mixerVolume(s->voice()), 64);
  auto* ears = world.createObject("ears")->addComponent<AudioListener>();
  ears->setVolume(0.5f);
  EXPECT_EQ(mixer()->mixerVolume(s->voice()), 32);
  s->setVolume(0.f);
  EXPECT_EQ(mixer()->mixerVolume(s->voice()), 0);
  EXPECT_TRUE(s->isPlaying());

  AudioSource* music = source("Music/long_tune", true);
  music->setVolume(0.25f);
  music->play();
  ASSERT_TRUE(mixer()->isStreaming(music->voice()));
  EXPECT_EQ(mixer()->mixerVolume(music->voice()), 16);
  ears->setVolume(1.f);
  EXPECT_EQ(mixer()->mixerVolume(music->voice()), 32);
}

TEST_F(MixerSources, ChannelsGrowWhenEveryOneIsTaken) {
  ASSERT_TRUE(world.service<Audio>().configure(mixerConfig(2)));
  std::vector<AudioSource*> all;
  for (int i = 0; i < 12; ++i) {
    all.push_back(source("Sounds/beep"));
    all.back()->play();
  }
  for (AudioSource* s : all) EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(mixer()->activeCount(), 12u);
  EXPECT_GE(mixer()->channelCount(), 12);
  for (AudioSource* s : all) s->stop();
  EXPECT_EQ(mixer()->activeCount(), 0u);
}

TEST_F(MixerSources, PauseHoldsTheSound) {
  AudioSource* s = source("Sounds/beep");
  s->play();
  s->pause();
  const double at = s->time();
  runFor(0.6);
  EXPECT_TRUE(s->isPaused()) << "a paused clip does not end";
  EXPECT_DOUBLE_EQ(s->time(), at);
  s->unPause();
  EXPECT_TRUE(s->isPlaying());
  s->stop();
}

TEST_F(MixerSources, DataNoDecoderCanReadFailsCleanlyNamingTheFile) {
  auto bad = assets.clip("Broken/corrupt_setup");
  ASSERT_TRUE(bad) << "its header is sound; only its codec setup is garbage";
  auto* s = world.createObject("speaker")->addComponent<AudioSource>();
  s->setPlayOnAwake(false);
  s->setClip(bad);
  LogCapture log;
  s->play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.count("Broken/corrupt_setup"), 1u) << log.all();
  EXPECT_EQ(log.count("could not decode"), 1u) << log.all();
  EXPECT_EQ(log.count("speaker"), 1u) << "the object is named too";
  world.step(0.01f);
  // The next, good clip plays as usual.
  s->setClip(assets.clip("Sounds/tick"));
  s->play();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(MixerSources, SwitchingBackendsStopsWhatPlays) {
  AudioSource* s = source("Sounds/beep", true);
  s->play();
  int finished = 0;
  s->finished.add([&] { ++finished; });
  EXPECT_TRUE(world.service<Audio>().configure({}));
  EXPECT_EQ(world.service<Audio>().backendKind(), AudioBackendKind::Clock);
  EXPECT_FALSE(s->isPlaying());
  s->play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(world.service<Audio>().configure(mixerConfig()));
  EXPECT_FALSE(s->isPlaying());
  world.step(0.01f);
  EXPECT_EQ(finished, 0);
}

// Without a world: only these tests open and close the device themselves.
TEST(MixerDevice, NoSoundDeviceFallsBackToTheDummyDriverSayingSoOnce) {
  EnvGuard env({"SDL_AUDIODRIVER"});
  env.set("SDL_AUDIODRIVER", "dh-no-such-driver");  // fails the same on every machine
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    std::string err;
    auto m = MixerBackend::create(MixerSettings{}, err);
    ASSERT_TRUE(m) << err;
    EXPECT_TRUE(m->usedFallback());
    EXPECT_EQ(m->driverName(), "dummy");
  }
  EXPECT_EQ(log.count("no sound device"), 1u) << log.all();
}

// On a desktop without a sound card SDL tries ALSA, and the ALSA library prints its own
// errors to stderr: none of them may reach the terminal, only our one clear warning (which
// the test above hears). With a card the device simply opens.
TEST(MixerDevice, TheSoundLibrarysOwnErrorsStayOffTheTerminal) {
  EnvGuard env({"SDL_AUDIODRIVER"});
  env.set("SDL_AUDIODRIVER", "alsa");
  char path[] = "/tmp/dh_stderr_XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  std::fflush(stderr);
  const int saved = dup(2);
  dup2(file, 2);
  {
    std::string err;
    auto m = MixerBackend::create(MixerSettings{}, err);
    EXPECT_TRUE(m) << err;
  }
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(file);
  std::ifstream in(path);
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path);
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

TEST(MixerDevice, ClipsDecodedForAnEarlierDeviceAreDecodedAgain) {
  EnvGuard env({"SDL_AUDIODRIVER"});
  env.set("SDL_AUDIODRIVER", "dummy");
  FixtureAssets assets;
  auto clip = assets.clip("Sounds/chime");
  ASSERT_TRUE(clip);
  std::string err;
  {
    MixerSettings low;
    low.frequency = 22050;
    auto m = MixerBackend::create(low, err);
    ASSERT_TRUE(m) << err;
    ASSERT_TRUE(m->prepare(clip, err)) << err;
    EXPECT_EQ(m->deviceFrequency(), 22050);
  }  // the device closes with its last backend
  auto m = MixerBackend::create(MixerSettings{}, err);
  ASSERT_TRUE(m) << err;
  ASSERT_EQ(m->deviceFrequency(), 44100);
  VoiceId v = m->play(clip, {}, err);
  ASSERT_NE(v, 0u) << err;
  EXPECT_NEAR(MixerBackend::decodedSeconds(*clip), clip->length(), 1.0 / 44100)
      << "decoded again for the new device's rate";
  m->stop(v);
}

// The real catalogue, once the sound tool has made it: every clip decodes on the mixer to
// the length its header gives.
TEST(MixerCatalogue, EveryCommittedSoundDecodes) {
  const std::filesystem::path assets = DH_ASSETS_DIR;
  if (!std::filesystem::is_directory(assets / "Sounds")) GTEST_SKIP() << "no assets/Sounds yet";
  EnvGuard env({"SDL_AUDIODRIVER"});
  env.set("SDL_AUDIODRIVER", "dummy");
  Resources::instance().setRoot(assets);
  std::string err;
  auto m = MixerBackend::create(MixerSettings{}, err);
  ASSERT_TRUE(m) << err;
  size_t n = 0;
  for (const char* folder : {"Sounds", "Sounds_zh", "Sounds_en"}) {
    for (auto& clip : Resources::instance().loadAll<AudioClip>(folder)) {
      SCOPED_TRACE(clip->path());
      clip->setStreamed(false);  // decode even the long ones, to check every sample
      ASSERT_TRUE(m->prepare(clip, err)) << err;
      // SDL_mixer 2.6 leaves the last block of its resampler unflushed when an OGG's rate
      // differs from the device's: up to 1024 device frames short, never longer.
      const double decoded = MixerBackend::decodedSeconds(*clip);
      EXPECT_LE(decoded, clip->length() + 1.0 / m->deviceFrequency());
      EXPECT_GE(decoded, clip->length() - 1025.0 / m->deviceFrequency());
      clip->unloadAudioData();
      ++n;
    }
  }
  EXPECT_GT(n, 0u);
  Resources::instance().clearCache();
}

}  // namespace
