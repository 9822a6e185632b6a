#include "engine/render/render_service.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/svg.hpp"

namespace engine {

namespace draw_order {

// One level of a renderer's sort key: its own, or that of a sorting group around it.
struct SortKey {
  int layer;
  int order;
  float distance;
  uint32_t index;  // scene-tree order, unique per node
};

bool keyLess(const SortKey& a, const SortKey& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.distance != b.distance) return a.distance > b.distance;  // far first
  return a.index < b.index;
}

struct Item {
  Renderer* renderer;
  uint32_t keyBegin;
  uint32_t keyCount;
};

bool sameKey(const SortKey& a, const SortKey& b) {
  return a.layer == b.layer && a.order == b.order && a.distance == b.distance && a.index == b.index;
}

}  // namespace draw_order

using namespace draw_order;

// What a camera keeps between frames: the drawing order it found last time, and the lists
// a frame fills (kept so that a frame allocates nothing once they have grown). The order is
// a function of the renderers' key chains alone, so when a frame's chains equal the last
// ones (nothing moved in depth, changed layer or order, or came or went), the last order is
// used again instead of sorting.
struct RenderService::OrderCache {
  struct Entry {
    const Camera* camera = nullptr;
    std::vector<uint32_t> counts;  // key chain length of each item, in scene-tree order
    std::vector<SortKey> keys;
    std::vector<uint32_t> order;   // items in drawing order
    // This frame's walk.
    std::vector<SortKey> stack, frameKeys;
    std::vector<Item> items;
    std::vector<Renderer*> list;  // the culled list in drawing order
  };
  // Entries stay where they are while a new camera's is added (a renderer's draw may start
  // another camera's drawing).
  std::vector<std::unique_ptr<Entry>> entries;
  uint64_t sorts = 0;

  Entry& of(const Camera* c) {
    for (auto& e : entries)
      if (e->camera == c) return *e;
    entries.push_back(std::make_unique<Entry>());
    entries.back()->camera = c;
    return *entries.back();
  }
  void forget(const Camera* c) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [c](const auto& e) { return e->camera == c; }), entries.end());
  }
};

// What a component is to the walk, found once per component type instead of two
// dynamic_casts per component per frame. The walk meets a handful of types, so a short
// list searched by the type's identity is faster than the casts it replaces.
class RoleOfType {
 public:
  enum Role : uint8_t { kNone, kRenderer, kGroup };
  Role of(const Component& c) {
    const std::type_info* t = &typeid(c);
    for (size_t i = 0; i < known_.size(); ++i)
      if (known_[i].type == t) return known_[i].role;
    Role r = dynamic_cast<const Renderer*>(&c) ? kRenderer : dynamic_cast<const SortingGroup*>(&c) ? kGroup : kNone;
    known_.push_back({t, r});
    return r;
  }

 private:
  struct Known {
    const std::type_info* type;
    Role role;
  };
  std::vector<Known> known_;
};

namespace {

// Builds the sorted list for one camera. The chain of keys of a renderer (outermost group
// first, its own key last) compared level by level sorts exactly as sorting the tree of
// groups would: members of one group share the group's key at that level. Every node has
// its own index, so no two chains are equal and the order is total.
class DrawListBuilder {
 public:
  DrawListBuilder(const Camera& cam, RenderService::OrderCache& cache, RoleOfType& roles)
      : cam_(cam), cache_(cache), e_(cache.of(&cam)), roles_(roles), stack_(e_.stack), keys_(e_.frameKeys), items_(e_.items) {
    camPos_ = cam.transform().position();
    forward_ = cam.forward();
    view_ = cam.worldViewRect();
    stack_.clear();
    keys_.clear();
    items_.clear();
  }

