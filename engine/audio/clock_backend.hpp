#pragma once
// The clock-driven backend: no sound is made; a voice plays for exactly its clip's length
// as a clock counts it, a loop never ends, and volumes, pauses and stops are kept as a real
// mixer would keep them. The Audio service drives it with the world's unscaled time, so
// with a fixed frame step a clip of L seconds started in frame F reads as ended from the
// first frame whose time is at least F's time + L.

#include <functional>
#include <map>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class ClockBackend final : public AudioBackend {
 public:
  /// `now` gives the current time in seconds; it is read at every play, pause and update.
  explicit ClockBackend(std::function<double()> now);

  AudioBackendKind kind() const override { return AudioBackendKind::Clock; }
  VoiceId play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params, std::string& error) override;
  void stop(VoiceId voice) override;
  void setPaused(VoiceId voice, bool paused) override;
  void setVolume(VoiceId voice, float volume) override;
  void setMasterVolume(float volume) override { master_ = volume; }
  bool isActive(VoiceId voice) const override { return voices_.count(voice) != 0; }
  bool isPaused(VoiceId voice) const override;
  double position(VoiceId voice) const override;
  size_t activeCount() const override { return voices_.size(); }
  void update(std::vector<VoiceId>& ended) override;
  bool prepare(const std::shared_ptr<AudioClip>& clip, std::string& error) override;

  /// What the voice would sound at: its volume times the master volume (0 when unknown).
  float effectiveVolume(VoiceId voice) const;
  float masterVolume() const { return master_; }
  /// The clip a voice plays (null when unknown).
  const AudioClip* clipOf(VoiceId voice) const;

  /// Ends are counted this close to the exact time, so that sums of float frame steps
  /// (0.02 s is not exact in binary) do not push an end a frame late.
  static constexpr double kEndTolerance = 1e-5;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double length = 0;
    double startedAt = 0;
    double pausedAt = 0;
    double pausedFor = 0;
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };
  double elapsed(const Voice& v, double now) const;

  std::function<double()> now_;
  std::map<VoiceId, Voice> voices_;  // ordered by id: ends are reported in start order
  VoiceId nextId_ = 1;
  float master_ = 1;
};

}  // namespace engine
