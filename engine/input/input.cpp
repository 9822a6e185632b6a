/*
 * Turns queued pointer events into a per-frame list of touches, follows one of them as the primary
 * pointer, and sends presses to the UI or to colliders. Once per frame it ages the known fingers,
 * takes in the events, rebuilds the touch list, updates the pointer and then routes, each stage
 * reading what the one before left. A finger gets at most one beginning or ending per frame; its
 * further events are held back for the next. Routing remembers what each finger pressed, so drags
 * and releases go there wherever the finger has moved.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

const char* pointerKindName(PointerInput::Kind k) {
  switch (k) {
    case PointerInput::Kind::Down:
      return "down";
    case PointerInput::Kind::Move:
      return "move";
    case PointerInput::Kind::Up:
      return "up";
    case PointerInput::Kind::Cancel:
      return "cancel";
    case PointerInput::Kind::CancelAll:
      return "cancelAll";
  }
  return "?";
}

namespace {
bool finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }
}  // namespace

Input::Input(World& world) : world_(world) {
  // The system captures this object's address, so the destructor has to take it out of the world
  // again.
  system_ = world_.addSystem(Phase::Input, [this](World&) { frame(); });
}

Input::~Input() { world_.removeSystem(Phase::Input, system_); }

// ---------------------------------------------------------------------------- feeding

void Input::feed(const PointerInput& e) { queue_.push_back(e); }

// The pointer leads into fingers_ and is good only until a finger is added or erased.
Input::Finger* Input::finger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

const Touch* Input::touch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// ---------------------------------------------------------------------------- frame

void Input::frame() {
  // Fingers that ended were listed during the last frame and go now, before new events are read.
  // The same id can therefore begin again in this very frame.
  std::erase_if(fingers_, [](const Finger& f) { return finished(f.phase); });
  // Giving up the primary finger here, not when it ended, keeps pointerFinger() valid for the
  // frame that shows the release.
  if (primary_ >= 0 && !finger(primary_)) primary_ = -1;
  for (Finger& f : fingers_) {
    f.previous = f.position;
    f.phase = TouchPhase::Stationary;  // until this frame's events say otherwise
  }

  takeInEvents();

  touches_.clear();
  for (Finger& f : fingers_) {
    // Compares where the finger stands after all its events, so one that moved away and back
    // within a frame stays Stationary. Began, Ended and Cancelled are left as they are.
    if (f.phase == TouchPhase::Stationary && !(f.position == f.previous)) f.phase = TouchPhase::Moved;
    touches_.push_back(
        Touch{f.id, f.phase, f.position, f.start, f.phase == TouchPhase::Began ? Vec2{} : f.position - f.previous});
  }
  // Comes before routing so that the handlers called there read this frame's pointer state.
  updatePointer();
  if (routing_) route();
}

void Input::takeInEvents() {
  // Held events are left out, because they were already part of this record in the frame they were
  // fed; a replay would otherwise get them twice.
  frameInput_ = queue_;
  std::vector<PointerInput> events;
  events.reserve(held_.size() + queue_.size());
  // Held events are older and go first. Down, up, down of one finger fed together thus give Began
  // in the first frame, Ended in the second and Began again in the third.
  events.insert(events.end(), held_.begin(), held_.end());
  events.insert(events.end(), queue_.begin(), queue_.end());
  queue_.clear();
  held_.clear();

  // Fingers that began or ended in this frame, or whose events already wait: their later
  // events wait for the next frame, in order.
  std::vector<int> locked;
  auto isLocked = [&](int id) { return std::find(locked.begin(), locked.end(), id) != locked.end(); };
  auto lock = [&](int id) {
    if (!isLocked(id)) locked.push_back(id);
  };

  for (const PointerInput& e : events) {
    if (e.kind == PointerInput::Kind::CancelAll) {
      bool anyLocked = false;
      // Say finger 1 is down from before and finger 2 began in this frame: 1 is cancelled now, 2
      // is locked and keeps its Began, and the event goes back to the held list to cancel 2 in the
      // next frame.
      for (Finger& f : fingers_) {
        if (finished(f.phase)) continue;
        if (isLocked(f.id)) {
          anyLocked = true;
          continue;
        }
        f.phase = TouchPhase::Cancelled;
        lock(f.id);
      }
      // A finger that only just began still shows its Began; the cancel reaches it next frame.
      if (anyLocked || !held_.empty()) held_.push_back(e);
      continue;
    }
    if (isLocked(e.finger)) {
      held_.push_back(e);
      continue;
    }
    Finger* f = finger(e.finger);
    switch (e.kind) {
      case PointerInput::Kind::Down:
        if (f) {
          f->position = e.position;  // a repeated down without an up: just a move
        } else {
          fingers_.push_back(Finger{e.finger, TouchPhase::Began, e.position, e.position, e.position});
          lock(e.finger);
        }
        break;
      case PointerInput::Kind::Move:
        // A move of a finger that is not down is dropped, except for the mouse, which may hover.
        // Even then it shifts the pointer only while no finger is primary.
        if (f)
          f->position = e.position;
        else if (e.finger == kMouseFinger && primary_ < 0)
          lastPointer_ = e.position;  // hovering mouse
        break;
      case PointerInput::Kind::Up:
      case PointerInput::Kind::Cancel:
        if (!f) break;  // not down: nothing to lift
        // A lift carries its own position, while a cancel does not, so a cancelled finger stays
        // where it was last seen.
        if (e.kind == PointerInput::Kind::Up) {
          f->position = e.position;
          f->phase = TouchPhase::Ended;
        } else {
          f->phase = TouchPhase::Cancelled;
        }
        lock(e.finger);
        break;
      case PointerInput::Kind::CancelAll:
        break;
    }
  }
}

void Input::updatePointer() {
  Vec2 before = pointerPosition_;
  pointerWentDown_ = pointerWentUp_ = false;
  // Only a finger that begins in this frame can take over, the first in the order they went down.
  // Fingers already held when the primary lifts stay ordinary touches.
  if (primary_ < 0) {
    for (const Touch& t : touches_) {
      if (t.phase == TouchPhase::Began) {
        primary_ = t.fingerId;
        pointerWentDown_ = true;
        break;
      }
    }
  }
  const Touch* p = primary_ >= 0 ? touch(primary_) : nullptr;
  if (p) {
    pointerHeld_ = !finished(p->phase);
    // A cancelled primary finger also counts as having gone up, so code waiting for the release is
    // not left hanging.
    pointerWentUp_ = finished(p->phase);
    lastPointer_ = p->position;
  } else {
    pointerHeld_ = false;
  }
  pointerPosition_ = lastPointer_;
  // A finger landing somewhere new is a jump, not a movement: nothing turns or scrolls by it.
  pointerDelta_ = pointerWentDown_ ? Vec2{} : pointerPosition_ - before;
}

// ---------------------------------------------------------------------------- mapping

void Input::setScreenSize(Vec2 pixels) {
  // A zero size would make the fit scale zero, and screenToDesign divides by that scale.
  if (pixels.x <= 0 || pixels.y <= 0) {
    log::warn("Input: ignoring screen size {}x{}", pixels.x, pixels.y);
    return;
  }
  screen_ = pixels;
}

// Fits the design area into the screen, centres it and flips y. On a 2400 x 1080 screen with a
// 1920 x 1080 design the scale is min(1.25, 1) = 1 and the side bars are 240 wide, so design (0,
// 0) lands on screen (240, 1080).
Vec2 Input::designToScreen(DesignPoint d) const {
  const double W = screen_.x, H = screen_.y, dw = design_.x, dh = design_.y;
  const double s = std::min(W / dw, H / dh);
  const double ox = (W - dw * s) / 2, oy = (H - dh * s) / 2;
  return {static_cast<float>(ox + d.x * s), static_cast<float>(H - (oy + d.y * s))};
}

// The exact reverse of designToScreen. Points in the bars are not clamped: in the same example
// screen x = 0 gives design x = -240.
DesignPoint Input::screenToDesign(Vec2 screen) const {
  const double W = screen_.x, H = screen_.y, dw = design_.x, dh = design_.y;
  const double s = std::min(W / dw, H / dh);
  const double ox = (W - dw * s) / 2, oy = (H - dh * s) / 2;
  return {(double(screen.x) - ox) / s, ((H - double(screen.y)) - oy) / s};
}

void Input::setOrthographic(OrthographicMapping m) {
  // Written as a negation so that NaN is refused too. Only the scale falls back to the old one;
  // the new centre and camera depth are still taken.
  if (!(m.pixelsPerUnit > 0)) {
    log::warn("Input: pixelsPerUnit must be above 0, keeping {}", ortho_.pixelsPerUnit);
    m.pixelsPerUnit = ortho_.pixelsPerUnit;
  }
  ortho_ = m;
  rayProvider_ = nullptr;
  worldToScreen_ = nullptr;
}

// Without a provider the offset from the screen's middle is divided by the scale. At 1920 x 1080
// and 100 pixels per unit, centred on the origin, pixel (1060, 540) gives a ray through world (1,
// 0).
std::optional<Ray> Input::screenPointToRay(Vec2 screen) const {
  if (rayProvider_) return rayProvider_(screen);
  Vec2 w = ortho_.center + (screen - screen_ * 0.5f) / ortho_.pixelsPerUnit;
  return Ray{Vec3(w, ortho_.cameraZ), Vec3{0, 0, 1}};
}

std::optional<Vec2> Input::worldToScreen(Vec3 world) const {
  if (worldToScreen_) return worldToScreen_(world);
  if (world.z < ortho_.cameraZ) return std::nullopt;  // behind the camera
  return (world.xy() - ortho_.center) * ortho_.pixelsPerUnit + screen_ * 0.5f;
}

std::optional<Vec3> Input::screenToWorld(Vec2 screen, float z) const {
  auto ray = screenPointToRay(screen);
  // A ray with almost no z direction runs along the plane, and the division below would blow up.
  if (!ray || std::fabs(ray->direction.z) < 1e-12f) return std::nullopt;
  float t = (z - ray->origin.z) / ray->direction.z;
  Vec3 p = ray->at(t);
  p.z = z;  // exact, whatever the rounding
  return p;
}

// ---------------------------------------------------------------------------- routing

Connection Input::addUiHook(UiHook hook) {
  // Ids start at 1, since a press uses 0 to say that no hook owns it.
  uint64_t id = nextHook_++;
  hooks_.push_back(HookSlot{id, std::move(hook)});
  return Connection{id};
}

// Presses the hook already owns keep its id. Their later events find no slot, yet fingerOnUi stays
// true until the finger is released.
void Input::removeUiHook(Connection c) {
  std::erase_if(hooks_, [&](const HookSlot& s) { return s.id == c.id; });
}

bool Input::isPointerOverUi(Vec2 screen) const {
  for (const HookSlot& s : hooks_)
    if (s.hook.hitTest && s.hook.hitTest(screen)) return true;
  return false;
}

bool Input::hearsUnderUi(const GameObject& go) {
  for (const Component* c : go.components())
    if (c->isActiveAndEnabled() && c->hearsPointerUnderUi()) return true;
  return false;
}

Input::Press* Input::pressOf(int fingerId) {
  for (Press& p : presses_)
    if (p.finger == fingerId) return &p;
  return nullptr;
}

GameObject* Input::pressedObject(int fingerId) const {
  for (const Press& p : presses_)
    if (p.finger == fingerId) return p.object.get();
  return nullptr;
}

bool Input::fingerOnUi(int fingerId) const {
  for (const Press& p : presses_)
    if (p.finger == fingerId) return p.uiHook != 0;
  return false;
}

void Input::setRoutingEnabled(bool on) {
  if (routing_ == on) return;
  routing_ = on;
  if (on) return;
  // The presses are taken out before anything is delivered, so a handler that asks for
  // pressedObject or switches routing again does not find them.
  std::vector<Press> released = std::move(presses_);
  presses_.clear();
  for (Press& p : released) {
    const Touch* t = touch(p.finger);
    // A finger with no touch in the current list still owes its target a release, so one is made
    // up at the pointer's position.
    Touch last = t ? *t : Touch{p.finger, TouchPhase::Cancelled, pointerPosition_, pointerPosition_, {}};
    deliver(p, PointerStage::Up, last, std::nullopt);
  }
}

void Input::deliver(Press& p, PointerStage stage, const Touch& t, std::optional<Vec3> hitPoint) {
  PointerEvent ev;
  ev.fingerId = t.fingerId;
  ev.screenPosition = t.position;
  ev.delta = t.delta;
  // The press passes the real hit point. Drags and releases have none and are projected onto the
  // plane at the depth of that hit, which keeps a dragged object at its own distance.
  if (hitPoint) {
    ev.worldPosition = *hitPoint;
  } else if (auto w = screenToWorld(t.position, p.depth)) {
    ev.worldPosition = *w;
  }
  const bool onUi = p.uiHook != 0;
  if (onUi) {
    for (const HookSlot& s : hooks_) {
      if (s.id != p.uiHook) continue;
      if (s.hook.onPointer) {
        auto fn = s.hook.onPointer;  // a copy: the hook may remove itself
        fn(stage, ev);
      }
      break;
    }
  }
  // Fetched after the UI hook has run, so an object the hook destroyed is skipped.
  GameObject* go = p.object.get();
  if (!go) return;
  // Hooks may add or remove components and objects: walk handles taken beforehand.
  std::vector<Handle<Component>> targets;
  for (Component* c : go->components()) targets.emplace_back(c);
  for (const Handle<Component>& h : targets) {
    Component* c = h.get();
    // Checked right before each call, because the component called before may have destroyed or
    // disabled this one. On a finger the UI owns, only components that ask to hear such presses
    // are called.
    if (!c || !c->isActiveAndEnabled() || (onUi && !c->hearsPointerUnderUi())) continue;
    switch (stage) {
      case PointerStage::Down:
        c->onPointerDown(ev);
        break;
      case PointerStage::Drag:
        c->onPointerDrag(ev);
        break;
      case PointerStage::Up:
        c->onPointerUp(ev);
        break;
    }
  }
}

void Input::route() {
  // Index loops: hooks called from here may press, release or turn routing off.
  for (size_t i = 0; i < touches_.size() && routing_; ++i) {
    // A copy, so the event data does not depend on the list while handlers run.
    const Touch t = touches_[i];
    switch (t.phase) {
      case TouchPhase::Began: {
        // A press left over under the same finger id would otherwise be found first by pressOf and
        // receive the new drags.
        std::erase_if(presses_, [&](const Press& p) { return p.finger == t.fingerId; });
        Press press;
        press.finger = t.fingerId;
        // The first hook that reports a hit owns the finger until it is released.
        for (const HookSlot& s : hooks_) {
          if (s.hook.hitTest && s.hook.hitTest(t.position)) {
            press.uiHook = s.id;
            break;
          }
        }
        std::optional<RaycastHit> hit;
        if (auto ray = screenPointToRay(t.position)) hit = world_.service<PhysicsWorld>().raycast(*ray, kInfinity, filter_);
        // Over the UI the collider only matters when something on it hears presses there.
        if (hit && (!press.uiHook || hearsUnderUi(hit->collider->gameObject()))) {
          press.object = Handle<GameObject>(&hit->collider->gameObject());
          press.depth = hit->point.z;
        }
        // A press on nothing is not stored, so its drags and its release are ignored, even if the
        // finger later slides over a collider.
        if (!press.uiHook && !press.object) break;
        // Stored before delivery: if the handler turns routing off, this press is in the list and
        // gets its release.
        presses_.push_back(press);
        deliver(press, PointerStage::Down, t, press.object ? std::optional<Vec3>(hit->point) : std::nullopt);
        break;
      }
      case TouchPhase::Moved:
      case TouchPhase::Stationary: {
        // Every frame while held, moving or not: dragged things creep the camera per frame.
        if (Press* p = pressOf(t.fingerId)) {
          // The handler may change presses_, which would leave the pointer dangling, so a copy is
          // delivered.
          Press copy = *p;
          deliver(copy, PointerStage::Drag, t, std::nullopt);
        }
        break;
      }
      case TouchPhase::Ended:
      case TouchPhase::Cancelled: {
        // The release goes to what was pressed, wherever the finger is now.
        if (Press* p = pressOf(t.fingerId)) {
          Press copy = *p;
          // Removed before the release is delivered, so a handler that turns routing off does not
          // trigger a second one. Inside onPointerUp, pressedObject already returns null for this
          // finger.
          std::erase_if(presses_, [&](const Press& q) { return q.finger == t.fingerId; });
          deliver(copy, PointerStage::Up, t, std::nullopt);
        }
        break;
      }
    }
  }
}

}  // namespace engine
