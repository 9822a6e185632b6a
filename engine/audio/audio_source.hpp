#pragma once
// A sound on an object: one clip, played, stopped, looped, at a volume.
//
// A source plays one voice at a time; play() restarts it. With playOnAwake set it starts
// every time it becomes enabled and active (a source enabled later starts then, which is
// how a scene starts a sound by switching its object on). Disabling the source, or
// deactivating or destroying its object, stops its sound. `finished` is raised on the main
// thread, at the start of the frame in which the clip ended by itself; stop() never raises it.
// Fades are tweens of volume() / setVolume().

#include <memory>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/data/resources.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  /// Scene fields: "clip" (resource path), "loop", "volume", "playOnAwake".
  static void declareFields(Fields& f);

  /// The clip, or null.
  AudioClip* clip() const { return clip_.get(); }
  const std::shared_ptr<AudioClip>& clipShared() const { return clip_.asset; }
  /// Sets the clip. A sound that is playing stops (so clearing the clip silences it).
  void setClip(std::shared_ptr<AudioClip> clip);

  bool loop() const { return loop_; }
  /// Takes effect at the next play.
  void setLoop(bool loop) { loop_ = loop; }
  /// 0..1.
  float volume() const { return volume_; }
  /// Clamped to 0..1; a playing sound changes at once.
  void setVolume(float volume);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool v) { playOnAwake_ = v; }

  /// Starts the clip from its beginning (restarting it if it plays). Loads the clip's data
  /// first if needed. Logs, and plays nothing, without a clip, when the source is not
  /// enabled and active, or when the clip cannot be played.
  void play();
  /// Stops the sound now; `finished` is not raised.
  void stop();
  void pause();
  void unPause();
  /// True while the clip sounds: started, not paused, not ended or stopped.
  bool isPlaying() const;
  bool isPaused() const;
  /// Seconds into the clip (wrapped for a loop); 0 when nothing plays.
  double time() const;

  /// Raised when the clip ended by itself (never for a loop, never after stop()).
  Event<> finished;

  /// Starts the clip when playOnAwake is set.
  void onEnable() override;
  /// Stops the sound.
  void onDisable() override;

  /// The voice now playing (0 when none); for tests and tools.
  VoiceId voice() const { return voice_; }
  /// Called by the Audio service when the voice ended by itself.
  void voiceEnded(VoiceId voice);
  /// Called by the Audio service when its backend is replaced.
  void voiceLost() { voice_ = 0; }

 private:
  AudioBackend* backend() const;
  void startPlaying(bool explicitCall);

  AssetRef<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool playOnAwake_ = true;
  VoiceId voice_ = 0;
};

}  // namespace engine
