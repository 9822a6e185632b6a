/*
 * Turns SVG and PNG files into sprites and textures, and answers size and alpha queries on
 * sprites. Loading reads the art file, makes a texture that can rebuild its own pixels, then
 * applies the optional side file's pivot, scale, rectangle and filter. Art that fails to load
 * becomes a shared checker picture with the error logged, so callers still get something to draw.
 * The loaders are registered during static initialisation.
 */
#include "engine/render/sprite.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/json.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/svg.hpp"

namespace engine {

namespace {

// Built on first use and then shared by every placeholder. Cells are 16 pixels wide: pixel (0, 0)
// gives 0 and is white, (16, 0) gives 1 and is magenta, (16, 16) gives 2 and is white again.
std::shared_ptr<Texture2D> checkerTexture() {
  static std::shared_ptr<Texture2D> tex = [] {
    auto t = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) t->setPixel(x, y, ((x / 16 + y / 16) % 2) ? Color{1, 0, 1, 1} : Color::white());
    t->setFilter(FilterMode::Point);
    t->setName("placeholder");
    t->apply();
    return t;
  }();
  return tex;
}

bool readFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return static_cast<bool>(in) || in.eof();
}

// What a side file says.
struct Meta {
  Vec2 pivot{0.5f, 0.5f};
  // Counted in the art's own units, before any SVG raster scale; load() multiplies that in.
  float ppu = 100;
  bool hasRect = false;
  // Holds x, y, width and height, and means something only while hasRect is true, since a rejected
  // entry may have filled part of it.
  float rect[4] = {0, 0, 0, 0};
  FilterMode filter = FilterMode::Linear;
};

// Reads "<path>.sprite.json" if there is one; errors are logged and leave the defaults.
Meta readMeta(const ResourceEntry& e) {
  Meta m;
  std::string metaPath = e.path + ".sprite";
  auto text = Resources::instance().loadText(metaPath, {".json"});
  if (!text) return m;
  std::string where = "sprite \"" + e.path + "\": side file \"" + metaPath + ".json\"";
  std::string readError;
  Json j = readJson(*text, metaPath + ".json", readError).value_or(Json());
  if (!readError.empty()) log::error("{}", readError);
  if (!j.is_object()) {
    log::error("{}: not a JSON object; using the default pivot and pixels per unit", where);
    return m;
  }
  Meta out;
  // Returns true for a missing key and leaves `dst` alone, so defaults survive. False means a
  // wrong type or length, and by then `dst` may be partly written.
  auto numbers = [&](const char* key, float* dst, size_t n) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (!(*it)[i].is_number()) return false;
      dst[i] = (*it)[i].get<float>();
    }
    return true;
  };
  // Parsed into a scratch array so that a half-valid pivot such as [0, "x"] cannot leak into the
  // result.
  float pv[2] = {0.5f, 0.5f};
  if (!numbers("pivot", pv, 2)) {
    log::error("{}: \"pivot\" must be [x, y]; using the centre", where);
  } else {
    out.pivot = {pv[0], pv[1]};
  }
  if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
    if (it->is_number() && it->get<float>() > 0) out.ppu = it->get<float>();
    else log::error("{}: \"pixelsPerUnit\" must be a positive number; using 100", where);
  }
  // The explicit contains() is needed because numbers() also accepts a missing key.
  if (j.contains("rect")) {
    if (numbers("rect", out.rect, 4) && out.rect[2] > 0 && out.rect[3] > 0) out.hasRect = true;
    else log::error("{}: \"rect\" must be [x, y, width, height] with a positive size; using the whole image", where);
  }
  if (auto it = j.find("filter"); it != j.end()) {
    if (*it == "point") out.filter = FilterMode::Point;
    else if (*it != "linear") log::error("{}: \"filter\" must be \"linear\" or \"point\"", where);
  }
  return out;
}

