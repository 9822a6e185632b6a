/*
 * Turns an SVG file into a picture with a texture and a triangle mesh, and draws it as one
 * textured quad. The loader reads the file's text for its height and mesh, gets the texture by
 * loading the same path as a sprite, and passes both to make(), which falls back to a rectangle
 * when there is no usable mesh. Mesh, size and quad share one space: origin at the bottom-left, y
 * up, in world units. Drawing uses only the sprite, not the mesh.
 */
#include "engine/render/vector_picture.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

namespace {

// Design pixels per world unit: the drawings are in pixels of the 1080-high screen.
constexpr float kPixelsPerUnit = 100.f;

bool readWhole(const std::filesystem::path& file, std::string& out) {
  // Binary mode keeps the bytes as they are on every platform. An empty file still counts as read.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::string unescapeXml(std::string s) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&quot;", "\""}, {"&#34;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  // "&amp;" comes last in the table so that nothing is decoded twice: "&amp;lt;" ends as "&lt;",
  // not as "<".
  for (const auto& [from, to] : kEntities) {
    std::string f = from;
    for (size_t at = s.find(f); at != std::string::npos; at = s.find(f, at)) {
      s.replace(at, f.size(), to);
      // Steps past the inserted text, so the character just written is not matched again.
      at += std::string(to).size();
    }
  }
  return s;
}

// The value of attribute `name` inside one tag's text, or empty.
std::string attribute(const std::string& tag, const std::string& name) {
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // The name must stand alone ("height", not "data-height").
    if (at > 0 && !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    // Blanks are allowed on both sides of the equals sign.
    size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
    if (eq == std::string::npos || tag[eq] != '=') continue;
    size_t q = tag.find_first_not_of(" \t\r\n", eq + 1);
    if (q == std::string::npos || (tag[q] != '"' && tag[q] != '\'')) continue;
    // The value ends at the same kind of quote that opened it, so the other kind may appear
    // inside.
    size_t end = tag.find(tag[q], q + 1);
    if (end == std::string::npos) return {};
    return tag.substr(q + 1, end - q - 1);
  }
  return {};
}

Mesh2D rectangleMesh(Vec2 size) {
  Mesh2D m;
  m.vertices = {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
  // Two triangles share the diagonal from corner 0 to corner 2, both counter-clockwise with y up.
  m.triangles = {0, 1, 2, 0, 2, 3};
  return m;
}

}  // namespace

// Tries the height attribute, then the fourth number of the viewBox. 0 means that neither gave a
// positive height, and the caller must find one elsewhere.
float VectorPicture::svgHeight(const std::string& svg) {
  size_t open = svg.find("<svg");
  if (open == std::string::npos) return 0;
  size_t close = svg.find('>', open);
  if (close == std::string::npos) return 0;
  std::string tag = svg.substr(open + 4, close - open - 4);
  std::string h = attribute(tag, "height");
  // A percentage says nothing about pixels, so "100%" falls through to the viewBox.
  if (!h.empty() && h.find('%') == std::string::npos) {
    char* end = nullptr;
    // strtof stops at the first character that is not part of the number, so "1080px" gives 1080.
    float v = std::strtof(h.c_str(), &end);
    if (end != h.c_str() && v > 0) return v;
  }
  std::string vb = attribute(tag, "viewBox");
  if (!vb.empty()) {
    // The viewBox may separate its numbers with commas or blanks; "0,0,640,480" reads as four
    // numbers and gives 480.
    for (char& c : vb)
      if (c == ',') c = ' ';
    std::istringstream in(vb);
    float x = 0, y = 0, w = 0, hh = 0;
    if (in >> x >> y >> w >> hh && hh > 0) return hh;
  }
  return 0;
}

// False has two meanings, told apart by `error`: empty when the drawing has no mesh at all, filled
// when it has one that cannot be used. `out` is written only on success.
bool VectorPicture::parseMesh(const std::string& svg, float heightPx, Mesh2D& out, std::string& error) {
  error.clear();
  size_t id = svg.find("id=\"mesh\"");
  if (id == std::string::npos) id = svg.find("id='mesh'");
  if (id == std::string::npos) return false;
  // Goes back from the id to the start of its tag, because other attributes may stand before it.
  size_t tagStart = svg.rfind('<', id);
  if (tagStart == std::string::npos || svg.compare(tagStart, 9, "<metadata") != 0) {
    error = "the element with id \"mesh\" is not a <metadata> element";
    return false;
  }
  size_t bodyStart = svg.find('>', id);
  size_t bodyEnd = bodyStart == std::string::npos ? std::string::npos : svg.find("</metadata>", bodyStart);
  if (bodyEnd == std::string::npos) {
    error = "the mesh metadata is not closed";
    return false;
  }
  std::string body = svg.substr(bodyStart + 1, bodyEnd - bodyStart - 1);
  if (size_t c = body.find("<![CDATA["); c != std::string::npos) {
    size_t ce = body.find("]]>", c);
    // CDATA text is literal, so entities are decoded only in the other branch. The 9 is the length
    // of the opening marker.
    body = body.substr(c + 9, ce == std::string::npos ? std::string::npos : ce - c - 9);
  } else {
    body = unescapeXml(body);
  }
  std::string readError;
  std::optional<Json> j = readJson(body, "mesh metadata", readError);
  if (!j) {
    error = readError;
    return false;
  }
  if (!j->is_object() || !j->contains("v") || !j->contains("t") || !(*j)["v"].is_array() || !(*j)["t"].is_array()) {
    error = "the mesh metadata must be an object with the lists \"v\" and \"t\"";
    return false;
  }
  const Json& v = (*j)["v"];
  const Json& t = (*j)["t"];
  // "v" is a flat list x0, y0, x1, y1 and so on, so an odd count leaves a point without its y.
  if (v.size() % 2 != 0) {
    error = "\"v\" holds an odd number of coordinates (" + std::to_string(v.size()) + ")";
    return false;
  }
  if (t.size() % 3 != 0 || t.empty()) {
    error = "\"t\" must hold three indices per triangle, has " + std::to_string(t.size());
    return false;
  }
  Mesh2D m;
  m.vertices.reserve(v.size() / 2);
  for (size_t i = 0; i < v.size(); i += 2) {
    if (!v[i].is_number() || !v[i + 1].is_number()) {
      error = "\"v\" item " + std::to_string(i) + " is not a number";
      return false;
    }
    float x = v[i].get<float>(), y = v[i + 1].get<float>();
    // SVG y runs down from the top, the mesh's y up from the bottom. With a height of 400, the
    // point (150, 100) becomes (1.5, 3).
    m.vertices.push_back({x / kPixelsPerUnit, (heightPx - y) / kPixelsPerUnit});
  }
  m.triangles.reserve(t.size());
  const long n = static_cast<long>(m.vertices.size());
  for (size_t i = 0; i < t.size(); ++i) {
    // The type is tested before the value is fetched. With an empty "v", n is 0 and every index is
    // refused, so a mesh without vertices cannot get through.
    if (!t[i].is_number_integer() || t[i].get<long>() < 0 || t[i].get<long>() >= n) {
      error = "\"t\" item " + std::to_string(i) + " is not an index of the " + std::to_string(n) + " vertices";
      return false;
    }
    m.triangles.push_back(static_cast<int>(t[i].get<long>()));
  }
  out = std::move(m);
  return true;
}

std::shared_ptr<VectorPicture> VectorPicture::make(std::shared_ptr<Sprite> base, const std::string& svgText,
                                                   const std::string& path) {
  auto p = std::make_shared<VectorPicture>();
  p->path_ = path;
  // Wraps the same texture and region in a new sprite with its pivot at the bottom-left, so that
  // the sprite's origin is also the mesh's. `base` must not be null.
  p->sprite_ = Sprite::create(base->texture(), base->rect(), {0.f, 0.f}, base->pixelsPerUnit(), base->name());
  p->size_ = p->sprite_->size();
  float h = svgHeight(svgText);
  // Without a height in the SVG, the sprite's own is converted back to design pixels: 4 units give
  // 400.
  if (h <= 0) h = p->size_.y * kPixelsPerUnit;
  std::string err;
  if (parseMesh(svgText, h, p->mesh_, err)) {
    p->ownMesh_ = true;
  } else {
    // A drawing without a mesh is normal and stays silent; only a broken one is logged and
    // remembered.
    if (!err.empty()) {
      p->meshError_ = err;
      log::error("vector picture \"{}\": {}; its rectangle is used as its shape", path, err);
    }
    p->mesh_ = rectangleMesh(p->size_);
  }
  return p;
}

void registerVectorPictureLoader() {
  Resources::instance().registerLoader<VectorPicture>(
      {".svg"}, [](const ResourceEntry& e, std::string& error) -> std::shared_ptr<VectorPicture> {
        std::string text;
        if (!readWhole(e.file, text)) {
          error = "\"" + e.path + "\" (" + e.file.string() + "): the file cannot be read";
          return nullptr;
        }
        std::string spriteError;
        std::shared_ptr<Sprite> s = Resources::instance().load<Sprite>(e.path, &spriteError);
        // The sprite is only the way in to the shared rasterizing; the picture keeps its
        // texture, the cache need not keep the sprite.
        Resources::instance().release<Sprite>(e.path);
        if (!s || s->isPlaceholder()) {
          error = s ? s->loadError() : spriteError;
          return nullptr;
        }
        return VectorPicture::make(std::move(s), text, e.path);
      });
}

namespace {
// Exists only to run both registrations during static initialisation; the comma operator keeps
// them in this order and the last operand supplies the value.
const bool kLoaderRegistered [[maybe_unused]] = (registerRenderLoaders(), registerVectorPictureLoader(), true);
}

void VectorPictureRenderer::declareFields(Fields& f) {
  Renderer::declareFields(f);
  f.field("picture", &VectorPictureRenderer::picture).field("color", &VectorPictureRenderer::color);
}

void VectorPictureRenderer::setPicture(std::shared_ptr<VectorPicture> p) {
  // The path is read before the pointer is moved away on the next line. A null picture clears both
  // path and asset.
  picture.path = p ? p->resourcePath() : std::string();
  picture.asset = std::move(p);
}

bool VectorPictureRenderer::setPicturePath(const std::string& path) {
  std::string err;
  std::shared_ptr<VectorPicture> p = Resources::instance().load<VectorPicture>(path, &err);
  if (!p) {
    log::error("{}: the vector picture \"{}\" cannot be shown: {}", gameObject().path(), path, err);
    // A failed load also removes the picture shown before, so the object shows nothing rather than
    // the old art.
    setPicture(nullptr);
    return false;
  }
  setPicture(std::move(p));
  return true;
}

Bounds VectorPictureRenderer::bounds() const {
  // Without a picture the bounds shrink to a point at the object's position.
  if (!picture) return Bounds(transform().position(), Vec3{});
  Vec2 sz = picture->size();
  Vec3 c[4] = {{0, sz.y, 0}, {sz.x, sz.y, 0}, {0, 0, 0}, {sz.x, 0, 0}};
  const Mat4& m = transform().localToWorld();
  // All four corners are transformed, since under rotation any of them may be the outermost: a 2x1
  // picture turned by 45 degrees needs a box about 2.12 on each side.
  for (Vec3& p : c) p = m.transformPoint(p);
  return boundsOfPoints(c, 4);
}

void VectorPictureRenderer::draw(RenderContext& ctx) {
  // Needs a picture to be set; there is no null check here.
  const Sprite& s = *picture->sprite();
  Vec2 sz = s.size();
  // Joins local-to-world and world-to-target into one map, so each corner is transformed once. The
  // corners passed are top-left, top-right and bottom-left.
  PointMap map = ctx.worldToTarget.after(transform().localToWorld());
  ctx.painter.drawQuad(*s.texture(), s.rect(), map({0, sz.y, 0}), map({sz.x, sz.y, 0}), map({0, 0, 0}), color);
}

}  // namespace engine

using engine::VectorPictureRenderer;
DH_REGISTER_COMPONENT(VectorPictureRenderer);
