/*
 * Finds a sound file's codec, rate, channel count and frame count without decoding any sound.
 * readAudioHeader looks at the first four bytes and hands over to a WAV or an OGG parser, both of
 * which pull small ranges through the ByteSource. The WAV parser walks the chunks forward until it
 * meets the data chunk; the OGG parser checks the first page, then searches backwards from the end
 * for the last granule position. A failed parse can leave the info partly filled, so its contents
 * count only when the result is true.
 */
#include "engine/audio/audio_header.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace engine::audio_detail {

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Assembled byte by byte, so neither the host's byte order nor alignment matters: 44 AC 00 00
// gives 0xAC44, which is 44100.
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
// Built unsigned and cast at the end, so eight FF bytes come out as -1, the granule value that
// readOgg skips.
int64_t le64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<int64_t>(v);
}

// Entry i is the CRC of the single byte i, worked out bit by bit from the top. For i = 1 seven
// shifts bring the bit to the top and the eighth pushes it out, leaving the polynomial itself,
// 0x04C11DB7.
constexpr std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i << 24;
    for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
    t[i] = r;
  }
  return t;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

// Rates and channel counts beyond these are damage, not sound.
bool plausible(uint32_t rate, uint32_t channels) { return rate >= 1000 && rate <= 384000 && channels >= 1 && channels <= 8; }

// ---------------------------------------------------------------------------- WAV

bool readWav(const ByteSource& src, AudioFileInfo& info, std::string& error) {
  // The RIFF size in bytes 4 to 7 is not consulted; the walk is bounded by the real file size.
  std::vector<uint8_t> head = src.read(0, 12);
  if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAV file: no RIFF/WAVE header";
    return false;
  }
  bool haveFmt = false;
  uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  // -1 means no fact chunk was seen. A 32-bit count widened to 64 bits cannot collide with it.
  int64_t factFrames = -1;
  uint64_t pos = 12;
  // Chunks until "data"; the sound itself is never read.
  while (pos + 8 <= src.size) {
    std::vector<uint8_t> ch = src.read(pos, 8);
    if (ch.size() < 8) break;
    const uint32_t size = le32(ch.data() + 4);
    const uint64_t body = pos + 8;
    if (std::memcmp(ch.data(), "fmt ", 4) == 0) {
      // The furthest field used ends at byte 26, so 40 bytes are enough however large the chunk
      // claims to be.
      std::vector<uint8_t> f = src.read(body, std::min<uint32_t>(size, 40));
      if (f.size() < 16) {
        error = "damaged WAV file: the format chunk is too short";
        return false;
      }
      tag = le16(f.data());
      channels = le16(f.data() + 2);
      rate = le32(f.data() + 4);
      blockAlign = le16(f.data() + 12);
      bits = le16(f.data() + 14);
      // WAVE_FORMAT_EXTENSIBLE keeps the real encoding in the first two bytes of its GUID.
      if (tag == 0xFFFE && f.size() >= 26) tag = le16(f.data() + 24);
      haveFmt = true;
    } else if (std::memcmp(ch.data(), "fact", 4) == 0) {
      std::vector<uint8_t> f = src.read(body, 4);
      if (f.size() == 4) factFrames = le32(f.data());
    } else if (std::memcmp(ch.data(), "data", 4) == 0) {
      if (!haveFmt) {
        error = "damaged WAV file: sound data comes before its format chunk";
        return false;
      }
      // The block size is the divisor for the frame count below, so zero has to be turned away
      // here.
      if (!plausible(rate, channels) || blockAlign == 0) {
        error = "damaged WAV file: " + std::to_string(channels) + " channels at " + std::to_string(rate) +
                " Hz, block size " + std::to_string(blockAlign);
        return false;
      }
      // A writer that never came back to fill in the size (or a cut file) leaves more than
      // is there: count what is there, in whole frames, as the decoder does.
      const uint64_t avail = src.size > body ? src.size - body : 0;
      // For example, a claimed size of 0xFFFFFFFF with the body at byte 44 of a 1044-byte file
      // gives 1000 bytes, or 250 frames at block size 4.
      const uint64_t dataSize = std::min<uint64_t>(size, avail);
      switch (tag) {
        case 1:  // integer PCM
          if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
            error = "unsupported WAV file: " + std::to_string(bits) + "-bit integer samples";
            return false;
          }
          info.codec = "pcm";
          info.frames = static_cast<int64_t>(dataSize / blockAlign);
          break;
        case 3:  // IEEE float
          if (bits != 32 && bits != 64) {
            error = "unsupported WAV file: " + std::to_string(bits) + "-bit float samples";
            return false;
          }
          info.codec = "float";
          info.frames = static_cast<int64_t>(dataSize / blockAlign);
          break;
        case 6:
        case 7:
          info.codec = tag == 6 ? "alaw" : "mulaw";
          info.frames = static_cast<int64_t>(dataSize / blockAlign);
          break;
        case 2:
        case 0x11:
          // An ADPCM block packs many frames, so dividing by the block size would count blocks.
          // The fact chunk supplies the length instead.
          if (factFrames < 0) {
            error = "unsupported WAV file: ADPCM without a fact chunk giving its length";
            return false;
          }
          info.codec = "adpcm";
          info.frames = factFrames;
          break;
        default: {
          char hex[8];
          // A 16-bit tag prints as six characters plus the terminator, which fits the eight bytes.
          std::snprintf(hex, sizeof hex, "0x%04x", tag);
          error = std::string("unsupported WAV encoding (format tag ") + hex + ")";
          return false;
        }
      }
      info.frequency = static_cast<int>(rate);
      info.channels = channels;
      // Also catches data shorter than one block: 3 bytes at block size 4 divide down to 0 frames.
      if (info.frames <= 0) {
        error = "WAV file holds no sound (0 frames)";
        return false;
      }
      return true;
    }
    // The sum is 64-bit, so a huge size ends the loop instead of wrapping. A 5-byte chunk at 36
    // has its body at 44 and ends at 49, so the next one starts at 50.
    pos = body + size + (size & 1);  // chunks are padded to an even size
  }
  error = haveFmt ? "damaged WAV file: no data chunk" : "damaged WAV file: no format chunk";
  return false;
}

