#pragma once
// Reading what a sound file holds from its header alone (private to engine/audio).
//
// WAV: the "fmt " chunk gives rate, channels and encoding; the "data" chunk's size over the
// block size gives the frame count (a "fact" chunk for compressed encodings).
// OGG: the first page carries the codec's identification header (rate, channels); the last
// page of the stream carries the granule position, which for Vorbis is the exact number of
// frames decoded (Opus: minus its pre-skip, at 48 kHz). Only the first few and the last few
// kilobytes are read, so a long track costs as little as a click.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::audio_detail {

/// What a file's header says about the sound in it.
struct AudioFileInfo {
  std::string codec;   ///< "pcm", "float", "alaw", "mulaw", "adpcm", "vorbis", "opus"
  int frequency = 0;   ///< frames per second of the stored sound
  int channels = 0;
  int64_t frames = 0;  ///< sample frames (samples per channel), exact
};

/// Random access to the bytes of a file: read(offset, count) returns what could be read.
struct ByteSource {
  uint64_t size = 0;
  std::function<std::vector<uint8_t>(uint64_t offset, size_t count)> read;
};

/// Reads the header of a WAV or OGG (Vorbis or Opus) file. On failure returns false and
/// says why in `error`, in words for whoever made the file ("not a WAV file: ...").
bool readAudioHeader(const ByteSource& src, AudioFileInfo& info, std::string& error);

/// The Ogg page checksum (polynomial 0x04c11db7, MSB first, initial value 0).
uint32_t oggCrc(const uint8_t* data, size_t size);

}  // namespace engine::audio_detail