  void walk(GameObject& go) {
    if (go.isDestroyed() || !go.activeInHierarchy()) return;
    bool pushed = false;
    const auto& comps = go.rawComponents();
    for (const auto& c : comps) {
      if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
      if (roles_.of(*c) == RoleOfType::kGroup) {
        const auto* g = static_cast<const SortingGroup*>(c.get());
        stack_.push_back({SortingLayers::value(g->sortingLayerName), g->sortingOrder, distanceOf(go.transform().position()), counter_++});
        pushed = true;
        break;
      }
    }
    bool culledByMask = go.layer() >= 0 && go.layer() < 32 && ((cam_.cullingMask >> go.layer()) & 1) == 0;
    if (!culledByMask) {
      for (const auto& c : comps) {
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        if (roles_.of(*c) != RoleOfType::kRenderer) continue;
        auto* r = static_cast<Renderer*>(c.get());
        if (!r->hasContent()) continue;
        float d = distanceOf(r->sortPoint());
        if (d < cam_.nearClipPlane || d > cam_.farClipPlane) continue;
        Item it{r, uint32_t(keys_.size()), uint32_t(stack_.size() + 1)};
        keys_.insert(keys_.end(), stack_.begin(), stack_.end());
        keys_.push_back({SortingLayers::value(r->sortingLayerName), r->sortingOrder, d, counter_++});
        items_.push_back(it);
      }
    }
    for (Transform* child : go.transform().rawChildren()) walk(child->gameObject());
    if (pushed) stack_.pop_back();
  }

  /// The renderers in drawing order, those outside the camera's view left out (culling a
  /// sorted list keeps it sorted), into `out` (emptied first).
  void sorted(std::vector<Renderer*>& out) {
    RenderService::OrderCache& cache = cache_;
    RenderService::OrderCache::Entry& e = e_;
    if (!unchangedSince(e)) {
      e.counts.resize(items_.size());
      for (size_t i = 0; i < items_.size(); ++i) e.counts[i] = items_[i].keyCount;
      e.keys = keys_;
      e.order.resize(items_.size());
      for (size_t i = 0; i < items_.size(); ++i) e.order[i] = uint32_t(i);
      std::sort(e.order.begin(), e.order.end(), [this](uint32_t ia, uint32_t ib) {
        const Item& a = items_[ia];
        const Item& b = items_[ib];
        uint32_t n = std::min(a.keyCount, b.keyCount);
        for (uint32_t i = 0; i < n; ++i) {
          const SortKey& ka = keys_[a.keyBegin + i];
          const SortKey& kb = keys_[b.keyBegin + i];
          if (ka.index == kb.index) continue;  // the same group
          return keyLess(ka, kb);
        }
        return a.keyCount < b.keyCount;
      });
      ++cache.sorts;
    }
    out.clear();
    out.reserve(items_.size());
    for (uint32_t i : e.order) {
      Renderer* r = items_[i].renderer;
      Bounds b = r->bounds();
      Vec3 mn = b.min(), mx = b.max();
      if (mx.x < view_.x || mn.x > view_.xMax() || mx.y < view_.y || mn.y > view_.yMax()) continue;
      out.push_back(r);
    }
  }

  RenderService::OrderCache::Entry& entry() { return e_; }

 private:
  float distanceOf(Vec3 p) const { return (p - camPos_).dot(forward_); }

  bool unchangedSince(const RenderService::OrderCache::Entry& e) const {
    if (e.counts.size() != items_.size() || e.keys.size() != keys_.size()) return false;
    for (size_t i = 0; i < items_.size(); ++i)
      if (e.counts[i] != items_[i].keyCount) return false;
    for (size_t i = 0; i < keys_.size(); ++i)
      if (!sameKey(e.keys[i], keys_[i])) return false;
    return true;
  }

  const Camera& cam_;
  RenderService::OrderCache& cache_;
  RenderService::OrderCache::Entry& e_;
  RoleOfType& roles_;
  Vec3 camPos_, forward_;
  Rect view_;
  std::vector<SortKey>& stack_;
  std::vector<SortKey>& keys_;
  std::vector<Item>& items_;
  uint32_t counter_ = 0;
};

}  // namespace

RenderService::RenderService(World& world)
    : world_(world), orderCache_(std::make_unique<OrderCache>()), roles_(std::make_unique<RoleOfType>()) {
  SortingLayers::loadFromResources();
  system_ = world.addSystem(Phase::Draw, [this](World&) {
    if (autoDraw_) drawFrame();
  });
}

RenderService::~RenderService() { world_.removeSystem(Phase::Draw, system_); }

void RenderService::addCamera(Camera* c) {
  removeCamera(c);
  cameras_.emplace_back(c);
}

uint64_t RenderService::sortCount() const { return orderCache_->sorts; }

void RenderService::removeCamera(Camera* c) {
  orderCache_->forget(c);
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [c](const Handle<Camera>& h) { return !h || h.get() == c; }),
                 cameras_.end());
}

