#include "engine/render/svg.hpp"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/image_codec.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// GLib messages end with a newline; ours continue after them.
std::string messageOf(GError* err) {
  std::string m = err && err->message ? err->message : "unknown error";
  while (!m.empty() && (m.back() == '\n' || m.back() == ' ' || m.back() == '.')) m.pop_back();
  return m;
}

float gScale = 1.f;
std::optional<std::string> gFolder;  // unset: the default under the data folder
SvgStats gStats;
constexpr double kMaxSvgSide = 8192;

std::string cacheName(const std::string& hash, float scale) {
  return hash + "_" + std::to_string(static_cast<long>(std::lround(scale * 1000))) + ".dhimg";
}

std::shared_ptr<Texture2D> readCache(const fs::path& file, const std::string& what) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string err;
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  if (!decodeCacheImage(ss.str(), w, h, px, &err)) {
    log::warn("svg cache: entry for {} is unreadable ({}); rasterizing again", what, err);
    ++gStats.cacheRejected;
    in.close();
    std::error_code ec;
    fs::remove(file, ec);
    return nullptr;
  }
  return Texture2D::fromPremultiplied(w, h, std::move(px));
}

bool writeCache(const fs::path& folder, const fs::path& file, int w, int h, const std::vector<uint32_t>& px, const std::string& what) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    log::warn("svg cache: cannot make folder \"{}\": {}", folder.string(), ec.message());
    return false;
  }
  static std::atomic<unsigned> counter{0};
  fs::path tmp = file;
  tmp += ".tmp" + std::to_string(counter++);
  std::string bytes = encodeCacheImage(w, h, px);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
      log::warn("svg cache: cannot write the entry for {} in \"{}\"", what, folder.string());
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    log::warn("svg cache: cannot move the entry for {} into place: {}", what, ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  ++gStats.cacheWrites;
  return true;
}

// A parsed SVG and the pixel size it rasterizes to.
struct ParsedSvg {
  RsvgHandle* handle = nullptr;
  double width = 0, height = 0;  // its own size
  int pixelW = 0, pixelH = 0;    // at the scale asked for
  ParsedSvg() = default;
  ParsedSvg(const ParsedSvg&) = delete;
  ParsedSvg& operator=(const ParsedSvg&) = delete;
  ~ParsedSvg() { drop(); }
  void drop() {
    if (!handle) return;
    g_object_unref(handle);
    handle = nullptr;
    --gStats.parsedHeld;
  }
};

// A number attribute of a start tag, `name="12.5"` or `name='12.5px'`: false when it is
// missing or anything but a plain positive number in pixels.
bool pixelAttribute(std::string_view tag, std::string_view name, double& out) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: "stroke-width" is not "width".
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return false;
    const char quote = tag[i++];
    const size_t close = tag.find(quote, i);
    if (close == std::string_view::npos) return false;
    std::string value(tag.substr(i, close - i));
    if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
    if (value.empty() || !(std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '.')) return false;
    char* end = nullptr;
    out = std::strtod(value.c_str(), &end);
    return end == value.c_str() + value.size() && out > 0 && std::isfinite(out);
  }
  return false;
}

}  // namespace

bool svgDeclaredSize(const std::string& text, double& width, double& height) {
  // A file cut short is the usual way art breaks: it must end with its closing tag.
  size_t last = text.find_last_not_of(" \t\r\n");
  if (last == std::string::npos || last + 1 < 6 || text.compare(last + 1 - 6, 6, "</svg>") != 0) return false;
  size_t open = text.find("<svg");
  if (open == std::string::npos || open + 4 >= text.size() || !std::isspace(static_cast<unsigned char>(text[open + 4])))
    return false;
  size_t close = text.find('>', open);
  if (close == std::string::npos) return false;
  std::string_view tag(text.data() + open + 4, close - open - 4);
  return pixelAttribute(tag, "width", width) && pixelAttribute(tag, "height", height);
}