// The texture of an art file, or an error naming it.
std::shared_ptr<Texture2D> loadArtTexture(const ResourceEntry& e, float& scaleUsed, std::string& error) {
  std::string bytes;
  std::string what = "\"" + e.path + "\" (" + e.file.string() + ")";
  if (!readFile(e.file, bytes)) {
    error = what + ": the file cannot be read";
    return nullptr;
  }
  if (e.extension == ".svg") {
    // The scale is handed back because the side file's rectangle and pixels per unit must be
    // converted by the same factor. The reload below keeps its own copy, so later pixels match
    // this texture's size even if the global scale changes.
    scaleUsed = svgRasterScale();
    SvgRaster r = rasterizeSvgSoon(bytes, scaleUsed, what);
    if (!r.texture) {
      error = r.error;
      return nullptr;
    }
    r.texture->setName(e.path);
    // Made again from the cache (or the file) when needed, so art costs no CPU memory
    // while its room is hidden.
    // A picture still rendering in the background gets its first pixels from there.
    r.texture->setReloadable([file = e.file, scale = scaleUsed, what, pending = r.pending]() mutable -> std::vector<uint32_t> {
      // The background result is used once and then released; later reloads, or an empty result,
      // go through the file instead. The lambda is mutable for this reset.
      if (pending) {
        std::vector<uint32_t> px = pending->take();
        pending.reset();
        if (!px.empty()) return px;
      }
      std::string text;
      // An empty vector is how both reload functions report failure.
      if (!readFile(file, text)) return {};
      SvgRaster again = rasterizeSvg(text, scale, what);
      if (again.fromCache) --svgStats().cacheHits;  // a load's hit, not this
      ++svgStats().reloads;
      return again.texture ? again.texture->premultipliedPixels() : std::vector<uint32_t>{};
    });
    return r.texture;
  }
  scaleUsed = 1;
  Image img = decodeImage(bytes.data(), bytes.size(), what, &error);
  if (img.empty()) return nullptr;
  auto t = Texture2D::fromImage(img);
  t->setName(e.path);
  // Captures the path and not the bytes, so the encoded file is not held in memory; each reload
  // reads and decodes it anew.
  t->setReloadable([file = e.file, what]() -> std::vector<uint32_t> {
    std::string data;
    if (!readFile(file, data)) return {};
    std::string err;
    Image again = decodeImage(data.data(), data.size(), what, &err);
    if (again.empty()) return {};
    return Texture2D::fromImage(again)->premultipliedPixels();
  });
  return t;
}

}  // namespace

