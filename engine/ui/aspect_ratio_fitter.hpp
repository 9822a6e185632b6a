#pragma once
// Keeps a rectangle at a width : height ratio (`aspectRatio`, width over height).
//   None                 leaves the rectangle alone.
//   WidthControlsHeight  height = width / aspectRatio.
//   HeightControlsWidth  width = height * aspectRatio.
//   FitInParent          the largest rectangle of that ratio inside the parent, centred:
//                        a picture shown whole, with bars where the screen's shape differs.
//   EnvelopeParent       the smallest rectangle of that ratio covering the parent, centred:
//                        a full-screen picture that fills any screen shape, cropped at the
//                        sides or at top and bottom, never stretched.
// The two parent modes stretch the anchors over the parent and centre the rectangle; the
// first two keep the anchors as set. Applied by the UI system once a frame, before content
// size fitters and layout groups.

#include "engine/core/component.hpp"
#include "engine/core/enum.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

DH_ENUM(AspectMode, None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4)

class AspectRatioFitter : public Component {
 public:
  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;

  static void declareFields(Fields& f);
  /// Applies the fit now; true when the rectangle changed.
  bool fit();

 private:
  bool warned_ = false;
};

}  // namespace engine