namespace {

// The pixel size of a picture of its own size w x h at `scale`, into `out`.
bool sizeAt(double w, double hgt, float scale, const std::string& what, ParsedSvg& out, std::string& error) {
  double pw = std::ceil(w * scale - 1e-6), ph = std::ceil(hgt * scale - 1e-6);
  if (pw > kMaxSvgSide || ph > kMaxSvgSide || pw < 1 || ph < 1) {
    error = what + ": rasterized size " + std::to_string(long(pw)) + "x" + std::to_string(long(ph)) + " is outside 1.." +
            std::to_string(long(kMaxSvgSide)) + " pixels";
    return false;
  }
  out.width = w;
  out.height = hgt;
  out.pixelW = int(pw);
  out.pixelH = int(ph);
  return true;
}

bool parseSvg(const std::string& text, float scale, const std::string& what, ParsedSvg& out, std::string& error) {
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &err);
  if (!h) {
    error = what + ": not a readable SVG: " + messageOf(err);
    if (err) g_error_free(err);
    return false;
  }
  out.handle = h;
  ++gStats.parsedHeld;
  gdouble w = 0, hgt = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt)) {
    // No absolute width/height: fall back to the view box.
    gboolean hasW, hasH, hasVb;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
    if (hasVb) {
      w = vb.width;
      hgt = vb.height;
    }
  }
  if (!(w > 0 && hgt > 0)) {
    error = what + ": the SVG has no size (give it width and height, or a viewBox)";
    return false;
  }
  return sizeAt(w, hgt, scale, what, out, error);
}

// Renders a parsed SVG: premultiplied pixels of its pixel size, or false with `error` set.
bool renderParsed(const ParsedSvg& svg, float scale, const std::string& what, std::vector<uint32_t>& px, std::string& error) {
  const int iw = svg.pixelW, ih = svg.pixelH;
  GError* err = nullptr;
  // cairo's ARGB32 is premultiplied native-endian 0xAARRGGBB, our texture format as it is, and
  // its rows are whole words: cairo draws straight into the pixels we keep, so a picture never
  // costs twice its size while it is copied out (eight workers on big art add up).
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, iw);
  const bool direct = stride == iw * 4;
  px.assign(static_cast<size_t>(iw) * static_cast<size_t>(ih), 0u);
  cairo_surface_t* surf = direct ? cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.data()), CAIRO_FORMAT_ARGB32, iw, ih, stride)
                                 : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
  cairo_t* cr = cairo_create(surf);
  RsvgRectangle vp{0, 0, svg.width * scale, svg.height * scale};
  gboolean ok = rsvg_handle_render_document(svg.handle, cr, &vp, &err);
  cairo_destroy(cr);
  cairo_surface_flush(surf);
  if (!ok || cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    error = what + ": librsvg could not render it: " + messageOf(err);
    if (err) g_error_free(err);
    cairo_surface_destroy(surf);
    std::vector<uint32_t>().swap(px);
    return false;
  }
  if (!direct) {
    const unsigned char* data = cairo_image_surface_get_data(surf);
    for (int row = 0; row < ih; ++row)
      std::memcpy(&px[static_cast<size_t>(row) * iw], data + static_cast<size_t>(row) * stride, static_cast<size_t>(iw) * 4);
  }
  cairo_surface_destroy(surf);
  ++gStats.rasterized;
  return true;
}

SvgRaster renderSvg(const std::string& text, float scale, const std::string& what) {
  SvgRaster out;
  ParsedSvg svg;
  if (!parseSvg(text, scale, what, svg, out.error)) return out;
  std::vector<uint32_t> px;
  if (!renderParsed(svg, scale, what, px, out.error)) return out;
  out.texture = Texture2D::fromPremultiplied(svg.pixelW, svg.pixelH, std::move(px));
  return out;
}

// ---------------------------------------------------------------------------- background

