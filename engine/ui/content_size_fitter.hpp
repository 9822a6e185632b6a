#pragma once
// Sizes a rectangle to what it holds: the preferred size of the layout group on the same
// object (its children, spacing and padding), or of a Text on it. Each axis is either left
// alone (Unconstrained) or set to the preferred size (PreferredSize). The scroll view's
// content usually carries one, so that it grows with its list. Applied by the UI system once
// a frame, before the layout groups.

#include "engine/core/component.hpp"
#include "engine/core/enum.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

DH_ENUM(SizeFitMode, Unconstrained = 0, PreferredSize = 1)

class ContentSizeFitter : public Component {
 public:
  SizeFitMode horizontalFit = SizeFitMode::Unconstrained;
  SizeFitMode verticalFit = SizeFitMode::Unconstrained;

  static void declareFields(Fields& f);
  /// Applies the fit now; true when the size changed.
  bool fit();
};

}  // namespace engine
