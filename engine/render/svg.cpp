#include "engine/render/svg.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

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
constexpr double kMaxSide = 8192;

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

void writeCache(const fs::path& folder, const fs::path& file, const Texture2D& tex, const std::string& what) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    log::warn("svg cache: cannot make folder \"{}\": {}", folder.string(), ec.message());
    return;
  }
  static std::atomic<unsigned> counter{0};
  fs::path tmp = file;
  tmp += ".tmp" + std::to_string(counter++);
  std::string bytes = encodeCacheImage(tex.width(), tex.height(), tex.premultipliedPixels());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
      log::warn("svg cache: cannot write the entry for {} in \"{}\"", what, folder.string());
      fs::remove(tmp, ec);
      return;
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    log::warn("svg cache: cannot move the entry for {} into place: {}", what, ec.message());
    fs::remove(tmp, ec);
    return;
  }
  ++gStats.cacheWrites;
}

SvgRaster renderSvg(const std::string& text, float scale, const std::string& what) {
  SvgRaster out;
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &err);
  if (!h) {
    out.error = what + ": not a readable SVG: " + messageOf(err);
    if (err) g_error_free(err);
    return out;
  }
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
    out.error = what + ": the SVG has no size (give it width and height, or a viewBox)";
    g_object_unref(h);
    return out;
  }
  double pw = std::ceil(w * scale - 1e-6), ph = std::ceil(hgt * scale - 1e-6);
  if (pw > kMaxSide || ph > kMaxSide || pw < 1 || ph < 1) {
    out.error = what + ": rasterized size " + std::to_string(long(pw)) + "x" + std::to_string(long(ph)) +
                " is outside 1.." + std::to_string(long(kMaxSide)) + " pixels";
    g_object_unref(h);
    return out;
  }
  int iw = int(pw), ih = int(ph);
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
  cairo_t* cr = cairo_create(surf);
  RsvgRectangle vp{0, 0, w * scale, hgt * scale};
  gboolean ok = rsvg_handle_render_document(h, cr, &vp, &err);
  cairo_destroy(cr);
  cairo_surface_flush(surf);
  if (!ok || cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    out.error = what + ": librsvg could not render it: " + messageOf(err);
    if (err) g_error_free(err);
    cairo_surface_destroy(surf);
    g_object_unref(h);
    return out;
  }
  // cairo's ARGB32 is premultiplied native-endian 0xAARRGGBB: our texture format as it is.
  std::vector<uint32_t> px(static_cast<size_t>(iw) * static_cast<size_t>(ih));
  const unsigned char* data = cairo_image_surface_get_data(surf);
  int stride = cairo_image_surface_get_stride(surf);
  for (int row = 0; row < ih; ++row)
    std::memcpy(&px[static_cast<size_t>(row) * iw], data + static_cast<size_t>(row) * stride, static_cast<size_t>(iw) * 4);
  cairo_surface_destroy(surf);
  g_object_unref(h);
  out.texture = Texture2D::fromPremultiplied(iw, ih, std::move(px));
  ++gStats.rasterized;
  return out;
}

}  // namespace

void setSvgRasterScale(float s) { gScale = (s > 0 && std::isfinite(s)) ? s : 1.f; }
float svgRasterScale() { return gScale; }

float quantizeRasterScale(float s) {
  if (!(s > 0) || !std::isfinite(s)) return 1.f;
  return std::clamp(std::round(s * 4.f) / 4.f, 0.25f, 4.f);
}

void setSvgCacheFolder(const std::string& folder) { gFolder = folder; }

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
  if (r.texture && !folder.empty()) writeCache(fs::path(folder), file, *r.texture, what);
  return r;
}

}  // namespace engine
