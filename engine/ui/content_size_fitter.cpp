/*
 * Resizes a rectangle, on the axes set to PreferredSize, to what an active LayoutGroup on the same
 * object asks for, or else a Text. With neither present, fit() changes nothing and returns false.
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace engine {

void ContentSizeFitter::declareFields(Fields& f) {
  f.field("horizontalFit", &ContentSizeFitter::horizontalFit).field("verticalFit", &ContentSizeFitter::verticalFit);
}

bool ContentSizeFitter::fit() {
  if (horizontalFit == SizeFitMode::Unconstrained && verticalFit == SizeFitMode::Unconstrained) return false;
  Vec2 want;
  if (auto* g = getComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) {
    want = g->preferredSize();
  } else if (auto* t = getComponent<Text>()) {
    want = t->preferredSize();
  } else {
    return false;
  }
  RectTransform& rt = requireRectTransform(gameObject());
  Vec2 before = rt.rect().size();
  // Both axes use the size measured before either write, so a preferred height that depends on the
  // width follows the new width only at the next fit.
  if (horizontalFit == SizeFitMode::PreferredSize && want.x != before.x) rt.setSizeWithCurrentAnchors(RectAxis::Horizontal, want.x);
  if (verticalFit == SizeFitMode::PreferredSize && want.y != before.y) rt.setSizeWithCurrentAnchors(RectAxis::Vertical, want.y);
  return rt.rect().size() != before;
}

DH_REGISTER_COMPONENT(ContentSizeFitter);

}  // namespace engine
