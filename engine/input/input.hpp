#pragma once
// [SECTION] index
//   1. Touches and raw pointer input
//   2. Screen, design and camera mapping
//   3. The Input service (per-frame touches, the primary pointer, feeding)
//   4. Pointer routing to colliders, and the UI hook
//
// Everything the player does with fingers and the mouse reaches the game through the Input
// service of its world. Platform events are translated first (sdl_input.hpp for SDL;
// scripts and tests feed the same PointerInput records), queued, and taken in at the start
// of each frame, in the Input phase:
//
//   platform events ──► PointerInput queue ──► touches of this frame ──► pointer routing
//
// Finger ids: the mouse (left button) is finger 0; each real touch gets a small id of its
// own (1, 2, ...) for as long as it stays down. Screen positions are pixels with the origin
// at the bottom left, y up.
//
// Frame rules, so that no quick tap is lost and a replay sees exactly what the player did:
//   - a finger that goes down and up before one frame shows Began in that frame and Ended in
//     the next: events of a finger that began or ended in this frame wait for the next one;
//   - several moves of one finger within a frame count as one (its latest position);
//   - an ended or cancelled touch is listed for one frame, then dropped.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"

namespace engine {

// ============================================================================
// 1. Touches and raw pointer input
// ============================================================================

DH_ENUM(TouchPhase, Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4)

/// The finger id of the mouse.
inline constexpr int kMouseFinger = 0;

/// One finger on the screen, as the game reads it this frame.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       ///< pixels, origin bottom left
  Vec2 startPosition;  ///< where it went down
  Vec2 delta;          ///< movement since the previous frame (zero when it began)
};

/// One pointer event after platform translation: what the platform layer, scripts and tests
/// feed to the Input service.
struct PointerInput {
  enum class Kind : uint8_t {
    Down,      ///< a finger (or the left mouse button) went down at `position`
    Move,      ///< it moved; for the mouse with no button held, the hover position
    Up,        ///< it was lifted at `position`
    Cancel,    ///< the system took this finger away (it ends as Cancelled)
    CancelAll  ///< focus lost / sent to the background: every finger ends as Cancelled
  };
  Kind kind = Kind::Move;
  int finger = kMouseFinger;
  Vec2 position;  ///< pixels, origin bottom left (unused by the cancels)
  bool operator==(const PointerInput&) const = default;
};

/// "down", "move", "up", "cancel", "cancelAll".
const char* pointerKindName(PointerInput::Kind k);

// ============================================================================
// 2. Screen, design and camera mapping
// ============================================================================

/// A screen point in design pixels: 1920 x 1080, origin top left, y down (as on a
/// screenshot), letterboxed into the real screen. Doubles, so that converting a screen
/// position there and back gives the very same float.
struct DesignPoint {
  double x = 0, y = 0;
  bool operator==(const DesignPoint&) const = default;
};

/// The camera used until the render module wires a real one: an orthographic view looking
/// along +z from z = `cameraZ`, with the world point `center` in the middle of the screen.
struct OrthographicMapping {
  Vec2 center{0, 0};
  float pixelsPerUnit = 100;
  float cameraZ = -100;
};

/// Makes the ray through a screen point (null when there is no camera to make it).
using RayProvider = std::function<std::optional<Ray>(Vec2 screen)>;
/// Projects a world point to screen pixels (null when it is not in front of the camera).
using WorldToScreenFn = std::function<std::optional<Vec2>(Vec3 world)>;

// ============================================================================
// 4. (types) Pointer routing and the UI hook
// ============================================================================

enum class PointerStage { Down, Drag, Up };

/// What the UI layer plugs into pointer routing. It is asked before any collider.
struct UiHook {
  /// True when a UI element lies under the screen point (the UI ray cast). No side effects.
  std::function<bool(Vec2 screen)> hitTest;
  /// Receives press, drag (every frame while held) and release of each finger that went
  /// down over the UI; those fingers reach no collider. Optional.
  std::function<void(PointerStage, const PointerEvent&)> onPointer;
};

// ============================================================================
// 3. The Input service
// ============================================================================

class Input : public WorldService {
 public:
  explicit Input(World& world);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // ---- feeding (platform layer, scripts, tests): taken in at the next frame ----
  void feed(const PointerInput& e);
  void press(int finger, Vec2 screen) { feed({PointerInput::Kind::Down, finger, screen}); }
  void move(int finger, Vec2 screen) { feed({PointerInput::Kind::Move, finger, screen}); }
  void release(int finger, Vec2 screen) { feed({PointerInput::Kind::Up, finger, screen}); }
  /// Focus lost or sent to the background: every touch ends as Cancelled.
  void cancelAll() { feed({PointerInput::Kind::CancelAll, 0, {}}); }
  /// Events fed before the current frame (whether taken in now or held for a later frame):
  /// what a recorder writes down for this frame.
  const std::vector<PointerInput>& frameInput() const { return frameInput_; }