// Gives the loaders access to Sprite's private parts.
struct SpriteLoading {
  // Always returns a sprite. A failed load gives a placeholder that still carries the resource
  // path, and the side file is read only once the texture exists.
  static std::shared_ptr<Sprite> load(const ResourceEntry& e) {
    float scale = 1;
    std::string err;
    std::shared_ptr<Texture2D> tex = loadArtTexture(e, scale, err);
    if (!tex) {
      log::error("sprite {}; drawn as a placeholder", err);
      auto ph = Sprite::placeholder(e.name, err);
      ph->path_ = e.path;
      return ph;
    }
    Meta m = readMeta(e);
    tex->setFilter(m.filter);
    IntRect rect{0, 0, tex->width(), tex->height()};
    if (m.hasRect) {
      // Scales and rounds the edges, not the width, so neighbouring rectangles still meet. At
      // scale 1.5, x 1 with width 1 covers pixels 2 to 3, and a neighbour starting at x 2 begins
      // at 3. Clamping the far edge to at least x0 keeps the width from going negative; a
      // rectangle wholly outside collapses to zero and is refused below.
      int x0 = std::clamp(int(std::lround(m.rect[0] * scale)), 0, tex->width());
      int y0 = std::clamp(int(std::lround(m.rect[1] * scale)), 0, tex->height());
      int x1 = std::clamp(int(std::lround((m.rect[0] + m.rect[2]) * scale)), x0, tex->width());
      int y1 = std::clamp(int(std::lround((m.rect[1] + m.rect[3]) * scale)), y0, tex->height());
      if (x1 > x0 && y1 > y0) rect = {x0, y0, x1 - x0, y1 - y0};
      else log::error("sprite \"{}\": \"rect\" lies outside the image; using the whole image", e.path);
    }
    // Pixels per unit grows with the raster scale so the world size stays the same: 100 units of
    // art at 100 per unit become 200 pixels at 200 per unit for scale 2, still one unit.
    auto s = Sprite::create(tex, rect, m.pivot, m.ppu * scale, e.name);
    s->rasterScale_ = scale;
    s->path_ = e.path;
    return s;
  }
};

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, IntRect rect, Vec2 pivot, float ppu, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  // Zero, negative and NaN values all fail this test and fall back to 100, keeping later divisions
  // by it valid.
  s->ppu_ = ppu > 0 ? ppu : 100.f;
  s->name_ = std::move(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Vec2 pivot, float ppu, std::string name) {
  // The size must be read before the next line moves the texture away. A null texture gives an
  // empty rectangle.
  IntRect r{0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
  return create(std::move(texture), r, pivot, ppu, std::move(name));
}

std::shared_ptr<Sprite> Sprite::placeholder(std::string name, std::string error) {
  // 64 pixels at 64 per unit make the placeholder one world unit on each side.
  auto s = create(checkerTexture(), {0.5f, 0.5f}, 64.f, std::move(name));
  // The error text is never left empty, so it can serve to tell a placeholder from a loaded
  // sprite.
  s->error_ = error.empty() ? "could not be loaded" : std::move(error);
  return s;
}

Bounds Sprite::localBounds() const {
  Vec2 sz = size();
  // The pivot is the local origin, so the lower corner lies that fraction of the size below it. A
  // 2 by 1 sprite with pivot (0, 0) has its centre at (1, 0.5).
  Vec3 mn{-pivot_.x * sz.x, -pivot_.y * sz.y, 0};
  return Bounds(mn + Vec3{sz.x, sz.y, 0} * 0.5f, Vec3{sz.x, sz.y, 0});
}

float Sprite::alphaAtLocal(Vec2 local) const {
  Vec2 sz = size();
  float fx = local.x / sz.x + pivot_.x, fy = local.y / sz.y + pivot_.y;  // 0..1 over the rect
  if (fx < 0 || fy < 0 || fx >= 1 || fy >= 1) return 0;
  auto* t2 = dynamic_cast<Texture2D*>(texture_.get());
  // Other texture kinds count as opaque throughout the rectangle, because their pixels are not
  // looked up here.
  if (!t2) return 1;
  int x = rect_.x + std::min(rect_.width - 1, int(fx * rect_.width));
  // Local y points up while rows count down. In a rectangle 64 high, fy 0.25 gives row 48; fy 0
  // gives 64, which the min pulls back to the last row, 63.
  int row = rect_.y + std::min(rect_.height - 1, int((1 - fy) * rect_.height));
  return t2->alphaAtRow(x, row) / 255.f;
}

std::shared_ptr<Sprite> loadSprite(const std::string& path) {
  std::string err;
  if (auto s = Resources::instance().load<Sprite>(path, &err)) return s;
  log::error("sprite \"{}\": {}; drawn as a placeholder", path, err);
  return Sprite::placeholder(path, "\"" + path + "\": " + err);
}

void registerRenderLoaders() {
  Resources& r = Resources::instance();
  // The error parameter goes unused since load() reports problems itself and returns a
  // placeholder, not null.
  r.registerLoader<Sprite>({".svg", ".png"}, [](const ResourceEntry& e, std::string&) { return SpriteLoading::load(e); });
  // Unlike sprites, plain textures ignore the side file, so its filter has no effect here.
  r.registerLoader<Texture2D>({".svg", ".png"}, [](const ResourceEntry& e, std::string&) -> std::shared_ptr<Texture2D> {
    float scale = 1;
    std::string err;
    if (auto t = loadArtTexture(e, scale, err)) return t;
    log::error("texture {}; drawn as a placeholder", err);
    return checkerTexture();
  });
  // Render targets named in scenes: "RenderTextures/mirror.rendertexture.json" holds
  // {"width": 256, "height": 256}. One asset is one target, shared by whoever names it.
  r.registerLoader<RenderTexture>({".json"}, [](const ResourceEntry& e, std::string& err) -> std::shared_ptr<RenderTexture> {
    std::string text;
    if (!readFile(e.file, text)) {
      err = e.file.string() + ": the file cannot be read";
      return nullptr;
    }
    return RenderTexture::fromJson(text, e.file.string(), &err);
  });
}

namespace {
// The comma expression runs the registration for its side effect; the bool exists only to give it
// an initialiser to run in.
const bool kLoadersRegistered [[maybe_unused]] = (registerRenderLoaders(), true);
}

}  // namespace engine
