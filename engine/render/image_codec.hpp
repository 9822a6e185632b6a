#pragma once
// The SVG cache's own image format: premultiplied ARGB pixels, losslessly packed with a
// small run / index / difference code (in the spirit of the "quite OK" image formats), so
// that a cache entry decodes many times faster than a PNG would (flat vector art packs
// well, gradients still pack) and needs no alpha conversion on the way in.
//
// Layout: "DHIM" magic, version byte, width and height (u32 little-endian), then the code,
// then the end marker "DHEND!!\n". A decoder that meets anything unexpected (short data,
// a size that does not match, a missing end marker) refuses the whole entry.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Packs w x h premultiplied ARGB words (top row first).
std::string encodeCacheImage(int width, int height, const std::vector<uint32_t>& pixels);
/// Unpacks; false (and `error` set) for anything but a complete, well-formed entry.
bool decodeCacheImage(const std::string& data, int& width, int& height, std::vector<uint32_t>& pixels, std::string* error = nullptr);

}  // namespace engine
