#pragma once
// Pinch-zoom and drag of an object by the fingers that went down on it (on its colliders or
// those of its descendants): one finger drags it, two fingers move and zoom it about their
// midpoint, within [minScale, maxScale] of its local scale (x and y alike). A third finger
// is ignored until one of the first two lifts.
//
// Fingers that went down on the UI, or on something that is not this object, are not its.
// A tap on a child (an area of a picture) is also a finger of the gesture: the child decides
// for itself whether its release is a tap; pinchCount() lets it know that a second finger
// joined meanwhile, which makes the press a pinch, never a tap.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

class PinchZoom : public Component {
 public:
  float minScale = 0.5f;
  float maxScale = 4.f;
  bool allowDrag = true;
  bool allowZoom = true;

  /// Raised when the first finger of a gesture goes down on the object.
  Event<> OnGestureBegin;
  /// Raised when the last finger of a gesture lifts (or is cancelled).
  Event<> OnGestureEnd;

  static void declareFields(Fields& f);

  void update() override;
  void onDisable() override;

  /// Fingers of the gesture now.
  int fingerCount() const { return static_cast<int>(fingers_.size()); }
  /// Grows each time a second finger joins a gesture: a press that sees it change was part
  /// of a pinch.
  uint64_t pinchCount() const { return pinchCount_; }
  /// Sets the limits and brings the scale into them.
  void SetLimits(float minS, float maxS);

 private:
  struct Finger {
    int id;
    Vec2 last;  // screen pixels at the previous frame
  };
  bool ownsPress(int fingerId) const;
  void endGesture();
  std::vector<Finger> fingers_;
  uint64_t pinchCount_ = 0;
};

}  // namespace engine