// Which thread renders a picture: the first to claim it, a worker or the one that needs it.
enum class JobState { Queued, Running, Done };

}  // namespace

struct SvgPending::Job {
  ParsedSvg svg;      // parsed by whoever renders it when `text` is set
  std::string text;   // the SVG, when only its declared size was read at the load
  float scale = 1;
  std::string what;
  fs::path folder, file;  // empty: no disk cache
  std::mutex m;
  std::condition_variable cv;
  JobState state = JobState::Queued;
  std::vector<uint32_t> pixels;  // kept until taken when they could not go to the disk cache
  bool inCache = false;           // else they are read back from there
  bool counted = false;           // in svgPicturesWaiting() until rendered or dropped

  ~Job() { uncount(); }
  void count();
  void uncount();

  bool claim() {
    std::lock_guard<std::mutex> l(m);
    if (state != JobState::Queued) return false;
    state = JobState::Running;
    return true;
  }
  // Renders it on the calling thread (after claim()). A picture nobody is waiting for
  // (`keep` false) keeps no pixels once they are in the disk cache: a hidden room's art
  // costs no memory until it is shown.
  void run(bool keep);
};

namespace {

// Pictures being rendered, by cache entry, so that art used twice is rendered once.
std::mutex gInFlightMutex;
std::unordered_map<std::string, std::weak_ptr<SvgPending::Job>> gInFlight;
// The job of each texture whose pixels are still coming, so that a camera about to draw it can
// ask for it first. Entries go when the pixels are taken (or the job is found gone).
std::unordered_map<const Texture*, std::weak_ptr<SvgPending::Job>> gByTexture;
std::atomic<int> gWaiting{0};  // pictures queued or being made

}  // namespace

void SvgPending::Job::count() {
  counted = true;
  ++gWaiting;
}
void SvgPending::Job::uncount() {
  if (!counted) return;
  counted = false;
  --gWaiting;
}

void SvgPending::Job::run(bool keep) {
  std::vector<uint32_t> px;
  std::string err;
  bool cached = false;
  bool parsed = svg.handle != nullptr;
  if (!parsed) {
    ParsedSvg now;
    if (!parseSvg(text, scale, what, now, err)) {
    } else if (now.pixelW != svg.pixelW || now.pixelH != svg.pixelH) {
      err = what + ": its size is not the one its root element declares";
    } else {
      svg.handle = now.handle;  // held by the job now (still counted once)
      now.handle = nullptr;
      parsed = true;
    }
    std::string().swap(text);
  }
  const bool rendered = parsed && renderParsed(svg, scale, what, px, err);
  svg.drop();  // the parsed document is done with before the cache write needs its buffer
  if (rendered) {
    if (!file.empty()) cached = writeCache(folder, file, svg.pixelW, svg.pixelH, px, what);
  } else {
    log::error("{}; shown clear", err);
    px.clear();
  }
  if (!file.empty()) {
    std::lock_guard<std::mutex> l(gInFlightMutex);
    gInFlight.erase(file.string());
  }
  {
    std::lock_guard<std::mutex> l(m);
    inCache = cached;
    if (keep || !cached) pixels = std::move(px);
    state = JobState::Done;
  }
  uncount();
  cv.notify_all();
}

