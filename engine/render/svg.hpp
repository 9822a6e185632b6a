#pragma once
// Vector art: SVG files rasterized by librsvg at the scale the screen needs, with a disk
// cache of the results.
//
// Scale. 1 means the SVG's own pixel size, which is its size in design pixels (1920 x 1080
// screen). The display sets the scale from its design scale when it opens (rounded to a
// quarter, so that a window dragged a little wider does not make a new cache entry):
// 1 at 1080p, 2 at 2160p, 0.75 at 810p.
//
// Disk cache. One entry per (content hash, scale): "<sha256 of the file>_<scale x 1000>.dhimg"
// in the cache folder, premultiplied pixels in the engine's own lossless format (see
// image_codec.hpp: it reads back several times faster than a PNG, which matters for a start
// with hundreds of sprites). The key is the file's content, not its name or date,
// so edited art is rasterized again and renamed art is not. Entries are written to a
// temporary name and renamed into place, so a crash never leaves a half-written entry under
// a real name; an entry that does not decode is rasterized again and replaced. The folder is
// set with setSvgCacheFolder(); by default it is "<persistent data folder>/cache/svg".

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace engine {

void setSvgRasterScale(float scale);
float svgRasterScale();
/// Rounds to a multiple of 0.25 within [0.25, 4].
float quantizeRasterScale(float scale);

/// Where rasterized SVGs are kept; an empty path turns the disk cache off.
void setSvgCacheFolder(const std::string& folder);
/// The folder in use (the default when none was set); empty when the cache is off or no
/// folder is known.
std::string svgCacheFolder();

/// Counters for tests and benchmarks.
struct SvgStats {
  int rasterized = 0;     ///< SVGs parsed and rendered by librsvg
  int cacheHits = 0;      ///< results taken from the disk cache
  int cacheWrites = 0;    ///< entries written
  int cacheRejected = 0;  ///< entries found broken and replaced
  int reloads = 0;        ///< pixels of a loaded picture made again from the cache (not hits)
};
SvgStats& svgStats();

/// What rasterizing one SVG gave.
struct SvgRaster {
  std::shared_ptr<Texture2D> texture;  ///< null on failure
  std::string error;                   ///< names the file and the reason
  bool fromCache = false;
};

/// Rasterizes SVG text at `scale`; `what` names the file in errors. With `useCache`, the disk
/// cache is read first and filled after.
SvgRaster rasterizeSvg(const std::string& svgText, float scale, const std::string& what, bool useCache = true);

/// Lower-case hex SHA-256 of some bytes.
std::string sha256Hex(const std::string& bytes);

}  // namespace engine
