// The SVG cache's image format: lossless on every kind of content, and refusing damaged
// entries instead of showing garbage.
#include <gtest/gtest.h>

#include <random>

#include "engine/render/image.hpp"
#include "engine/render/image_codec.hpp"

namespace engine {
namespace {

// Checks that encodeCacheImage and decodeCacheImage give back exactly the same pixels, and that
// damaged bytes are refused with an error. The function here builds the test pictures, row by row
// in premultiplied ARGB, from a kind number: 0 clear, 1 flat tiles, 2 gradients, otherwise noise.
// The noise is seeded with the kind, so a failure repeats on the next run.
std::vector<uint32_t> picture(int w, int h, int kind) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  std::mt19937 rng{static_cast<uint32_t>(kind)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t& p = px[size_t(y) * w + x];
      switch (kind) {
        case 0: p = 0; break;                                                      // all clear
        // Tiles of 7 x 5 pixels alternate: (0, 0) gives 0 and the half-transparent colour, (7, 0)
        // gives 1 and opaque red.
        case 1: p = (x / 7 + y / 5) % 2 ? 0xFFFF0000u : 0x80400000u; break;        // flat areas
        case 2: p = premultiply(packArgb(uint8_t(255 - y), uint8_t(x), uint8_t(y), uint8_t(x ^ y))); break;  // gradients
        default: p = premultiply(uint32_t(rng())); break;                          // noise
      }
    }
  return px;
}

TEST(CacheImageCodec, RoundTripsEveryKindOfPicture) {
  struct Size {
    int w, h;
  } sizes[] = {{1, 1}, {3, 200}, {64, 64}, {255, 3}};
  for (auto sz : sizes) {
    for (int kind = 0; kind < 4; ++kind) {
      auto px = picture(sz.w, sz.h, kind);
      std::string bytes = encodeCacheImage(sz.w, sz.h, px);
      int w = 0, h = 0;
      std::vector<uint32_t> back;
      std::string err;
      ASSERT_TRUE(decodeCacheImage(bytes, w, h, back, &err)) << err << " kind " << kind;
      EXPECT_EQ(w, sz.w);
      EXPECT_EQ(h, sz.h);
      ASSERT_EQ(back, px) << "kind " << kind << " " << sz.w << "x" << sz.h;
      if (kind == 1 && sz.w >= 64) {
        // px.size() counts pixels, not bytes, so this asks for under one byte per pixel, a quarter
        // of the raw size.
        EXPECT_LT(bytes.size(), px.size());  // flat art packs well
      }
    }
  }
}

TEST(CacheImageCodec, RefusesDamagedEntries) {
  auto px = picture(32, 32, 2);
  std::string good = encodeCacheImage(32, 32, px);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"other magic", "PNG!" + good.substr(4)},
      {"cut short", good.substr(0, good.size() / 2)},
      {"no end marker", good.substr(0, good.size() - 1) + "x"},
      {"larger size in header", [&] {
         std::string s = good;
         // Byte 5 is part of the width. 33 x 32 needs 1056 pixels, but only 1024 were encoded.
         s[5] = char(33);
         return s;
       }()},
      {"smaller size in header", [&] {
         std::string s = good;
         // Now the data holds more pixels than the 16 x 32 = 512 announced, which must fail too
         // instead of being cut off.
         s[5] = char(16);
         return s;
       }()},
      {"zero width", [&] {
         std::string s = good;
         s[5] = 0;
         return s;
       }()},
  };
  for (const auto& c : cases) {
    // 7 matches none of the widths in the headers, so a write to w would show.
    int w = 7, h = 7;
    std::vector<uint32_t> out;
    std::string err;
    EXPECT_FALSE(decodeCacheImage(c.bytes, w, h, out, &err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
    EXPECT_EQ(w, 7) << c.what;  // outputs untouched on failure
  }
}

}  // namespace
}  // namespace engine
