#include "engine/render/memory_report.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/data/resources.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/svg.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {

double mb(size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

// The disk cache's size: what a warm start reads instead of rasterizing.
Json diskCache() {
  namespace fs = std::filesystem;
  Json j = Json::object();
  std::string folder = svgCacheFolder();
  size_t bytes = 0, files = 0;
  std::error_code ec;
  if (!folder.empty() && fs::is_directory(folder, ec)) {
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::error_code sec;
      if (!it->is_regular_file(sec)) continue;
      bytes += size_t(it->file_size(sec));
      ++files;
    }
  }
  j["entries"] = files;
  j["MB"] = mb(bytes);
  return j;
}

}  // namespace

Json memorySnapshot() {
  Json j = Json::object();
  platform::ProcessMemory p = platform::processMemory();
  // The kernel brings its high-water mark up to date only now and then, so a reading can show
  // more resident than "peak"; the peak is never less than what was resident.
  j["process"] = {{"known", p.known}, {"resident_MB", p.residentMB}, {"peak_MB", std::max(p.peakMB, p.residentMB)}};
  TextureMemory t = Texture::memory();
  j["textures"] = {{"count", t.textures},        {"gpu_copies", t.gpuCopies},    {"gpu_MB", mb(t.gpuBytes)},
                   {"gpu_peak_MB", mb(t.peakGpuBytes)}, {"cpu_copies", t.cpuCopies}, {"cpu_MB", mb(t.cpuBytes)},
                   {"render_targets", t.targets}};
  const SvgStats& s = svgStats();
  j["svg"] = {{"parsed_held", int(s.parsedHeld)}, {"rasterized", int(s.rasterized)}, {"cache_hits", int(s.cacheHits)},
              {"reloads", int(s.reloads)},         {"scale", svgRasterScale()}};
  j["assets_cached"] = Resources::instance().cachedCount();
  return j;
}

void MemoryTimeline::frame(long frameIndex) {
  if (frameIndex % every_ != 0) return;
  Json s = memorySnapshot();
  s["frame"] = frameIndex;
  samples_.push_back(std::move(s));
}

Json MemoryTimeline::report() const {
  Json j = Json::object();
  j["last"] = memorySnapshot();
  j["last"]["svg_disk_cache"] = diskCache();
  // The reading with the most resident memory, and the one with the most on the GPU: where
  // to look first.
  const Json* top = nullptr;
  const Json* topGpu = nullptr;
  for (const Json& s : samples_) {
    if (!top || s["process"]["resident_MB"].get<double>() > (*top)["process"]["resident_MB"].get<double>()) top = &s;
    if (!topGpu || s["textures"]["gpu_MB"].get<double>() > (*topGpu)["textures"]["gpu_MB"].get<double>()) topGpu = &s;
  }
  if (top) j["most_resident"] = *top;
  // Nor less than any reading before: the high-water mark can lag behind them too.
  for (const Json& s : samples_)
    for (const char* key : {"resident_MB", "peak_MB"})
      if (s["process"][key].get<double>() > j["last"]["process"]["peak_MB"].get<double>())
        j["last"]["process"]["peak_MB"] = s["process"][key];
  if (topGpu) j["most_on_gpu"] = *topGpu;
  j["samples"] = samples_;
  return j;
}

std::string MemoryTimeline::write(const std::string& file) const {
  std::ofstream out(file, std::ios::trunc);
  out << report().dump(1) << "\n";
  out.close();
  if (!out) return "cannot write \"" + file + "\"";
  return {};
}

}  // namespace engine
