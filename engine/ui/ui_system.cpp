/*
 * Keeps a world's canvases laid out, finds what lies under a screen point, turns fingers and the
 * mouse into handler calls, and draws the result. Input arrives through the hook on the Input
 * service and through frame(); both lead to ray casts, whose front hit decides who gets the
 * events. Ray casts and drawing call updateCanvases() first, so they share one layout and one
 * canvas order. What a finger is doing lives in its PointerState between pointerDown() and
 * pointerUp(); drags and releases without a down are ignored.
 */
#include "engine/ui/ui_system.hpp"

// [SECTION] index
//   1. Helpers: handler search, rays into a rectangle's plane
//   2. Service set-up and canvases
//   3. Layout pass
//   4. Ray cast
//   5. Pointer events
//   6. Drawing

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_service.hpp"
#include "engine/ui/aspect_ratio_fitter.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

// ============================================================================
// 1. Helpers
// ============================================================================

namespace {

/// The nearest object from `start` up that has an active, enabled component implementing H.
template <class H>
GameObject* handlerTarget(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    GameObject& go = t->gameObject();
    // An inactive or destroyed object does not end the search: the loop goes on with its parent.
    if (go.isDestroyed() || !go.activeInHierarchy()) continue;
    for (const auto& c : go.rawComponents())
      if (!c->isDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &go;
  }
  return nullptr;
}

/// Calls `fn` on every active, enabled H of `go`. Handlers may change the tree: the
/// components are taken as handles first.
template <class H, class F>
void execute(GameObject* go, F&& fn) {
  if (!go || go->isDestroyed()) return;
  std::vector<Handle<Component>> list;
  for (Component* c : go->components())
    if (dynamic_cast<H*>(c)) list.emplace_back(c);
  for (const auto& h : list) {
    Component* c = h.get();
    // Checked again just before the call, because an earlier handler in the list may have
    // destroyed or disabled this component.
    if (!c || !c->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<H*>(c));
  }
}

/// Where a ray meets the local z = 0 plane of `t`, in its local space.
bool rayToLocal(const Transform& t, const Ray& ray, Vec2& out) {
  Mat4 inv = t.worldToLocal();
  Vec3 o = inv.transformPoint(ray.origin);
  Vec3 d = inv.transformVector(ray.direction);
  // A transform with no usable inverse (a zero scale, say) shows up as non-finite numbers; a tiny
  // d.z means the ray runs along the plane and the division below would blow up.
  if (!std::isfinite(o.x) || !std::isfinite(d.z) || std::fabs(d.z) < 1e-12f) return false;
  // Solves o.z + k * d.z = 0. With o.z = -50 and d.z = 2, k is 25, and o + d * 25 has z = 0.
  float k = -o.z / d.z;
  Vec3 p = o + d * k;
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  out = {p.x, p.y};
  return true;
}

// All four edges count as inside, so a point on a border shared by two rectangles is in both.
bool insideRect(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

// The nearest canvas may be nested in another; the projection is taken from the root one. Null
// when no canvas is above `t`.
Canvas* rootCanvasOf(const Transform& t) {
  Canvas* c = t.gameObject().getComponentInParent<Canvas>(true);
  return c ? c->rootCanvas() : nullptr;
}

Ray rayFor(const Transform& t, Vec2 screen) {
  if (Canvas* c = rootCanvasOf(t)) return c->screenRay(screen);
  // Without a canvas, world units are taken as pixels: the ray starts far back on z and runs along
  // +z, so it keeps the screen point's x and y at any depth.
  return Ray{{screen.x, screen.y, -1e5f}, {0, 0, 1}};
}

}  // namespace

bool screenPointToLocal(const Transform& t, Vec2 screen, Vec2& local) { return rayToLocal(t, rayFor(t, screen), local); }

Vec2 uiWorldToScreen(const Transform& t, Vec3 world) {
  if (Canvas* c = rootCanvasOf(t)) return c->worldToScreen(world);
  return {world.x, world.y};
}

Rect screenRectOf(const RectTransform& rt) {
  Vec3 w[4];
  rt.worldCorners(w);
  Vec2 a = uiWorldToScreen(rt.transform(), w[0]);
  // Starts as a box of no size at the first corner and grows over the other three, so a rotated or
  // tilted element gives the upright box around it.
  Rect r{a.x, a.y, 0, 0};
  float x1 = a.x, y1 = a.y;
  for (int i = 1; i < 4; ++i) {
    Vec2 p = uiWorldToScreen(rt.transform(), w[i]);
    r.x = std::min(r.x, p.x);
    r.y = std::min(r.y, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  r.width = x1 - r.x;
  r.height = y1 - r.y;
  return r;
}

// ============================================================================
// 2. Service set-up and canvases
// ============================================================================

UiSystem::UiSystem(World& world) : world_(world) {
  // Both are made before this service, so they outlive it (services go newest first).
  input_ = &world.service<Input>();
  UiHook hook;
  hook.hitTest = [this](Vec2 s) { return isPointerOverUi(s); };
  hook.onPointer = [this](PointerStage stage, const PointerEvent& e) {
    switch (stage) {
      case PointerStage::Down: pointerDown(e); break;
      case PointerStage::Drag: pointerDrag(e); break;
      case PointerStage::Up: {
        const Touch* t = input_->touch(e.fingerId);
        // Only a real lift counts as a release that can click; a cancel, or routing turned
        // off under a held finger, does not.
        pointerUp(e, !t || t->phase != TouchPhase::Ended);
        break;
      }
    }
  };
  hook_ = input_->addUiHook(std::move(hook));
  // Added after the Input service's own system, so it runs after routing in the same frame.
  system_ = world.addSystem(Phase::Input, [this](World&) { frame(); });
  render_ = &world.service<RenderService>();
  overlay_ = render_->addOverlay(kUiOverlayOrder, [this](Painter& p) { draw(p); });
  // With no display nothing is drawn, but game logic still reads the laid-out tree: lay it
  // out at the point of the frame where drawing would have.
  layoutSystem_ = world.addSystem(Phase::Draw, [this](World&) {
    if (!Display::current()) updateCanvases();
  });
}

// Each registration holds a lambda that captured `this`, so all four must be gone before the
// object is.
UiSystem::~UiSystem() {
  // Both services were made before this one, so they are still there (services go newest
  // first).
  input_->removeUiHook(hook_);
  render_->removeOverlay(overlay_);
  world_.removeSystem(Phase::Input, system_);
  world_.removeSystem(Phase::Draw, layoutSystem_);
}

UiSystem* UiSystem::current() {
  World* w = World::current();
  return w ? &w->service<UiSystem>() : nullptr;
}

bool UiSystem::isPointerOverGameObject(Vec2 screen) {
  World* w = World::current();
  // Only looks for the service: asking whether the pointer is over the UI does not make a UI
  // system, and a world without one answers false.
  UiSystem* ui = w ? w->findService<UiSystem>() : nullptr;
  return ui && ui->isPointerOverUi(screen);
}

void UiSystem::addCanvas(Canvas* c) {
  // Removing first keeps a canvas from being listed twice and moves one that is added again to the
  // end. That position matters: canvases() falls back on it when sorting orders are equal.
  removeCanvas(c);
  canvases_.emplace_back(c);
}

void UiSystem::removeCanvas(Canvas* c) {
  // Handles whose canvas no longer exists are swept out on the same pass.
  std::erase_if(canvases_, [c](const Handle<Canvas>& h) { return !h || h.get() == c; });
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (const auto& h : canvases_)
    if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // The sort must be stable so that ties keep the order of canvases_. An overlay of order 0, a
  // camera canvas of order 5 and an overlay of order -1 come out as camera 5, overlay -1, overlay
  // 0.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    bool oa = a->isOverlay(), ob = b->isOverlay();
    if (oa != ob) return !oa;  // camera-space canvases first, overlays over them
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

Rect UiSystem::overlayArea() const {
  if (override_) return *override_;
  return currentScreen().content;
}

// ============================================================================
// 3. Layout pass
// ============================================================================

namespace {
// Works from the top down: an object's own rectangle, fitters and layout groups run, in that
// order, before its children are visited, so children are laid out against a parent that has had
// its turn.
void layoutTree(GameObject& go, bool root) {
  if (go.isDestroyed() || !go.activeInHierarchy()) return;
  if (RectTransform* rt = go.getComponent<RectTransform>()) {
    // A canvas that was a root and has been put inside another tree anchors normally again.
    if (!root && rt->drivenByCanvas()) rt->setDrivenByCanvas(false);
    rt->sync();
  }
  for (AspectRatioFitter* f : go.getComponents<AspectRatioFitter>())
    if (f->isActiveAndEnabled()) f->fit();
  for (ContentSizeFitter* f : go.getComponents<ContentSizeFitter>())
    if (f->isActiveAndEnabled()) f->fit();
  for (LayoutGroup* g : go.getComponents<LayoutGroup>())
    if (g->isActiveAndEnabled()) g->layoutIfChanged();
  // Index loop over a copy: nothing here changes the tree, but keep it cheap and safe.
  std::vector<Transform*> children = go.transform().rawChildren();
  for (Transform* c : children) layoutTree(c->gameObject(), false);
}
}  // namespace

void UiSystem::updateCanvases() {
  Rect area = overlayArea();
  for (Canvas* c : canvases()) {
    // The root is placed before its tree is walked, since everything below it is laid out from
    // there.
    c->place(area);
    layoutTree(c->gameObject(), true);
  }
}

// ============================================================================
// 4. Ray cast
// ============================================================================

namespace {
// The working state of a cast through one canvas. `depth` numbers the active graphics in drawing
// order, `masks` is the stack of masks above the object being visited, and `hits` pairs a
// graphic's number with its object.
struct CastState {
  Ray ray;
  int depth = 0;
  std::vector<const Transform*> masks;
  std::vector<std::pair<int, GameObject*>> hits;
};

bool insideMasks(const CastState& s) {
  for (const Transform* m : s.masks) {
    Vec2 local;
    const RectTransform* rt = m->gameObject().getComponent<RectTransform>();
    // Each mask is tested in its own plane, so rotated masks work too. A mask without a
    // RectTransform lets nothing through, in line with the empty clip drawTree() pushes for it.
    if (!rt || !rayToLocal(*m, s.ray, local) || !insideRect(rt->rect(), local)) return false;
  }
  return true;
}

void castTree(GameObject& go, CastState& s) {
  if (go.isDestroyed() || !go.activeInHierarchy()) return;
  bool masked = false;
  for (Mask* m : go.getComponents<Mask>()) {
    if (m->isActiveAndEnabled()) {
      masked = true;
      break;
    }
  }
  for (Graphic* g : go.getComponents<Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    // Counted before the raycastTarget test, so graphics that ignore rays still take a number. A
    // panel, a plain label and a button get 0, 1 and 2; hits on the panel and the button carry 0
    // and 2.
    int depth = s.depth++;
    if (!g->raycastTarget) continue;
    Vec2 local;
    if (!rayToLocal(go.transform(), s.ray, local) || !g->hitTest(local)) continue;
    if (!insideMasks(s)) continue;
    s.hits.emplace_back(depth, &go);
    break;  // one hit per object is enough
  }
  // Pushed only after the object's own graphics were tested: a mask limits what is below it. The
  // pop after the children must stay paired with this, or siblings would be tested against a mask
  // that is not above them.
  if (masked) s.masks.push_back(&go.transform());
  std::vector<Transform*> children = go.transform().rawChildren();
  for (Transform* c : children) castTree(c->gameObject(), s);
  if (masked) s.masks.pop_back();
}
}  // namespace

std::vector<UiRaycastHit> UiSystem::raycastAll(Vec2 screen) {
  updateCanvases();
  std::vector<UiRaycastHit> out;
  std::vector<Canvas*> list = canvases();
  // canvases() runs back to front, so it is walked in reverse to put the front canvas's hits
  // first.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Canvas* c = *it;
    if (!c->screenPointInside(screen)) continue;
    // Made anew for each canvas, so depths restart at 0 and can be compared only between hits on
    // the same canvas.
    CastState s;
    s.ray = c->screenRay(screen);
    castTree(c->gameObject(), s);
    // castTree() collects in drawing order; the highest number was drawn last and is in front, so
    // it goes first.
    std::stable_sort(s.hits.begin(), s.hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, go] : s.hits) {
      UiRaycastHit h;
      h.object = Handle<GameObject>(go);
      h.canvas = Handle<Canvas>(c);
      Vec2 local;
      if (rayToLocal(go->transform(), s.ray, local)) h.worldPosition = go->transform().transformPoint({local.x, local.y, 0});
      h.screenPosition = screen;
      h.depth = depth;
      h.sortingOrder = c->sortingOrder;
      out.push_back(h);
    }
  }
  return out;
}

std::optional<UiRaycastHit> UiSystem::raycast(Vec2 screen) {
  std::vector<UiRaycastHit> all = raycastAll(screen);
  if (all.empty()) return std::nullopt;
  return all.front();
}

// ============================================================================
// 5. Pointer events
// ============================================================================

double UiSystem::now() const { return world_.time().unscaledTime; }

float UiSystem::dragThresholdPixels() const {
  Rect a = overlayArea();
  // Scales with the height of the UI area: a threshold of 10 is 5 pixels at 540 high and 20 at
  // 2160. An area without height uses the factor 1.
  return dragThreshold * (a.height > 0 ? a.height / 1080.f : 1.f);
}

UiSystem::PointerState& UiSystem::state(int finger) {
  // Makes the entry on a finger's first use. Entries are kept after a release, which lets
  // lastClick survive to the next press, and references to them stay valid when other fingers are
  // added.
  PointerState& p = pointers_[finger];
  p.finger = finger;
  return p;
}

GameObject* UiSystem::hovered(int finger) const {
  auto it = pointers_.find(finger);
  return it == pointers_.end() ? nullptr : it->second.enter.get();
}

GameObject* UiSystem::pressed(int finger) const {
  auto it = pointers_.find(finger);
  // The entry outlives the press, so `down` has to be checked as well.
  return it == pointers_.end() || !it->second.down ? nullptr : it->second.press.get();
}

// Copies the state as it is at this moment. Callers update the PointerState first; later changes
// do not reach an event already made.
UiPointerEvent UiSystem::eventOf(const PointerState& p) const {
  UiPointerEvent e;
  e.fingerId = p.finger;
  e.position = p.position;
  e.delta = p.delta;
  e.pressPosition = p.pressPosition;
  e.current = p.current;
  e.pressRaycast = p.pressHit;
  e.pointerEnter = p.enter;
  e.pointerPress = p.press;
  e.rawPointerPress = p.rawPress;
  e.pointerDrag = p.drag;
  e.dragging = p.dragging;
  e.eligibleForClick = p.eligible;
  e.clickCount = p.clickCount;
  e.pressTime = p.pressTime;
  return e;
}

// Moves the hover from the old chain of objects to the new one, telling only those that differ.
// Going from button A to button B in the same panel sends an exit to A and an enter to B; the
// panel and its parents hear nothing. A null element sends exits to the whole old chain.
void UiSystem::updateEnter(PointerState& p, GameObject* element) {
  if (element && p.enter.get() == element) return;
  if (!element && p.hovered.empty()) {
    p.enter.reset();
    return;
  }
  std::vector<GameObject*> chain;
  for (Transform* t = element ? &element->transform() : nullptr; t; t = t->parent()) chain.push_back(&t->gameObject());
  // The first object entered before that is still under the finger: nothing above it
  // changes.
  GameObject* common = nullptr;
  for (const auto& h : p.hovered) {
    GameObject* g = h.get();
    if (g && std::find(chain.begin(), chain.end(), g) != chain.end()) {
      common = g;
      break;
    }
  }
  UiPointerEvent e = eventOf(p);
  // A copy, because an exit handler can cause another update of p.hovered while this loop runs.
  std::vector<Handle<GameObject>> old = p.hovered;
  // Set before any handler runs, so hovered() called from an exit handler already gives the new
  // element.
  p.enter = Handle<GameObject>(element);
  e.pointerEnter = p.enter;
  for (const auto& h : old) {
    GameObject* g = h.get();
    // The second test matters when nothing is shared: a destroyed object gives a null g, which
    // would equal a null `common` and cut off the exits still due further up.
    if (g == common && common) break;
    execute<UiPointerExitHandler>(g, [&](UiPointerExitHandler& x) { x.onPointerExit(e); });
  }
  p.hovered.clear();
  for (GameObject* g : chain) p.hovered.emplace_back(g);
  for (GameObject* g : chain) {
    if (g == common) break;
    execute<UiPointerEnterHandler>(g, [&](UiPointerEnterHandler& x) { x.onPointerEnter(e); });
  }
}

void UiSystem::pointerDown(const PointerEvent& ev) {
  PointerState& p = state(ev.fingerId);
  auto hit = raycast(ev.screenPosition);
  p.down = true;
  p.position = p.pressPosition = ev.screenPosition;
  p.delta = {};
  p.current = hit ? *hit : UiRaycastHit{};
  p.current.screenPosition = ev.screenPosition;
  p.pressHit = p.current;
  GameObject* element = hit ? hit->object.get() : nullptr;
  // Enter comes before down, also for a touch, which has not hovered before it lands.
  updateEnter(p, element);

  p.dragging = false;
  p.eligible = true;
  p.pressTime = now();
  p.rawPress = Handle<GameObject>(element);
  GameObject* click = handlerTarget<UiPointerClickHandler>(element);
  GameObject* down = handlerTarget<UiPointerDownHandler>(element);
  // An object that handles clicks but not downs still holds the press, so pressed() reports it and
  // it gets the release if it handles that.
  p.press = Handle<GameObject>(down ? down : click);
  p.click = Handle<GameObject>(click);
  // Measured from press to press, as lastClickTime holds the press time of the last completed
  // click. Presses on the same target at 1.0 s and 1.4 s count 2; at 1.0 s and 1.6 s the count is
  // 1 again.
  if (click && p.lastClick.get() == click && p.pressTime - p.lastClickTime < 0.5)
    ++p.clickCount;
  else
    p.clickCount = 1;
  p.drag = Handle<GameObject>(handlerTarget<UiDragHandler>(element));

  UiPointerEvent e = eventOf(p);
  if (down) execute<UiPointerDownHandler>(down, [&](UiPointerDownHandler& h) { h.onUiPointerDown(e); });
  // Read back through the handle, since the down handler may have destroyed the drag target.
  if (GameObject* d = p.drag.get())
    execute<UiInitializePotentialDragHandler>(d, [&](UiInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(e); });
}

void UiSystem::pointerDrag(const PointerEvent& ev) {
  auto it = pointers_.find(ev.fingerId);
  if (it == pointers_.end() || !it->second.down) return;
  PointerState& p = it->second;
  // Compared before p.position is overwritten below. A finger that rests skips the ray cast and,
  // unless a drag is just beginning, the drag event.
  bool moved = ev.screenPosition != p.position;
  p.delta = ev.screenPosition - p.position;
  p.position = ev.screenPosition;
  if (moved) {
    auto hit = raycast(ev.screenPosition);
    p.current = hit ? *hit : UiRaycastHit{};
    p.current.screenPosition = ev.screenPosition;
    updateEnter(p, hit ? hit->object.get() : nullptr);
  }
  GameObject* drag = p.drag.get();
  if (!p.dragging) {
    // Until a drag begins, the drag target is whatever takes drags now: game code may switch
    // a list's scroll view on just after the finger went down (a character in the board).
    if (GameObject* element = p.pressHit.object.get()) {
      // Searched from the object that was pressed, not the one now under the finger, so a drag
      // belongs to where it started.
      drag = handlerTarget<UiDragHandler>(element);
      p.drag = Handle<GameObject>(drag);
    }
    if (!drag) return;
    float thr = dragThresholdPixels();
    Vec2 d = p.position - p.pressPosition;
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 against
    // 100, which is not less, so the drag begins.
    if (d.dot(d) < thr * thr) return;
    p.dragging = true;
    // A finger that dragged did not tap: no click at the release, whoever takes the drag.
    p.eligible = false;
    UiPointerEvent e = eventOf(p);
    execute<UiBeginDragHandler>(drag, [&](UiBeginDragHandler& h) { h.onBeginDrag(e); });
    moved = true;  // the movement that began the drag is also its first drag step
  } else if (!drag) {
    return;
  }
  // Skipped when the object that took the press is also the one dragged; it keeps the press and
  // gets its up at the release. A button in a scroll view loses it here, once, as the press is
  // then reset.
  if (p.press.get() != p.drag.get()) {
    // The drag takes the finger over: whatever held the press lets go now.
    if (GameObject* press = p.press.get()) {
      UiPointerEvent e = eventOf(p);
      execute<UiPointerUpHandler>(press, [&](UiPointerUpHandler& h) { h.onUiPointerUp(e); });
    }
    p.press.reset();
    p.rawPress.reset();
  }
  // Looked up again because the begin-drag and up handlers above may have destroyed the target.
  if (moved && (drag = p.drag.get())) {
    UiPointerEvent e = eventOf(p);
    execute<UiDragHandler>(drag, [&](UiDragHandler& h) { h.onDrag(e); });
  }
}

void UiSystem::pointerUp(const PointerEvent& ev, bool cancelled) {
  auto it = pointers_.find(ev.fingerId);
  if (it == pointers_.end() || !it->second.down) return;
  PointerState& p = it->second;
  p.delta = ev.screenPosition - p.position;
  p.position = ev.screenPosition;
  auto hit = raycast(ev.screenPosition);
  p.current = hit ? *hit : UiRaycastHit{};
  p.current.screenPosition = ev.screenPosition;
  GameObject* element = hit ? hit->object.get() : nullptr;

  // One snapshot serves up, click and end-drag, in that order. It is taken before the state is
  // cleared, so the end-drag handler still sees `dragging` as true.
  UiPointerEvent e = eventOf(p);
  e.cancelled = cancelled;
  if (GameObject* press = p.press.get())
    execute<UiPointerUpHandler>(press, [&](UiPointerUpHandler& h) { h.onUiPointerUp(e); });
  GameObject* clickUnder = handlerTarget<UiPointerClickHandler>(element);
  GameObject* click = p.click.get();
  // The release must resolve to the same click handler as the press. Pressing a button's icon and
  // letting go over its label counts, since both searches climb to the button.
  if (!cancelled && p.eligible && click && click == clickUnder) {
    p.lastClick = p.click;
    p.lastClickTime = p.pressTime;
    execute<UiPointerClickHandler>(click, [&](UiPointerClickHandler& h) { h.onPointerClick(e); });
  }
  if (p.dragging)
    if (GameObject* drag = p.drag.get()) execute<UiEndDragHandler>(drag, [&](UiEndDragHandler& h) { h.onEndDrag(e); });

  // Cleared only after the handlers have run, so pressed() still answers inside them; after this a
  // second release for the finger is ignored.
  p.down = false;
  p.dragging = false;
  p.eligible = false;
  p.press.reset();
  p.rawPress.reset();
  p.drag.reset();
  p.click.reset();
  // A touch leaves the screen with the finger; the mouse stays where it is.
  if (ev.fingerId != kMouseFinger || cancelled)
    updateEnter(p, nullptr);
  else
    updateEnter(p, element);
}

void UiSystem::hover(int finger, Vec2 screen) {
  PointerState& p = state(finger);
  // A held finger is followed by pointerDrag(), so hovering must not touch its position or delta.
  if (p.down) return;
  p.delta = screen - p.position;
  p.position = screen;
  auto hit = raycast(screen);
  p.current = hit ? *hit : UiRaycastHit{};
  p.current.screenPosition = screen;
  updateEnter(p, hit ? hit->object.get() : nullptr);
}

void UiSystem::pointerGone(int finger) {
  auto it = pointers_.find(finger);
  // A finger still down is left alone: its exit comes from pointerUp().
  if (it == pointers_.end() || it->second.down) return;
  updateEnter(it->second, nullptr);
}

void UiSystem::frame() {
  // The mouse: its latest move with no button down is where it hovers.
  for (const PointerInput& in : input_->frameInput()) {
    if (in.finger != kMouseFinger) continue;
    // The inputs are taken in order, so the last one in the frame decides: a move after a
    // CancelAll brings the mouse back.
    if (in.kind == PointerInput::Kind::Move || in.kind == PointerInput::Kind::Up) {
      mouse_ = in.position;
      mouseSeen_ = true;
    } else if (in.kind == PointerInput::Kind::CancelAll) {
      mouseSeen_ = false;
      pointerGone(kMouseFinger);
    }
  }
  // Runs each frame even if the mouse rests, so an element that slides under it gets its enter.
  // While the button is held the touch exists and the hook drives the events instead.
  if (mouseSeen_ && !input_->touch(kMouseFinger)) hover(kMouseFinger, mouse_);
}

// ============================================================================
// 6. Drawing
// ============================================================================

namespace {
Rect screenBox(const PointMap& m, const Rect& r) {
  // Maps all four corners, because rotation or perspective can make any of them the outermost. The
  // clip of a rotated mask is thus the upright box around it.
  Vec2 p[4] = {m({r.x, r.y, 0}), m({r.xMax(), r.y, 0}), m({r.x, r.yMax(), 0}), m({r.xMax(), r.yMax(), 0})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void drawTree(GameObject& go, Painter& painter, const Canvas& canvas, const PointMap& base) {
  if (go.isDestroyed() || !go.activeInHierarchy()) return;
  Mask* mask = nullptr;
  for (Mask* m : go.getComponents<Mask>()) {
    if (m->isActiveAndEnabled()) {
      mask = m;
      break;
    }
  }
  // Goes from the object's space to the world and then to the screen. Children get `base`, not
  // `local`, because their own localToWorld() already includes their parents.
  PointMap local = base.after(go.transform().localToWorld());
  if (mask) {
    const RectTransform* rt = go.getComponent<RectTransform>();
    painter.pushClip(rt ? screenBox(local, rt->rect()) : Rect{});
  }
  for (Graphic* g : go.getComponents<Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    // Hides only the mask's own graphics; the clip stays and the children are still drawn.
    if (mask && !mask->showMaskGraphic) continue;
    UiDrawContext ctx{painter, canvas, local, canvas.scaleFactor()};
    g->drawGraphic(ctx);
  }
  std::vector<Transform*> children = go.transform().rawChildren();
  // Children come after their parent and later siblings after earlier ones, the same order
  // castTree() numbers, so what is seen in front is also hit first.
  for (Transform* c : children) drawTree(c->gameObject(), painter, canvas, base);
  if (mask) painter.popClip();
}
}  // namespace

void UiSystem::draw(Painter& painter) {
  if (!painter.ok()) return;
  // Laid out again here, since handlers and game logic may have changed the tree after the last
  // ray cast.
  updateCanvases();
  for (Canvas* c : canvases()) {
    Camera* cam = c->activeCamera();
    if (cam && cam->target()) {
      if (!warnedTarget_) {
        warnedTarget_ = true;
        log::warn("Canvas \"{}\": its camera draws into a texture; camera-space UI is drawn on the screen only",
                  c->gameObject().path());
      }
      continue;
    }
    // Keeps a camera-space canvas within its camera's part of the screen; the pop below must match
    // it before the next canvas is drawn.
    if (cam) painter.pushClip(cam->pixelRect());
    drawTree(c->gameObject(), painter, *c, c->worldToScreenMap());
    if (cam) painter.popClip();
  }
}

}  // namespace engine
