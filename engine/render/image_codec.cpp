/*
 * Packs premultiplied pixels into a compact byte string and unpacks them again. Both directions
 * walk the pixels in order and keep the same state: the previous pixel, starting as opaque black,
 * and a table of 64 recent colours, starting as zeros. The bytes hold none of that state, so
 * encoder and decoder must update it at exactly the same points, or later pixels decode wrongly.
 * The decoder checks lengths and counts as it goes and sets the size only on success.
 */
#include "engine/render/image_codec.hpp"

#include <array>
#include <cstring>

namespace engine {

namespace {

constexpr char kMagic[4] = {'D', 'H', 'I', 'M'};
constexpr uint8_t kVersion = 1;
constexpr char kEnd[8] = {'D', 'H', 'E', 'N', 'D', '!', '!', '\n'};
// Magic, version, width and height: 13 bytes, with width at offset 5 and height at 9.
constexpr size_t kHeader = 4 + 1 + 4 + 4;
constexpr int kMaxSide = 16384;

// Codes: 00iiiiii index | 01rrggbb small difference | 10gggggg + rrrrbbbb difference
// against green | 11nnnnnn run of 1..62 | 0xFE rgb | 0xFF argb.
constexpr uint8_t kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xC0, kRgb = 0xFE, kArgb = 0xFF;

// Table position of a colour. Both directions depend on it, so changing the weights makes existing
// entries decode wrongly unless kVersion changes too. Opaque black gives 255 * 11 = 2805, slot 53.
inline unsigned slot(uint32_t p) {
  return (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 5 + (p & 0xFF) * 7 + (p >> 24) * 11) % 64;
}

void putU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

uint32_t getU32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

}  // namespace

std::string encodeCacheImage(int w, int h, const std::vector<uint32_t>& px) {
  std::string out;
  out.reserve(kHeader + px.size() + px.size() / 2 + sizeof kEnd);
  out.append(kMagic, 4);
  out.push_back(char(kVersion));
  putU32(out, uint32_t(w));
  putU32(out, uint32_t(h));
  std::array<uint32_t, 64> seen{};
  uint32_t prev = 0xFF000000u;
  int run = 0;
  const size_t n = size_t(w) * size_t(h);
  for (size_t i = 0; i < n; ++i) {
    uint32_t p = px[i];
    if (p == prev) {
      // A run stops at 62 because 63 would be written as 0xFE, which is kRgb. The last pixel must
      // also close the run, as no differing pixel follows to do it.
      if (++run == 62 || i + 1 == n) {
        out.push_back(char(kRun | (run - 1)));
        run = 0;
      }
      continue;
    }
    if (run > 0) {
      out.push_back(char(kRun | (run - 1)));
      run = 0;
    }
    unsigned s = slot(p);
    if (seen[s] == p) {
      out.push_back(char(kIndex | s));
    } else {
      seen[s] = p;
      // The difference codes and kRgb carry no alpha; the decoder keeps the previous pixel's, so
      // they fit only when it is unchanged.
      if ((p >> 24) == (prev >> 24)) {
        // Differences wrap modulo 256: from 255 to 0 is -255, which becomes +1 and still fits a
        // short code. The decoder's narrowing to a byte wraps it back.
        int8_t dr = int8_t(uint8_t(p >> 16) - uint8_t(prev >> 16));
        int8_t dg = int8_t(uint8_t(p >> 8) - uint8_t(prev >> 8));
        int8_t db = int8_t(uint8_t(p) - uint8_t(prev));
        int8_t drg = int8_t(dr - dg), dbg = int8_t(db - dg);
        // Each difference is stored plus 2 in two bits: red +1, green 0, blue -2 gives 0x78.
        if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
          out.push_back(char(kDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
        } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7) {
          // Red and blue are stored relative to green's change: +12, +10, +9 gives 0xAA, then
          // 0xA7.
          out.push_back(char(kLuma | (dg + 32)));
          out.push_back(char((drg + 8) << 4 | (dbg + 8)));
        } else {
          out.push_back(char(kRgb));
          out.push_back(char(p >> 16));
          out.push_back(char(p >> 8));
          out.push_back(char(p));
        }
      } else {
        out.push_back(char(kArgb));
        out.push_back(char(p >> 24));
        out.push_back(char(p >> 16));
        out.push_back(char(p >> 8));
        out.push_back(char(p));
      }
    }
    prev = p;
  }
  out.append(kEnd, sizeof kEnd);
  return out;
}

bool decodeCacheImage(const std::string& data, int& w, int& h, std::vector<uint32_t>& px, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  const size_t size = data.size();
  // The length test comes first, so the header and end marker reads below stay inside the data.
  if (size < kHeader + sizeof kEnd || std::memcmp(d, kMagic, 4) != 0) return fail("not a cache image");
  if (d[4] != kVersion) return fail("cache image of another version");
  uint32_t uw = getU32(d + 5), uh = getU32(d + 9);
  if (uw == 0 || uh == 0 || uw > kMaxSide || uh > kMaxSide) return fail("bad size in the cache image");
  if (std::memcmp(d + size - sizeof kEnd, kEnd, sizeof kEnd) != 0) return fail("cache image is cut short");
  const size_t n = size_t(uw) * size_t(uh);
  // From here on a failure leaves px resized and perhaps partly filled, while w and h stay
  // untouched.
  px.resize(n);
  std::array<uint32_t, 64> seen{};
  uint32_t p = 0xFF000000u;
  size_t at = kHeader;
  const size_t stop = size - sizeof kEnd;
  size_t i = 0;
  while (i < n) {
    if (at >= stop) return fail("cache image is cut short");
    uint8_t b = d[at++];
    // Tested before the two-bit codes, since 0xFE and 0xFF also start with the run bits 11.
    if (b == kRgb || b == kArgb) {
      size_t need = b == kRgb ? 3 : 4;
      if (at + need > stop) return fail("cache image is cut short");
      uint32_t a = b == kArgb ? d[at++] : (p >> 24);
      p = a << 24 | uint32_t(d[at]) << 16 | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]);
      at += 3;
    } else if ((b & 0xC0) == kIndex) {
      p = seen[b & 0x3F];
    } else if ((b & 0xC0) == kDiff) {
      uint8_t r = uint8_t((p >> 16) + ((b >> 4) & 3) - 2);
      uint8_t g = uint8_t((p >> 8) + ((b >> 2) & 3) - 2);
      uint8_t bl = uint8_t(p + (b & 3) - 2);
      p = (p & 0xFF000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | bl;
    } else if ((b & 0xC0) == kLuma) {
      if (at >= stop) return fail("cache image is cut short");
      int dg = int(b & 0x3F) - 32;
      uint8_t b2 = d[at++];
      int dr = dg + int(b2 >> 4) - 8, db = dg + int(b2 & 15) - 8;
      uint8_t r = uint8_t(int(p >> 16 & 0xFF) + dr), g = uint8_t(int(p >> 8 & 0xFF) + dg), bl = uint8_t(int(p & 0xFF) + db);
      p = (p & 0xFF000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | bl;
    } else {  // run
      size_t count = size_t(b & 0x3F) + 1;
      if (i + count > n) return fail("cache image holds more pixels than its size");
      for (size_t k = 0; k < count; ++k) px[i++] = p;
      // Runs skip the table update below, just as the encoder leaves `seen` alone for repeated
      // pixels.
      continue;
    }
    seen[slot(p)] = p;
    px[i++] = p;
  }
  if (at != stop) return fail("cache image holds more data than its size");
  w = int(uw);
  h = int(uh);
  return true;
}

}  // namespace engine
