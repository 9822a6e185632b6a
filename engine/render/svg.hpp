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

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

/// One counter of SvgStats: pictures are rasterized on several threads at once, so each
/// step is atomic; it reads and is set like an int.
class SvgCounter {
 public:
  SvgCounter() = default;
  SvgCounter(int v) : n_(v) {}  // NOLINT: reads like the int it counts
  SvgCounter(const SvgCounter& o) : n_(o.n_.load()) {}
  SvgCounter& operator=(const SvgCounter& o) {
    n_.store(o.n_.load());
    return *this;
  }
  SvgCounter& operator=(int v) {
    n_.store(v);
    return *this;
  }
  operator int() const { return n_.load(); }  // NOLINT
  SvgCounter& operator++() {
    n_.fetch_add(1);
    return *this;
  }
  SvgCounter& operator--() {
    n_.fetch_sub(1);
    return *this;
  }

 private:
  std::atomic<int> n_{0};
};

/// Counters for tests and benchmarks.
struct SvgStats {
  SvgCounter rasterized;     ///< SVGs parsed and rendered by librsvg
  SvgCounter cacheHits;      ///< results taken from the disk cache
  SvgCounter cacheWrites;    ///< entries written
  SvgCounter cacheRejected;  ///< entries found broken and replaced
  SvgCounter reloads;        ///< pixels of a loaded picture made again from the cache (not hits)
  SvgCounter neededEarly;    ///< background pictures asked for before a worker had finished them
  SvgCounter parsedHeld;     ///< parsed documents alive now (waiting for or in a worker)
};
SvgStats& svgStats();

/// The pixels of a picture being rasterized in the background (see rasterizeSvgSoon).
class SvgPending {
 public:
  struct Job;
  explicit SvgPending(std::shared_ptr<Job> job);
  ~SvgPending();
  SvgPending(const SvgPending&) = delete;
  SvgPending& operator=(const SvgPending&) = delete;
  /// The premultiplied pixels, once: waits for the worker rendering them, or renders them
  /// on this thread when no worker has started yet (what is needed now does not queue
  /// behind what is not). Empty when rendering failed (logged).
  std::vector<uint32_t> take();
  /// True when the pixels are ready (or were taken).
  bool done() const;

 private:
  std::shared_ptr<Job> job_;
};

/// What rasterizing one SVG gave.
struct SvgRaster {
  std::shared_ptr<Texture2D> texture;  ///< null on failure
  std::string error;                   ///< names the file and the reason
  bool fromCache = false;
  /// Set by rasterizeSvgSoon when the pixels are still coming: `texture` then has the right
  /// size but not yet the pixels.
  std::shared_ptr<SvgPending> pending;
};

/// Rasterizes SVG text at `scale`; `what` names the file in errors. With `useCache`, the disk
/// cache is read first and filled after.
SvgRaster rasterizeSvg(const std::string& svgText, float scale, const std::string& what, bool useCache = true);

/// Like rasterizeSvg with the disk cache, but on a cache miss only parses the SVG here (so
/// errors and the size are known at once) and leaves the rendering to a worker thread:
/// `pending` hands the pixels over when they are needed. The pictures of a start with an
/// empty cache so render on the other cores, and a picture asked for first is rendered
/// first. With no workers (setSvgWorkers) it is rasterizeSvg.
SvgRaster rasterizeSvgSoon(const std::string& svgText, float scale, const std::string& what);
/// Worker threads for rasterizeSvgSoon: 0 (the default) renders at once on the loading
/// thread; -1 means one fewer than the cores, at least one. Lowering the number stops the
/// workers (each finishes the picture in hand); what was queued is rendered when needed.
/// The app turns the workers on for its run and off before it ends, so that no picture is
/// being written while the process tears down.
void setSvgWorkers(int n);
/// Pictures of rasterizeSvgSoon still queued or being made (0 once a first start's pictures
/// are all made: then nothing needs hurrying).
int svgPicturesWaiting();
/// Puts the picture of `texture`, if a worker has not started it, before the others: a
/// camera asks so for everything it is about to draw, so that the workers make the shown
/// room's pictures side by side first. Does nothing for any other texture.
void hurrySvgPixels(const Texture* texture);
int svgWorkers();
/// Bytes of pixels the workers may have in hand at once: a worker waits before starting a
/// picture that would go over it (one bigger than it still goes, alone). It bounds the
/// memory of a first start, when every core renders big art at once. 0: no bound. A picture
/// needed at once is rendered by the thread that needs it, whatever the workers hold.
constexpr size_t kDefaultSvgPixelBudget = size_t(32) << 20;
void setSvgPixelBudget(size_t bytes);
size_t svgPixelBudget();
/// The most bytes of pixels the workers have had in hand at once (`reset`: start again).
size_t svgPixelBytesInFlightPeak(bool reset = false);
/// Renders every queued picture and waits until the workers are idle.
void finishSvgBackground();

/// The size an SVG's root element declares, read without parsing the file: "width" and
/// "height" as plain numbers (or in px), as the art tools write them. False for anything
/// else (other units, percentages, no size, a file that does not end with its closing tag);
/// such a file is parsed at once when loaded, so that its errors show at once.
bool svgDeclaredSize(const std::string& svgText, double& width, double& height);

/// Lower-case hex SHA-256 of some bytes.
std::string sha256Hex(const std::string& bytes);

}  // namespace engine
