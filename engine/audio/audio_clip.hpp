#pragma once
// Audio clips: one sound file (WAV or OGG) found through the resource index.
//
//   auto click = Resources::instance().load<AudioClip>("Sounds/click1");
//   auto all   = Resources::instance().loadAll<AudioClip>("Sounds");   // in path order
//
// Loading a clip reads only the file's header: its name, rate, channels and exact sample
// count (a WAV's data size, an OGG's last granule position), so the whole catalogue can be
// listed at start for the price of a few small reads. The sound data itself is loaded on
// demand with loadAudioData() (or by the first play) and dropped with unloadAudioData().
// Clips longer than kStreamAfterSeconds are streamed from their file by the mixer instead
// of being decoded whole.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// How a clip's sound data is held.
enum class AudioDataLoadState { Unloaded, Loaded, Failed };

/// Samples decoded by a backend into its own form; held by the clip while its data is
/// loaded, and by every voice that plays it, so unloading never cuts off a playing sound.
class AudioClipData {
 public:
  virtual ~AudioClipData() = default;
};

class AudioClip {
 public:
  /// Clips longer than this are streamed rather than decoded whole.
  static constexpr double kStreamAfterSeconds = 10.0;

  /// Reads the header of `file`. Returns null and fills `error` (naming the file and the
  /// reason) when the file cannot be read or is no sound we can play.
  static std::shared_ptr<AudioClip> open(const std::filesystem::path& file, std::string resourcePath,
                                         std::string& error);
  /// Makes the Resources loader for .ogg and .wav; called once at start-up (safe to repeat).
  static void registerLoader();

  /// The file's name without folder and extension: "click1".
  const std::string& name() const { return name_; }
  /// The resource path: "Sounds/click1" (the file path for clips opened outside assets/).
  const std::string& path() const { return path_; }
  const std::filesystem::path& file() const { return file_; }
  /// Seconds of sound, exact: frames / frequency.
  double length() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }
  int64_t frames() const { return frames_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  const std::string& codec() const { return codec_; }
  /// "Sounds/click1 (/abs/path/click1.ogg)": how errors name a clip.
  std::string describe() const;

  /// True when the mixer streams the clip from its file (long clips, or set by hand).
  bool streamed() const { return streamed_; }
  /// Changing it drops data already loaded the other way.
  void setStreamed(bool streamed);

  // ---- sound data ----
  AudioDataLoadState loadState() const { return state_; }
  /// Reads the sound data into memory (for a streamed clip: checks that its file can be
  /// opened). Returns false, logs and fills `error` when it cannot. Loading twice is free.
  bool loadAudioData(std::string* error = nullptr);
  /// Drops the data and anything decoded from it; voices playing the clip keep theirs.
  void unloadAudioData();
  /// The encoded file bytes once loadAudioData() succeeded (empty for streamed clips).
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  /// What a backend decoded from this clip (null when nothing is).
  const std::shared_ptr<AudioClipData>& backendData() const { return backendData_; }
  void setBackendData(std::shared_ptr<AudioClipData> data) { backendData_ = std::move(data); }

 private:
  std::string name_;
  std::string path_;
  std::filesystem::path file_;
  std::string codec_;
  int frequency_ = 0;
  int channels_ = 0;
  int64_t frames_ = 0;
  uint64_t fileSize_ = 0;
  bool streamed_ = false;
  AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
  std::vector<uint8_t> bytes_;
  std::shared_ptr<AudioClipData> backendData_;
};

}  // namespace engine
