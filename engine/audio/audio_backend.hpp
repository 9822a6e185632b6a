#pragma once
// What plays the sound: a backend turns "play this clip" into voices and tells, once a
// frame and on the main thread, which voices ended by themselves.
//
// Two backends exist: the SDL_mixer one (mixer_backend.hpp), which makes real sound, and the
// clock one (clock_backend.hpp), in which a clip plays for exactly its length of time as the
// world's clock counts it; tests and headless runs use it, so what they assert about sound
// is exact and reproducible. Components never talk to a backend: they go through the Audio
// service (audio.hpp), which owns the world's backend.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum.hpp"

namespace engine {

class AudioClip;

/// Which backend a world's Audio service uses.
DH_ENUM(AudioBackendKind, Clock = 0, Mixer = 1)

/// One playing (or paused) sound; 0 is no voice. Ids are never reused by a backend.
using VoiceId = uint64_t;

/// How a voice starts.
struct VoiceParams {
  bool loop = false;
  float volume = 1;  ///< 0..1, before the master volume
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual AudioBackendKind kind() const = 0;
  /// Starts `clip`; returns 0 and says why in `error` when it cannot be played.
  virtual VoiceId play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params, std::string& error) = 0;
  /// Stops a voice now. It is not reported as ended. Unknown or ended voices are ignored.
  virtual void stop(VoiceId voice) = 0;
  virtual void setPaused(VoiceId voice, bool paused) = 0;
  /// 0..1, before the master volume.
  virtual void setVolume(VoiceId voice, float volume) = 0;
  /// Multiplies every voice's volume (the listener's volume).
  virtual void setMasterVolume(float volume) = 0;
  /// True from play until the voice ends or is stopped (also while paused).
  virtual bool isActive(VoiceId voice) const = 0;
  virtual bool isPaused(VoiceId voice) const = 0;
  /// Seconds into the clip (wrapped for a loop); 0 for unknown voices.
  virtual double position(VoiceId voice) const = 0;
  /// Voices that are active.
  virtual size_t activeCount() const = 0;
  /// Once a frame, on the main thread: appends the voices that ended by themselves since
  /// the last call, in the order they ended.
  virtual void update(std::vector<VoiceId>& ended) = 0;
  /// Decodes the clip now so that its first play does not (nothing to do where nothing is
  /// decoded). False with `error` set when the clip cannot be decoded.
  virtual bool prepare(const std::shared_ptr<AudioClip>& clip, std::string& error) = 0;

 protected:
  /// False, with `error` set, for a missing clip or one that holds no sound.
  static bool playable(const std::shared_ptr<AudioClip>& clip, std::string& error);
};

}  // namespace engine
