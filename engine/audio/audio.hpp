#pragma once
// The world's sound: one Audio service per world owns the backend, steps it once a frame
// and routes the voices that ended to their sources.
//
//   Audio::setDefaultConfig({.backend = AudioBackendKind::Mixer});   // the app, at start
//   world.service<Audio>();                                          // made on first use
//
// Which backend a new world gets is process-wide configuration: the app asks for the mixer
// when it has a window and for the clock when it runs headless; tests get the clock unless
// they ask. If the mixer cannot be opened at all, the clock stands in (logged), so that
// "is it playing" still means what it says.
//
// Each frame, in the Input phase (before any behaviour runs), the backend is stepped; the
// sources whose voices ended read as not playing from then on and raise `finished`, all on
// the main thread. Sound follows real time, not the time scale: the clock backend counts
// the world's unscaled time (the fixed step, headless), as a speaker would.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/mixer_backend.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

/// How a world's sound is made.
struct AudioConfig {
  AudioBackendKind backend = AudioBackendKind::Clock;
  MixerSettings mixer;
};

class Audio final : public WorldService {
 public:
  explicit Audio(World& world);
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// What worlds made from now on use.
  static void setDefaultConfig(const AudioConfig& config);
  static AudioConfig defaultConfig();

  /// Switches this world's backend; every playing source stops (without `finished`).
  /// Returns false when the mixer was asked for and could not be opened: the clock is
  /// used then.
  bool configure(const AudioConfig& config);
  AudioBackend& backend() { return *backend_; }
  AudioBackendKind backendKind() const { return backend_->kind(); }
  /// The backend as the mixer, or null when the clock is in use.
  MixerBackend* mixer();

  /// The listener's volume (1 when the scene has no listener).
  float masterVolume() const { return master_; }
  /// The listener that sets the master volume: the first one enabled.
  AudioListener* listener() const;
  /// Voices sounding or paused in this world.
  size_t activeVoiceCount() const { return backend_->activeCount(); }

  /// Decodes a clip now so that its first play costs nothing.
  bool preload(const std::shared_ptr<AudioClip>& clip, std::string* error = nullptr);

  // ---- used by AudioSource and AudioListener ----
  /// Plays `clip` for `source`; its end is routed back to it. 0 with `error` on failure.
  VoiceId startVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
                     std::string& error);
  /// Stops a voice; its source hears nothing more of it.
  void stopVoice(VoiceId voice);
  /// The listeners tell the service when they come, go and change their volume.
  void listenerEnabled(AudioListener& l);
  void listenerDisabled(AudioListener& l);
  void listenerVolumeChanged();

  /// Steps the backend and hands ended voices to their sources (the frame does this).
  void step();

 private:
  void makeBackend(const AudioConfig& config);
  void refreshMaster();

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  Connection system_;
  std::unordered_map<VoiceId, Handle<AudioSource>> owners_;
  std::vector<Handle<AudioListener>> listeners_;
  std::vector<VoiceId> ended_;
  float master_ = 1;
  bool warnedListeners_ = false;
};

}  // namespace engine