namespace {

// Worker threads that render queued pictures, oldest first.
class SvgWorkers {
 public:
  ~SvgWorkers() {
    {
      std::lock_guard<std::mutex> l(m_);
      stop_ = true;
      queue_.clear();
      urgent_.clear();
    }
    cv_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  int count() const {
    std::lock_guard<std::mutex> l(m_);
    return countLocked();
  }
  // Fewer workers than running: they all stop (after the picture each has in hand) and the
  // queue is dropped; its pictures stay queued in their jobs, so whoever needs one renders
  // it then. Workers start again, as many as wanted, with the next picture queued.
  void setCount(int n) {
    std::vector<std::thread> stopping;
    {
      std::lock_guard<std::mutex> l(m_);
      wanted_ = n;
      if (countLocked() >= int(threads_.size())) return;
      stop_ = true;
      queue_.clear();
      urgent_.clear();
      stopping.swap(threads_);
    }
    cv_.notify_all();
    for (std::thread& t : stopping) t.join();
    std::lock_guard<std::mutex> l(m_);
    stop_ = false;
  }
  // False when there are no workers: the caller renders it itself.
  bool push(std::shared_ptr<SvgPending::Job> job) {
    {
      std::lock_guard<std::mutex> l(m_);
      const int n = countLocked();
      if (n <= 0 || stop_) return false;
      while (int(threads_.size()) < n) threads_.emplace_back([this] { loop(); });
      queue_.push_back(std::move(job));
    }
    cv_.notify_one();
    return true;
  }
  // Puts a queued job before the rest (it stays in the queue too, where it is then skipped).
  void hurry(std::shared_ptr<SvgPending::Job> job) {
    {
      std::lock_guard<std::mutex> l(m_);
      if (countLocked() <= 0 || stop_ || threads_.empty()) return;
      urgent_.push_back(std::move(job));
    }
    cv_.notify_one();
  }
  // Renders what is still queued on this thread and waits for the workers' current ones.
  void finishAll() {
    for (;;) {
      std::shared_ptr<SvgPending::Job> job;
      {
        std::lock_guard<std::mutex> l(m_);
        if (!urgent_.empty()) {
          job = std::move(urgent_.front());
          urgent_.pop_front();
        } else if (queue_.empty()) {
          break;
        } else {
          job = std::move(queue_.front());
          queue_.pop_front();
        }
      }
      if (job->claim()) job->run(false);
    }
    std::unique_lock<std::mutex> l(m_);
    idle_.wait(l, [this] { return busy_ == 0 && queue_.empty() && urgent_.empty(); });
  }

 private:
  int countLocked() const {
    if (wanted_ >= 0) return wanted_;
    // Every core but the one drawing; at least one, so that a hidden room's pictures never
    // hold up the shown room's.
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 8);
  }
  void loop() {
    // Below the thread that draws: a first start must not make the shown room stutter.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    for (;;) {
      std::shared_ptr<SvgPending::Job> job;
      size_t bytes = 0;
      {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [this] { return stop_ || nextFitsLocked(); });
        if (stop_) return;
        std::deque<std::shared_ptr<SvgPending::Job>>& from = urgent_.empty() ? queue_ : urgent_;
        job = std::move(from.front());
        from.pop_front();
        bytes = pixelBytes(*job);
        inFlight_ += bytes;
        peak_ = std::max(peak_, inFlight_);
        ++busy_;
      }
      if (job->claim()) job->run(false);
      job.reset();
      {
        std::lock_guard<std::mutex> l(m_);
        --busy_;
        inFlight_ -= bytes;
      }
      // A picture waiting for room may start now.
      cv_.notify_all();
      idle_.notify_all();
    }
  }

  static size_t pixelBytes(const SvgPending::Job& job) { return size_t(job.svg.pixelW) * size_t(job.svg.pixelH) * 4; }
  // Whether a worker may take the next picture now. Jobs nobody holds any more (the load was
  // thrown away) are dropped on the way. The next one waits while the pictures in hand would
  // go over the budget with it, unless nothing is in hand: then even art bigger than the budget
  // goes, alone. Pictures behind a waiting one wait too, so that a big one is not passed for
  // ever by small ones and the order stays oldest first.
  bool nextFitsLocked() {
    for (auto* from : {&urgent_, &queue_}) {
      while (!from->empty() && from->front().use_count() == 1) from->pop_front();
      if (from->empty()) continue;
      if (budget_ == 0 || inFlight_ == 0) return true;
      return inFlight_ + pixelBytes(*from->front()) <= budget_;
    }
    return false;
  }

 public:
  void setBudget(size_t bytes) {
    {
      std::lock_guard<std::mutex> l(m_);
      budget_ = bytes;
    }
    cv_.notify_all();
  }
  size_t budget() const {
    std::lock_guard<std::mutex> l(m_);
    return budget_;
  }
  size_t peak(bool reset) {
    std::lock_guard<std::mutex> l(m_);
    size_t p = peak_;
    if (reset) peak_ = inFlight_;
    return p;
  }

 private:
  mutable std::mutex m_;
  std::condition_variable cv_, idle_;
  std::deque<std::shared_ptr<SvgPending::Job>> queue_;
  std::deque<std::shared_ptr<SvgPending::Job>> urgent_;  // asked for by a camera: first
  std::vector<std::thread> threads_;
  int wanted_ = 0;  // -1: from the number of cores
  int busy_ = 0;
  bool stop_ = false;
  size_t budget_ = kDefaultSvgPixelBudget;
  size_t inFlight_ = 0;  // bytes of the pictures the workers have in hand
  size_t peak_ = 0;
};

