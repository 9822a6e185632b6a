#pragma once
// The SDL_mixer backend: real sound.
//
// - Opening: SDL's audio subsystem and Mix_OpenAudio. A machine with no sound device (a
//   build server, a phone with audio taken) fails there; we then switch SDL to its "dummy"
//   driver and open again, so that the game runs the same, silently. The log says so once.
// - Short clips are decoded whole into chunks, each voice on its own mixer channel; the
//   channel count doubles whenever every channel is taken. Streamed clips (long ones) play
//   as SDL_mixer's one music stream, read from their file as they play; a second streamed
//   clip while the stream is taken is decoded whole instead, so it never cuts off the first.
// - Threads: SDL_mixer reports a finished channel from its audio thread. That report only
//   queues the channel number under a lock; the queue is read on the main thread in
//   update(), and only there do voices end. A channel stays ours until its report has been
//   read, so a report can never be taken for a newer sound on the same channel.

#include <map>
#include <memory>

#include "engine/audio/audio_backend.hpp"

namespace engine {

namespace audio_detail {
class MixerDevice;
}

/// How the sound device is opened.
struct MixerSettings {
  int frequency = 44100;
  int outputChannels = 2;   ///< 1 mono, 2 stereo
  int bufferFrames = 1024;  ///< smaller is quicker to respond, larger is safer from gaps
  int initialChannels = 16; ///< mixer channels to begin with; more are made as needed
};

class MixerBackend final : public AudioBackend {
 public:
  /// Opens the sound device (or shares the one already open; it closes with its last
  /// backend). Null, with `error` set, only when not even SDL's dummy driver opens.
  static std::unique_ptr<MixerBackend> create(const MixerSettings& settings, std::string& error);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  AudioBackendKind kind() const override { return AudioBackendKind::Mixer; }
  VoiceId play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params, std::string& error) override;
  void stop(VoiceId voice) override;
  void setPaused(VoiceId voice, bool paused) override;
  void setVolume(VoiceId voice, float volume) override;
  void setMasterVolume(float volume) override;
  bool isActive(VoiceId voice) const override { return voices_.count(voice) != 0; }
  bool isPaused(VoiceId voice) const override;
  double position(VoiceId voice) const override;
  size_t activeCount() const override { return voices_.size(); }
  void update(std::vector<VoiceId>& ended) override;
  bool prepare(const std::shared_ptr<AudioClip>& clip, std::string& error) override;

  // ---- what the device is doing (for logs, tools and tests) ----
  /// The SDL audio driver in use: "pulseaudio", "alsa", "dummy", ...
  std::string driverName() const;
  /// True when the dummy driver stands in for a sound device that could not be opened.
  bool usedFallback() const;
  /// Frames per second the device mixes at.
  int deviceFrequency() const;
  /// Mixer channels allocated now.
  int channelCount() const;
  /// True when the voice plays as the music stream (read from its file as it plays).
  bool isStreaming(VoiceId voice) const;
  /// SDL_mixer's own volume for the voice, 0..128, read back from the mixer; -1 if unknown.
  int mixerVolume(VoiceId voice) const;
  /// Seconds of sound decoded for `clip` at the device's rate; -1 when nothing is decoded.
  static double decodedSeconds(const AudioClip& clip);
  /// Finished reports that SDL_mixer made from a thread other than the main one (its audio
  /// thread) and that were handed to the main thread; counted since the process started.
  static uint64_t reportsFromOtherThreads();

  /// Called by the device on the main thread when a voice's channel or stream has finished.
  void slotFinished(VoiceId voice);

 private:
  struct Voice;
  explicit MixerBackend(std::shared_ptr<audio_detail::MixerDevice> device);
  void applyVolume(const Voice& v) const;
  void halt(VoiceId voice);

  std::shared_ptr<audio_detail::MixerDevice> device_;
  std::map<VoiceId, std::unique_ptr<Voice>> voices_;
  std::vector<VoiceId> ended_;
  VoiceId nextId_ = 1;
  float master_ = 1;
};

}  // namespace engine