// ---------------------------------------------------------------------------- OGG

struct OggPage {
  uint8_t headerType = 0;
  // Negative when no packet ends on this page, so it carries no position.
  int64_t granule = 0;
  uint32_t serial = 0;
  size_t headerSize = 0;  // 27 + segment count
  size_t bodySize = 0;
  size_t firstPacketSize = 0;  // bytes of the first packet that lie on this page
};

/// Parses the page at `p` (with `avail` bytes readable there); false if it is cut short.
bool parsePage(const uint8_t* p, size_t avail, OggPage& page) {
  // The length test comes first because the segment count is read from byte 26. Byte 4 is the
  // format version, and only 0 is accepted.
  if (avail < 27 || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return false;
  const size_t nseg = p[26];
  if (avail < 27 + nseg) return false;
  page.headerType = p[5];
  page.granule = le64(p + 6);
  page.serial = le32(p + 14);
  page.headerSize = 27 + nseg;
  page.bodySize = 0;
  page.firstPacketSize = 0;
  bool firstDone = false;
  for (size_t i = 0; i < nseg; ++i) {
    // A packet's size is spread over segment values, and one below 255 closes it. Values 255, 255,
    // 10, 30 give a first packet of 520 bytes and a body of 550.
    page.bodySize += p[27 + i];
    if (!firstDone) {
      page.firstPacketSize += p[27 + i];
      if (p[27 + i] < 255) firstDone = true;
    }
  }
  // The page is already filled in at this point, even when its body is cut short, so callers must
  // test the result before using it.
  return avail >= page.headerSize + page.bodySize;
}

// Takes the running value, so a checksum can be fed in pieces, as pageCrcOk does around the
// checksum field.
uint32_t crcUpdate(uint32_t crc, const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ kCrcTable[((crc >> 24) & 0xFF) ^ data[i]];
  return crc;
}

// The checksum is taken with its own four bytes read as zero.
bool pageCrcOk(const uint8_t* p, const OggPage& page) {
  static constexpr uint8_t kZero[4] = {0, 0, 0, 0};
  uint32_t crc = crcUpdate(0, p, 22);
  crc = crcUpdate(crc, kZero, 4);
  crc = crcUpdate(crc, p + 26, page.headerSize + page.bodySize - 26);
  return crc == le32(p + 22);
}

bool readOgg(const ByteSource& src, AudioFileInfo& info, std::string& error) {
  // The first page only: its fixed header, then its segment table, then its body.
  std::vector<uint8_t> head = src.read(0, 27);
  // Each read learns how long the next must be. With one 30-byte packet the reads are 27, 28 and
  // then 58 bytes.
  if (head.size() == 27) head = src.read(0, 27 + static_cast<size_t>(head[26]));
  if (head.size() > 27) {
    size_t body = 0;
    for (size_t i = 27; i < head.size(); ++i) body += head[i];
    head = src.read(0, head.size() + body);
  }
  OggPage first;
  if (!parsePage(head.data(), head.size(), first)) {
    error = "damaged OGG file: the first page is cut short";
    return false;
  }
  if (!pageCrcOk(head.data(), first)) {
    error = "damaged OGG file: the first page's checksum does not match";
    return false;
  }
  if (!(first.headerType & 0x02)) {
    error = "damaged OGG file: the first page does not begin a stream";
    return false;
  }
  // Points into `head`, which must not be resized or reassigned while the packet is being read.
  const uint8_t* pkt = head.data() + first.headerSize;
  const size_t n = first.firstPacketSize;
  int64_t preSkip = 0;
  if (n >= 30 && pkt[0] == 0x01 && std::memcmp(pkt + 1, "vorbis", 6) == 0) {
    info.codec = "vorbis";
    info.channels = pkt[11];
    // A rate too large for int turns negative here, and casting it back to unsigned below restores
    // it, so plausible() rejects it.
    info.frequency = static_cast<int>(le32(pkt + 12));
  } else if (n >= 19 && std::memcmp(pkt, "OpusHead", 8) == 0) {
    info.codec = "opus";
    info.channels = pkt[9];
    preSkip = le16(pkt + 10);
    info.frequency = 48000;  // Opus granules always count 48 kHz frames
  } else {
    error = "unsupported OGG file: the stream is neither Vorbis nor Opus";
    return false;
  }
  if (!plausible(static_cast<uint32_t>(info.frequency), static_cast<uint32_t>(info.channels))) {
    error = "damaged OGG file: " + std::to_string(info.channels) + " channels at " + std::to_string(info.frequency) + " Hz";
    return false;
  }

  // The last whole page of this stream with a granule position, searched back from the end
  // in growing windows (a page never reaches past the end, so every page that starts in the
  // window lies wholly inside it).
  int64_t granule = -1;
  // Grows fourfold when nothing is found: 8 KiB, 32 KiB, 128 KiB, up to the whole file. A page has
  // at most 27 + 255 + 255 * 255 = 65307 bytes, so a stream's final page at the end of the file
  // fits by the third try.
  uint64_t window = std::min<uint64_t>(src.size, 8 * 1024);
  for (;;) {
    const uint64_t start = src.size - window;
    std::vector<uint8_t> tail = src.read(start, static_cast<size_t>(window));
    // Starts at the last offset that leaves room for a 27-byte header: for a 100-byte tail, i
    // begins at 73. A shorter tail skips the loop.
    for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
      if (tail[i] != 'O' || std::memcmp(tail.data() + i, "OggS", 4) != 0) continue;
      OggPage page;
      if (!parsePage(tail.data() + i, tail.size() - i, page)) continue;
      // "OggS" can turn up by chance inside packet data, and other streams may share the file. The
      // serial and checksum rule both out.
      if (page.serial != first.serial || page.granule < 0 || !pageCrcOk(tail.data() + i, page)) continue;
      granule = page.granule;
      break;
    }
    if (granule >= 0 || window >= src.size) break;
    window = std::min<uint64_t>(src.size, window * 4);
  }
  // Covers a search that found nothing, since -1 is below any pre-skip, and a stream with no
  // frames left after it. An Opus granule of 48312 with pre-skip 312 yields 48000 frames, one
  // second.
  if (granule <= preSkip) {
    error = "damaged OGG file: no whole page of sound (cut short?)";
    return false;
  }
  info.frames = granule - preSkip;
  return true;
}

}  // namespace

// Sums the bytes as given, so for a whole page the caller must zero the checksum field first.
uint32_t oggCrc(const uint8_t* data, size_t size) { return crcUpdate(0, data, size); }

bool readAudioHeader(const ByteSource& src, AudioFileInfo& info, std::string& error) {
  // Clears results from an earlier call, so fields set by another file cannot leak into this one.
  info = {};
  if (src.size == 0) {
    error = "the file is empty";
    return false;
  }
  std::vector<uint8_t> magic = src.read(0, 4);
  if (magic.size() == 4 && std::memcmp(magic.data(), "RIFF", 4) == 0) return readWav(src, info, error);
  if (magic.size() == 4 && std::memcmp(magic.data(), "OggS", 4) == 0) return readOgg(src, info, error);
  error = "not a sound file: neither WAV (\"RIFF\") nor OGG (\"OggS\") data";
  return false;
}

}  // namespace engine::audio_detail