  // ---- touches of this frame ----
  /// Every finger down this frame, plus those that ended in it, in the order they went down.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// The touch of a finger this frame, or null.
  const Touch* touch(int fingerId) const;

  // ---- the primary pointer (the one finger that plays the mouse) ----
  // The first finger to go down while there is no primary pointer becomes it, until it is
  // lifted (fingers already down when that happens never take over); with the mouse that is
  // simply the left button.
  /// Pixels, origin bottom left: the primary finger, else where the pointer was last seen.
  Vec2 pointerPosition() const { return pointerPosition_; }
  /// Movement of pointerPosition since the previous frame (pixels; y is the vertical axis);
  /// zero in the frame the pointer went down.
  Vec2 pointerDelta() const { return pointerDelta_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerWentDown() const { return pointerWentDown_; }
  bool pointerWentUp() const { return pointerWentUp_; }
  /// Finger id of the primary pointer, or -1.
  int pointerFinger() const { return primary_; }

  // ---- screen and design pixels ----
  /// Size of the drawable area in pixels (the render layer or the window code sets it).
  void setScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screen_; }
  void setDesignSize(Vec2 design) { design_ = design; }
  Vec2 designSize() const { return design_; }
  /// Design pixels (top left, y down, letterboxed) to screen pixels (bottom left, y up).
  Vec2 designToScreen(DesignPoint d) const;
  DesignPoint screenToDesign(Vec2 screen) const;

  // ---- camera ----
  void setRayProvider(RayProvider provider) { rayProvider_ = std::move(provider); }
  void setWorldToScreen(WorldToScreenFn fn) { worldToScreen_ = std::move(fn); }
  /// Goes back to the built-in orthographic camera, with these settings.
  void setOrthographic(OrthographicMapping m);
  const OrthographicMapping& orthographic() const { return ortho_; }
  std::optional<Ray> screenPointToRay(Vec2 screen) const;
  std::optional<Vec2> worldToScreen(Vec3 world) const;
  /// Where the ray through the screen point crosses the plane at world z (null when the
  /// ray runs along it or there is no camera).
  std::optional<Vec3> screenToWorld(Vec2 screen, float z) const;

  // ---- pointer routing ----
  /// Adds a UI layer (asked in the order added). Remove it before whatever its functions
  /// capture goes away.
  Connection addUiHook(UiHook hook);
  void removeUiHook(Connection c);
  /// True when some UI hook reports an element under the point.
  bool isPointerOverUi(Vec2 screen) const;
  /// Routing on or off (on by default). Turning it off releases every pressed collider.
  void setRoutingEnabled(bool on);
  bool routingEnabled() const { return routing_; }
  /// Which colliders presses look for: every kind and layer by default.
  void setRoutingFilter(QueryFilter f) { filter_ = f; }
  /// The object a finger pressed (its collider's object), or null.
  GameObject* pressedObject(int fingerId) const;
  /// True when the finger went down over the UI and belongs to it (a collider under it may
  /// hear it too, see Component::hearsPointerUnderUi).
  bool fingerOnUi(int fingerId) const;

 private:
  struct Finger {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position, start, previous;
  };
  struct Press {
    int finger = 0;
    Handle<GameObject> object;
    float depth = 0;      // world z of the hit: drags and releases are projected onto it
    uint64_t uiHook = 0;  // non-zero: the finger belongs to this UI hook
  };
  static bool hearsUnderUi(const GameObject& go);
  struct HookSlot {
    uint64_t id;
    UiHook hook;
  };

  void frame();
  void takeInEvents();
  void updatePointer();
  void route();
  void deliver(Press& p, PointerStage stage, const Touch& t, std::optional<Vec3> hitPoint);
  Press* pressOf(int finger);
  Finger* finger(int id);

  World& world_;
  Connection system_;
  std::vector<PointerInput> queue_;       // fed since the last frame
  std::vector<PointerInput> held_;        // waiting for a later frame
  std::vector<PointerInput> frameInput_;  // what was fed before this frame
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::vector<Press> presses_;
  std::vector<HookSlot> hooks_;
  uint64_t nextHook_ = 1;
  int primary_ = -1;
  Vec2 pointerPosition_, pointerDelta_, lastPointer_;
  bool pointerHeld_ = false, pointerWentDown_ = false, pointerWentUp_ = false;
  Vec2 screen_{1920, 1080};
  Vec2 design_{1920, 1080};
  OrthographicMapping ortho_;
  RayProvider rayProvider_;
  WorldToScreenFn worldToScreen_;
  QueryFilter filter_;
  bool routing_ = true;
};

}  // namespace engine