SvgWorkers& workers() {
  static SvgWorkers w;
  return w;
}

}  // namespace

namespace {
bool doneNow(SvgPending::Job& job) {
  std::lock_guard<std::mutex> l(job.m);
  return job.state == JobState::Done;
}
}  // namespace

SvgPending::SvgPending(std::shared_ptr<Job> job) : job_(std::move(job)) {}

SvgPending::~SvgPending() = default;

std::vector<uint32_t> SvgPending::take() {
  if (!job_) return {};
  std::shared_ptr<Job> job = std::move(job_);
  if (!doneNow(*job)) ++gStats.neededEarly;
  if (job->claim()) job->run(true);  // no worker has started it: needed now, so rendered here
  std::unique_lock<std::mutex> l(job->m);
  job->cv.wait(l, [&] { return job->state == JobState::Done; });
  if (!job->pixels.empty()) {
    // Art used twice shares one job: the last to take them may have them.
    if (job.use_count() > 1) return job->pixels;
    return std::move(job->pixels);
  }
  if (!job->inCache) return {};
  l.unlock();
  auto tex = readCache(job->file, job->what);
  if (!tex) return {};
  return std::move(tex->mutablePremultipliedPixels());
}

bool SvgPending::done() const {
  if (!job_) return true;
  std::lock_guard<std::mutex> l(job_->m);
  return job_->state == JobState::Done;
}

int svgPicturesWaiting() { return gWaiting.load(); }

void hurrySvgPixels(const Texture* texture) {
  std::shared_ptr<SvgPending::Job> job;
  {
    std::lock_guard<std::mutex> l(gInFlightMutex);
    auto it = gByTexture.find(texture);
    if (it == gByTexture.end()) return;
    job = it->second.lock();
    gByTexture.erase(it);  // asked once is enough
  }
  if (!job) return;
  {
    std::lock_guard<std::mutex> l(job->m);
    if (job->state != JobState::Queued) return;
  }
  workers().hurry(std::move(job));
}

void setSvgWorkers(int n) { workers().setCount(n); }
void setSvgPixelBudget(size_t bytes) { workers().setBudget(bytes); }
size_t svgPixelBudget() { return workers().budget(); }
size_t svgPixelBytesInFlightPeak(bool reset) { return workers().peak(reset); }
int svgWorkers() { return workers().count(); }
void finishSvgBackground() { workers().finishAll(); }