std::vector<Camera*> RenderService::cameras() const {
  std::vector<Camera*> out;
  for (const auto& h : cameras_)
    if (Camera* c = h.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  // Cameras that draw into textures go first, so that screen cameras show this frame's
  // picture of them; then by depth, equal depths in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    bool ta = a->target() != nullptr, tb = b->target() != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  return out;
}

Camera* RenderService::mainCamera() const {
  for (const auto& h : cameras_) {
    Camera* c = h.get();
    if (c && c->isActiveAndEnabled() && (c->isMain || c->gameObject().tag() == "MainCamera")) return c;
  }
  return nullptr;
}

Connection RenderService::addOverlay(int order, Overlay fn) {
  uint64_t id = nextOverlay_++;
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order, [](int o, const OverlayEntry& x) { return o < x.order; });
  overlays_.insert(at, OverlayEntry{id, order, std::move(fn)});
  return Connection{id};
}

void RenderService::removeOverlay(Connection c) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [c](const OverlayEntry& e) { return e.id == c.id; }),
                  overlays_.end());
}

void RenderService::fillDrawList(Camera& camera, std::vector<Renderer*>& out) {
  DrawListBuilder b(camera, *orderCache_, *roles_);
  for (Scene* s : world_.loadedScenes())
    for (GameObject* root : s->roots()) b.walk(*root);
  b.sorted(out);
}

std::vector<Renderer*> RenderService::drawList(Camera& camera) {
  std::vector<Renderer*> out;
  fillDrawList(camera, out);
  return out;
}

void RenderService::drawCamera(Camera& cam, Painter& painter) {
  if (!painter.ok()) return;
  Rect rect = cam.pixelRect();
  if (rect.empty()) return;
  Display& d = painter.display();
  ++d.stats().cameras;
  if (cam.clearFlags == CameraClearFlags::SolidColor) painter.clear(rect, cam.backgroundColor);
  painter.pushClip(rect);

  // World to target pixels: centre of the rectangle plus camera space times pixels per unit.
  float ppu = cam.pixelsPerUnit();
  Mat4 view = Mat4::trs(cam.transform().position(), cam.transform().rotation(), Vec3::one()).inverseAffine();
  Vec2 c = rect.center();
  PointMap map;
  for (int j = 0; j < 4; ++j) {
    map.m[0][j] = ppu * view.m[j * 4 + 0];
    map.m[1][j] = ppu * view.m[j * 4 + 1];
  }
  map.m[0][3] += c.x;
  map.m[1][3] += c.y;
  RenderContext ctx{painter, cam, map, ppu, rect};

  // A first start: the pictures this camera is about to draw that are still being made are
  // asked for all at once, so the workers make them side by side instead of this thread
  // waiting for them one by one.
  //
  // The list is the camera's kept one, taken out while it is drawn: a renderer that starts
  // another drawing of this camera gets a list of its own instead of changing this one.
  std::vector<Renderer*> list = std::move(orderCache_->of(&cam).list);
  fillDrawList(cam, list);
  if (svgPicturesWaiting() > 0)
    for (Renderer* r : list)
      if (auto* sr = dynamic_cast<SpriteRenderer*>(r); sr && sr->getSprite()) hurrySvgPixels(sr->getSprite()->texture().get());

  uint64_t frame = world_.time().frameCount;
  for (Renderer* r : list) {
    r->draw(ctx);
    r->lastDrawnFrame_ = frame;
    ++d.stats().renderersDrawn;
  }
  painter.popClip();
  // Back for the next frame, unless the camera went away while it drew.
  for (auto& e : orderCache_->entries)
    if (e->camera == &cam) e->list = std::move(list);
}

void RenderService::renderCamera(Camera& cam) {
  Display* d = Display::current();
  if (!d) return;
  Painter p(*d, cam.target());
  drawCamera(cam, p);
}

void RenderService::drawFrame() {
  Display* d = Display::current();
  if (!d) return;
  for (Camera* cam : cameras()) renderCamera(*cam);
  if (!overlays_.empty()) {
    Painter p(*d);
    // A copy: an overlay may add or remove overlays while it draws.
    std::vector<OverlayEntry> list = overlays_;
    for (const auto& e : list) e.fn(p);
  }
}

}  // namespace engine
