// The sound manager on real SDL_mixer (SDL's dummy driver, so no sound card is needed): an
// effect ends in real time and gives its player back, and the room music streams at the
// music volume as the mixer holds it.
#include <chrono>
#include <thread>

#include "audio_fixture.hpp"
#include "engine/audio/mixer_backend.hpp"
#include "engine/platform/test_support.hpp"  // tests/engine/platform: EnvGuard

namespace game {
namespace {

class OnTheMixer : public audiotest::AudioTest {
 protected:
  OnTheMixer() : env_({"SDL_AUDIODRIVER"}) { env_.set("SDL_AUDIODRIVER", "dummy"); }
  void SetUp() override {
    AudioTest::SetUp();
    engine::AudioConfig config;
    config.backend = engine::AudioBackendKind::Mixer;
    engine::Audio::setDefaultConfig(config);
  }
  engine::MixerBackend* mixer() { return world().service<engine::Audio>().mixer(); }

  /// Steps frames about 5 ms of real time apart until `done` holds; false after `seconds`.
  bool stepUntilReal(const std::function<bool()>& done, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      step();
    }
    return true;
  }

 private:
  engine::platform::test::EnvGuard env_;
};

TEST_F(OnTheMixer, AnEffectEndsInRealTimeAndTheMusicStreamsAtTheMusicVolume) {
  AudioManager* m = manager();
  ASSERT_NE(mixer(), nullptr) << "the mixer opens on the dummy driver";
  EXPECT_EQ(mixer()->driverName(), "dummy");

  int done = 0;
  SoundHandle click = m->PlaySound(SoundType::click1, true, false);
  ASSERT_TRUE(click);
  AudioSourceItem* player = click.player();
  click->OnComplete.add([&] { ++done; });
  EXPECT_TRUE(player->audioSource->isPlaying());
  EXPECT_EQ(mixer()->activeCount(), 1u);
  ASSERT_TRUE(stepUntilReal([&] { return done > 0; }, 5.0)) << "the click never ended";
  EXPECT_EQ(idle(), (std::vector<AudioSourceItem*>{player}));
  EXPECT_EQ(mixer()->activeCount(), 0u);

  // The fade runs on game time (the fixed step), the track on the mixer.
  m->ChangeMusicVolume(0.5f);
  m->PlayMusic(SoundType::apartment_Bg, true);
  step(framesFor(AudioManager::kMusicFadeSeconds));
  engine::AudioSource* music = m->musicAudioSource.get();
  ASSERT_TRUE(music->isPlaying());
  EXPECT_TRUE(mixer()->isStreaming(music->voice())) << "a long track is read from its file as it plays";
  EXPECT_EQ(mixer()->mixerVolume(music->voice()), 64);
  m->ChangeMusicVolume(1.f);
  EXPECT_EQ(mixer()->mixerVolume(music->voice()), 128);

  // Stopping every effect leaves the music alone.
  SoundHandle loop = m->PlaySound(SoundType::waterPool, false, true);
  EXPECT_EQ(mixer()->activeCount(), 2u);
  m->StopAllSound();
  EXPECT_FALSE(loop);
  EXPECT_EQ(mixer()->activeCount(), 1u);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace game
