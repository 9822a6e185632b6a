#pragma once
// [SECTION] index
//   1. The UI system of a world: canvases, layout, ray cast, pointer events, drawing
//   2. Free helpers: screen points to an element's local space
//
// The UI system is a world service (made by the first Canvas that is enabled). Each frame:
//   - Input phase: the Input service routes fingers. It asks the UI first (the hook below):
//     a finger that goes down over a UI element belongs to the UI and reaches no collider.
//     Press, drag and release of those fingers become UI pointer events (ui_events.hpp);
//     then the mouse's hover position (finger 0 with no button down) is tested for enter
//     and exit.
//   - Draw phase, after every world camera (a render overlay): canvases are placed, layout
//     groups and size fitters run where something changed, and the canvases are drawn.
//     With no display open the same layout pass runs there without drawing, so logic that
//     reads positions sees the same tree either way.
// A ray cast places the canvases and runs the layout first too, so it always sees the tree
// as it is now, also in a frame where nothing has been drawn yet.
//
// The UI ray cast at a screen point returns the graphics under it that are ray cast targets,
// front first: canvases by drawing order (overlays over camera-space canvases, then higher
// sortingOrder, then the later enabled), and within a canvas by drawing order (later in the
// tree is in front). A point outside a Mask above a graphic, or outside the camera
// rectangle of a camera-space canvas, does not hit it.

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/types.hpp"
#include "engine/ui/ui_events.hpp"

namespace engine {

class Canvas;
class Input;
class RectTransform;
class RenderService;
class Transform;
struct PointerEvent;

// ============================================================================
// 1. The UI system
// ============================================================================

/// Drawing order of the UI among the render overlays.
inline constexpr int kUiOverlayOrder = 1000;

class UiSystem : public WorldService {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The UI system of the current world, made if needed; null without a world.
  static UiSystem* current();
  /// True when the UI ray cast of the current world hits an element at this screen point.
  static bool isPointerOverGameObject(Vec2 screen);

  // ---- canvases ----
  void addCanvas(Canvas* c);
  void removeCanvas(Canvas* c);
  /// Enabled root canvases, back to front.
  std::vector<Canvas*> canvases() const;
  /// The area overlays cover; the display's content rectangle unless overridden.
  Rect overlayArea() const;
  /// Lays the overlays out for this area instead of the display's (a screen that is not
  /// there, in tests and tools); nullopt goes back to the display.
  void setScreenOverride(std::optional<Rect> area) { override_ = area; }

  /// Places every canvas, brings rectangles in line and runs the size fitters and layout
  /// groups that need it.
  void updateCanvases();

  // ---- ray cast ----
  /// Every hit at a screen point, front first.
  std::vector<UiRaycastHit> raycastAll(Vec2 screen);
  /// The front hit, if any.
  std::optional<UiRaycastHit> raycast(Vec2 screen);
  bool isPointerOverUi(Vec2 screen) { return raycast(screen).has_value(); }

  // ---- pointer events ----
  /// Distance, in design pixels (1080 high), a finger must move from where it went down
  /// before a drag begins.
  float dragThreshold = 10;
  float dragThresholdPixels() const;
  /// Feeds one pointer stage as the Input service does (tests may call it directly).
  void pointerDown(const PointerEvent& e);
  void pointerDrag(const PointerEvent& e);
  void pointerUp(const PointerEvent& e, bool cancelled);
  /// A mouse hovering at `screen` (no button down): enter and exit only.
  void hover(int finger, Vec2 screen);
  /// The finger leaves the screen: exit from whatever it was over.
  void pointerGone(int finger);
  /// The element a finger is over, or null.
  GameObject* hovered(int finger) const;
  /// The object holding a finger's press, or null.
  GameObject* pressed(int finger) const;

  // ---- drawing ----
  /// Draws every canvas (called as a render overlay after the world cameras).
  void draw(Painter& painter);

 private:
  struct PointerState {
    int finger = 0;
    bool down = false;
    Vec2 position, pressPosition, delta;
    UiRaycastHit current, pressHit;
    Handle<GameObject> enter;
    std::vector<Handle<GameObject>> hovered;  // element first, then its parents
    Handle<GameObject> press, rawPress, drag, click;
    bool dragging = false, eligible = false;
    double pressTime = 0;
    int clickCount = 0;
    Handle<GameObject> lastClick;
    double lastClickTime = -1;
  };

  PointerState& state(int finger);
  UiPointerEvent eventOf(const PointerState& p) const;
  void updateEnter(PointerState& p, GameObject* element);
  void frame();
  double now() const;

  World& world_;
  Input* input_ = nullptr;
  RenderService* render_ = nullptr;
  Connection hook_, overlay_, system_, layoutSystem_;
  std::vector<Handle<Canvas>> canvases_;
  std::optional<Rect> override_;
  std::unordered_map<int, PointerState> pointers_;
  Vec2 mouse_;
  bool mouseSeen_ = false;
  bool warnedTarget_ = false;
};

// ============================================================================
// 2. Free helpers
// ============================================================================

/// Where the ray through a screen point meets the plane (local z = 0) of `t`, in the local
/// space of `t`; the ray is that of the root canvas above `t` (an overlay's if none).
/// False when the plane is edge-on to the ray.
bool screenPointToLocal(const Transform& t, Vec2 screen, Vec2& local);
/// A world point below a canvas to screen pixels, through that canvas.
Vec2 uiWorldToScreen(const Transform& t, Vec3 world);
/// The screen box around an element's rectangle (where a script taps it, what a test reads).
Rect screenRectOf(const RectTransform& rt);

}  // namespace engine