SvgRaster rasterizeSvgSoon(const std::string& text, float scale, const std::string& what) {
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1.f;
  if (workers().count() <= 0) return rasterizeSvg(text, scale, what);
  std::string folder = svgCacheFolder();
  auto job = std::make_shared<SvgPending::Job>();
  if (!folder.empty()) {
    job->folder = fs::path(folder);
    job->file = job->folder / cacheName(sha256Hex(text), scale);
    {
      std::lock_guard<std::mutex> l(gInFlightMutex);
      if (auto same = gInFlight[job->file.string()].lock()) {
        // The same art is on its way already: one more texture for its pixels.
        ++gStats.cacheHits;
        SvgRaster r;
        r.texture = std::make_shared<Texture2D>(same->svg.pixelW, same->svg.pixelH);
        r.pending = std::make_shared<SvgPending>(same);
        gByTexture[r.texture.get()] = same;
        return r;
      }
    }
    if (auto tex = readCache(job->file, what)) {
      ++gStats.cacheHits;
      SvgRaster r;
      r.texture = std::move(tex);
      r.fromCache = true;
      return r;
    }
  }
  SvgRaster r;
  // The size the file declares is all the load needs: the parsing goes to the worker too. A
  // file that does not declare it plainly (or is cut short) is parsed here, so that a broken
  // file is reported at once and the size is known.
  double declaredW = 0, declaredH = 0;
  if (svgDeclaredSize(text, declaredW, declaredH)) {
    if (!sizeAt(declaredW, declaredH, scale, what, job->svg, r.error)) return r;
    job->text = text;
  } else if (!parseSvg(text, scale, what, job->svg, r.error)) {
    return r;
  }
  job->scale = scale;
  job->what = what;
  if (!job->file.empty()) {
    std::lock_guard<std::mutex> l(gInFlightMutex);
    gInFlight[job->file.string()] = job;
  }
  r.texture = std::make_shared<Texture2D>(job->svg.pixelW, job->svg.pixelH);
  r.pending = std::make_shared<SvgPending>(job);
  {
    std::lock_guard<std::mutex> l(gInFlightMutex);
    // Entries of jobs already gone are dropped as new ones come, so the map stays small.
    if (gByTexture.size() > 64)
      for (auto it = gByTexture.begin(); it != gByTexture.end();) it = it->second.expired() ? gByTexture.erase(it) : std::next(it);
    gByTexture[r.texture.get()] = job;
  }
  job->count();
  if (!workers().push(job)) {
    job->claim();
    job->run(false);
  }
  return r;
}

void setSvgRasterScale(float s) { gScale = (s > 0 && std::isfinite(s)) ? s : 1.f; }
float svgRasterScale() { return gScale; }

float quantizeRasterScale(float s) {
  if (!(s > 0) || !std::isfinite(s)) return 1.f;
  return std::clamp(std::round(s * 4.f) / 4.f, 0.25f, 4.f);
}

void setSvgCacheFolder(const std::string& folder) {
  // Pictures on their way to the old folder get there first (a test's folder may go next).
  finishSvgBackground();
  gFolder = folder;
}

std::string svgCacheFolder() {
  if (gFolder) return *gFolder;
  platform::PathResult data = platform::current().dataFolder();
  if (!data.ok()) return {};
  return data.path + "/cache/svg";
}

SvgStats& svgStats() { return gStats; }

std::string sha256Hex(const std::string& bytes) {
  gchar* hex = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string s = hex ? hex : "";
  g_free(hex);
  return s;
}

SvgRaster rasterizeSvg(const std::string& text, float scale, const std::string& what, bool useCache) {
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1.f;
  std::string folder = useCache ? svgCacheFolder() : std::string();
  fs::path file;
  if (!folder.empty()) {
    file = fs::path(folder) / cacheName(sha256Hex(text), scale);
    if (auto tex = readCache(file, what)) {
      ++gStats.cacheHits;
      SvgRaster r;
      r.texture = std::move(tex);
      r.fromCache = true;
      return r;
    }
  }
  SvgRaster r = renderSvg(text, scale, what);
  if (r.texture && !folder.empty())
    writeCache(fs::path(folder), file, r.texture->width(), r.texture->height(), r.texture->premultipliedPixels(), what);
  return r;
}

}  // namespace engine
