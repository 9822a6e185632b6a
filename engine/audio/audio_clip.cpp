/*
 * Turns a sound file into a clip in two stages. Opening reads just the header through a small
 * random-access reader and fills in the metadata, while the encoded bytes wait for
 * loadAudioData(). A loader registered during static initialization routes resource lookups
 * through the same open(). The load state, the bytes and the backend's decoded data belong
 * together, so unloading or switching the streaming mode resets them as one.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <fstream>

#include "engine/audio/audio_header.hpp"
#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads of one open file, for the header reader; `in` lives as long as the source.
audio_detail::ByteSource fileSource(std::ifstream& in, uint64_t size) {
  audio_detail::ByteSource src;
  src.size = size;
  // The lambda holds the stream by reference, so the source must not be used once the stream is
  // gone.
  src.read = [&in, size](uint64_t offset, size_t count) {
    std::vector<uint8_t> out;
    if (offset >= size) return out;
    // A short read leaves failbit set, and seekg would then do nothing.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    // Cut to what the file holds: 27 bytes asked at offset 990 of a 1000-byte file become 10.
    count = static_cast<size_t>(std::min<uint64_t>(count, size - offset));
    out.resize(count);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    out.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return out;
  };
  return src;
}

std::string describeFile(const std::string& resourcePath, const fs::path& file) {
  if (resourcePath.empty() || resourcePath == file.string()) return file.string();
  return resourcePath + " (" + file.string() + ")";
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::open(const fs::path& file, std::string resourcePath, std::string& error) {
  // Built before resourcePath is moved into the clip further down.
  const std::string who = describeFile(resourcePath, file);
  std::error_code ec;
  const uint64_t size = fs::file_size(file, ec);
  if (ec) {
    error = "audio clip " + who + ": cannot be read: " + ec.message();
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "audio clip " + who + ": cannot be opened for reading";
    return nullptr;
  }
  audio_detail::AudioFileInfo info;
  std::string why;
  if (!audio_detail::readAudioHeader(fileSource(in, size), info, why)) {
    error = "audio clip " + who + ": " + why;
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = file.stem().string();
  clip->path_ = resourcePath.empty() ? file.string() : std::move(resourcePath);
  clip->file_ = file;
  clip->codec_ = info.codec;
  clip->frequency_ = info.frequency;
  clip->channels_ = info.channels;
  clip->frames_ = info.frames;
  clip->fileSize_ = size;
  // length() divides frames_ by frequency_, so both must be set by now. At 44100 Hz, 441000 frames
  // are exactly 10 s and stay unstreamed; one more frame tips the clip over.
  clip->streamed_ = clip->length() > kStreamAfterSeconds;
  return clip;
}

void AudioClip::registerLoader() {
  Resources& res = Resources::instance();
  if (res.hasLoader<AudioClip>()) return;
  // OGG first: when both exist, the compressed one is what the tools commit.
  res.registerLoader<AudioClip>({".ogg", ".wav"}, [](const ResourceEntry& e, std::string& err) {
    auto clip = AudioClip::open(e.file, e.path, err);
    // Logged here too: a clip that fails inside loadAll() would otherwise vanish silently.
    if (!clip) log::error("{}", err);
    return clip;
  });
}

std::string AudioClip::describe() const { return describeFile(path_, file_); }

void AudioClip::setStreamed(bool streamed) {
  // Setting the same mode again must not throw away loaded data.
  if (streamed == streamed_) return;
  unloadAudioData();
  streamed_ = streamed;
}

// Only Loaded returns early, so a clip in the Failed state tries again on the next call. Failures
// collect their reason in `why` and leave through one block that frees the bytes.
bool AudioClip::loadAudioData(std::string* error) {
  if (state_ == AudioDataLoadState::Loaded) return true;
  std::string why;
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    why = "cannot be opened for reading";
  } else if (!streamed_) {
    // A streamed clip is read by the mixer as it plays; the rest is held whole, encoded.
    std::error_code ec;
    const uint64_t size = fs::file_size(file_, ec);
    if (ec) {
      why = "cannot be read: " + ec.message();
    } else {
      bytes_.resize(static_cast<size_t>(size));
      in.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(size));
      // A changed size means the frame count and rate taken from the header may no longer describe
      // these bytes.
      if (static_cast<uint64_t>(in.gcount()) != size) why = "could not be read whole";
      else if (size != fileSize_) why = "changed on disk since its header was read";
    }
  }
  if (!why.empty()) {
    bytes_.clear();
    bytes_.shrink_to_fit();
    state_ = AudioDataLoadState::Failed;
    std::string msg = "audio clip " + describe() + ": " + why;
    log::error("{}", msg);
    if (error) *error = msg;
    return false;
  }
  state_ = AudioDataLoadState::Loaded;
  return true;
}

void AudioClip::unloadAudioData() {
  bytes_.clear();
  // clear() alone keeps the capacity, so the memory would stay reserved.
  bytes_.shrink_to_fit();
  backendData_.reset();
  state_ = AudioDataLoadState::Unloaded;
}

namespace {
// Registered before main so that scene files can name clips (AssetRef<AudioClip>) before
// any audio service exists.
const bool kLoaderRegistered [[maybe_unused]] = (AudioClip::registerLoader(), true);
}  // namespace

}  // namespace engine
