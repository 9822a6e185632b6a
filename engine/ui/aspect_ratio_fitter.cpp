#include "engine/ui/aspect_ratio_fitter.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void AspectRatioFitter::declareFields(Fields& f) {
  f.field("aspectMode", &AspectRatioFitter::aspectMode).field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

bool AspectRatioFitter::fit() {
  if (aspectMode == AspectMode::None) return false;
  if (!(aspectRatio > 0) || !std::isfinite(aspectRatio)) {
    // A zero, negative or NaN ratio has no rectangle; say so once and leave it alone.
    if (!warned_) {
      warned_ = true;
      log::warn("AspectRatioFitter on \"{}\": aspect ratio {} is not a positive number; left unfitted",
                gameObject().path(), aspectRatio);
    }
    return false;
  }
  RectTransform& rt = requireRectTransform(gameObject());
  const Rect before = rt.rect();
  switch (aspectMode) {
    case AspectMode::WidthControlsHeight:
      rt.setSizeWithCurrentAnchors(RectAxis::Vertical, before.width / aspectRatio);
      break;
    case AspectMode::HeightControlsWidth:
      rt.setSizeWithCurrentAnchors(RectAxis::Horizontal, before.height * aspectRatio);
      break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      const Vec2 parent = rt.parentRectangle().size();
      if (parent.x <= 0 || parent.y <= 0) return false;
      Vec2 size{parent.x, parent.x / aspectRatio};
      const bool tooTall = size.y > parent.y;
      // Fitting takes the height when the width-led size is too tall; enveloping takes it
      // when the width-led size is too short.
      if ((aspectMode == AspectMode::FitInParent) == tooTall) size = {parent.y * aspectRatio, parent.y};
      rt.setAnchors({0, 0}, {1, 1});
      rt.setAnchoredPosition({0, 0});
      rt.setSizeDelta(size - parent);
      break;
    }
    case AspectMode::None:
      break;
  }
  const Rect after = rt.rect();
  return after.width != before.width || after.height != before.height;
}

DH_REGISTER_COMPONENT(AspectRatioFitter);

}  // namespace engine
