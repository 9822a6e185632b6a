#pragma once
// Clips the drawing and the ray cast of everything below this object to its rectangle (the
// viewport of a scroll view). The clip is the rectangle itself, not the shape of an image on
// it; for drawing it is the screen-aligned box around the rectangle, so a rotated mask clips
// to its bounding box. `showMaskGraphic` off hides the mask object's own graphic (it is
// still hit by the ray cast).

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;

  static void declareFields(Fields& f);
  void awake() override;
};

}  // namespace engine
