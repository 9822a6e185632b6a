/*
 * Runs the layout pass shared by the groups and does the row and column arithmetic. layoutNow and
 * layoutIfChanged gather the children, pass them with the group's local rectangle to the virtual
 * computeLayout, and store a hash of the resulting state; layoutIfChanged skips the work while
 * that hash still matches. Positions go through startOffset and placeChild, which measure from the
 * left and the top, while RectTransform counts y upwards.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void LayoutGroup::declareFields(Fields& f) {
  f.field("padding", &LayoutGroup::padding).field("childAlignment", &LayoutGroup::childAlignment);
}

// Hashes the bits of the float, since converting it to an integer would make 1.25 and 1.5 look the
// same.
void LayoutGroup::mix(uint64_t& h, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  mix(h, uint64_t(bits));
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform().rawChildren()) {
    GameObject& go = c->gameObject();
    // Looks at the child's own active flag, so the group being inactive itself does not empty the
    // list.
    if (go.isDestroyed() || !go.activeSelf()) continue;
    if (RectTransform* rt = go.getComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

// The mixing depends on order, so swapping two siblings changes the result. Anchored positions are
// left out on purpose of the check: a child moved by hand must not cause a layout.
uint64_t LayoutGroup::signature(const std::vector<RectTransform*>& children, const Rect& rect) const {
  uint64_t h = 14695981039346656037ull;
  mix(h, rect.width);
  mix(h, rect.height);
  mix(h, rect.x);
  mix(h, rect.y);
  mix(h, padding.left);
  mix(h, padding.right);
  mix(h, padding.top);
  mix(h, padding.bottom);
  mix(h, uint64_t(childAlignment));
  hashSettings(h);
  mix(h, uint64_t(children.size()));
  for (RectTransform* c : children) {
    ObjectId id = c->gameObject().id();
    // The generation is part of the key, so a different object under the same index counts as a
    // change.
    mix(h, (uint64_t(id.index) << 32) | id.generation);
    mix(h, c->sizeDelta().x);
    mix(h, c->sizeDelta().y);
    mix(h, c->pivot().x);
    mix(h, c->pivot().y);
    mix(h, c->anchorMin().x);
    mix(h, c->anchorMin().y);
    mix(h, c->anchorMax().x);
    mix(h, c->anchorMax().y);
  }
  return h;
}

void LayoutGroup::layoutNow() {
  std::vector<RectTransform*> children = layoutChildren();
  Rect r = requireRectTransform(gameObject()).rect();
  computeLayout(children, r);
  // Taken after the layout: the children's new anchors and sizes are part of the state.
  signature_ = signature(children, r);
  laidOut_ = true;
}

bool LayoutGroup::layoutIfChanged() {
  std::vector<RectTransform*> children = layoutChildren();
  Rect r = requireRectTransform(gameObject()).rect();
  // Until the first layout signature_ holds no real hash, so the flag has to be tested first.
  if (laidOut_ && signature(children, r) == signature_) return false;
  computeLayout(children, r);
  signature_ = signature(children, r);
  laidOut_ = true;
  return true;
}

void LayoutGroup::placeChild(RectTransform& child, float x, float yDown, float width, float height, bool setWidth,
                             bool setHeight) {
  // Read before the anchors change: a stretched child's size depends on them, and this keeps the
  // size it has now.
  Vec2 size = child.rect().size();
  if (setWidth) size.x = width;
  if (setHeight) size.y = height;
  // Anchored at one point (the top-left corner), the size is the size delta itself.
  child.setAnchors({0, 1}, {0, 1});
  child.setSizeDelta(size);
  Vec2 p = child.pivot();
  // Converts the top-left corner to the pivot, with y turned upwards. A 100 by 40 child with a
  // centred pivot at x 10, yDown 20 gets (60, -40).
  child.setAnchoredPosition({x + size.x * p.x, -yDown - size.y * (1 - p.y)});
}

float LayoutGroup::startOffset(int axis, float required, const Rect& rect) const {
  float inner = axis == 0 ? rect.width - padding.horizontal() : rect.height - padding.vertical();
  float before = axis == 0 ? padding.left : padding.top;
  float frac = axis == 0 ? anchorFractionX(childAlignment) : anchorFractionDown(childAlignment);
  // With 300 inside, a block of 200, padding 10 and a fraction of 0.5 the start is 10 + 50 = 60. A
  // block larger than the inner space makes the second term negative, so it can start before the
  // padding.
  return before + (inner - required) * frac;
}

// ---------------------------------------------------------------------------- row / column

void HorizontalOrVerticalLayoutGroup::declareFields(Fields& f) {
  LayoutGroup::declareFields(f);
  f.field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::hashSettings(uint64_t& h) const {
  mix(h, spacing);
  // The axis is 0 or 1 and takes the lowest bit; the flags take one bit apiece above it.
  mix(h, uint64_t(axis_) | uint64_t(childControlWidth) << 1 | uint64_t(childControlHeight) << 2 |
             uint64_t(childForceExpandWidth) << 3 | uint64_t(childForceExpandHeight) << 4);
}

Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
  std::vector<RectTransform*> children = layoutChildren();
  float along = 0, across = 0;
  for (RectTransform* c : children) {
    Vec2 s = c->rect().size();
    along += axis_ == 0 ? s.x : s.y;
    across = std::max(across, axis_ == 0 ? s.y : s.x);
  }
  // The size is unsigned, so without this test an empty group would wrap around to a huge number
  // of gaps.
  if (children.size() > 1) along += spacing * float(children.size() - 1);
  if (axis_ == 0) return {along + padding.horizontal(), across + padding.vertical()};
  return {across + padding.horizontal(), along + padding.vertical()};
}

void HorizontalOrVerticalLayoutGroup::computeLayout(const std::vector<RectTransform*>& children, const Rect& rect) {
  // The code below subtracts 1 from the child count and divides by it, so it needs at least one
  // child.
  if (children.empty()) return;
  const int main = axis_, cross = 1 - axis_;
  const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
  const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
  const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float innerMain = main == 0 ? rect.width - padding.horizontal() : rect.height - padding.vertical();
  const float innerCross = cross == 0 ? rect.width - padding.horizontal() : rect.height - padding.vertical();
  const size_t n = children.size();
  const float gaps = spacing * float(n - 1);

  std::vector<float> size(n), slot(n);
  float sum = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 s = children[i]->rect().size();
    size[i] = main == 0 ? s.x : s.y;
    sum += size[i];
  }
  // Negative when the children overflow; the slots then stay at the children's sizes and nothing
  // is shrunk.
  float leftover = innerMain - gaps - sum;
  for (size_t i = 0; i < n; ++i) {
    slot[i] = size[i];
    if (expandMain && leftover > 0) {
      // With 300 inside, a gap of 10 and children of 100 and 50, the leftover 140 adds 70 to both,
      // giving slots of 170 and 120. A controlled child grows to its slot; another keeps its size
      // and is aligned within the slot further down.
      slot[i] += leftover / float(n);
      if (controlMain) size[i] = slot[i];
    }
  }
  float total = gaps;
  for (float s : slot) total += s;
  float pos = startOffset(main, total, rect);
  const float alignMain = main == 0 ? anchorFractionX(childAlignment) : anchorFractionDown(childAlignment);
  for (size_t i = 0; i < n; ++i) {
    RectTransform& c = *children[i];
    Vec2 s = c.rect().size();
    float crossSize = cross == 0 ? s.x : s.y;
    // Across the axis a child is stretched only when control and expand are both on; otherwise it
    // keeps its size and is aligned.
    if (controlCross && expandCross) crossSize = innerCross;
    float crossPos = startOffset(cross, crossSize, rect);
    // A child of 100 in a slot of 170 moves by 35 when the fraction is 0.5.
    float mainPos = pos + (slot[i] - size[i]) * alignMain;
    bool setMain = controlMain, setCross = controlCross && expandCross;
    if (main == 0)
      placeChild(c, mainPos, crossPos, size[i], crossSize, setMain, setCross);
    else
      placeChild(c, crossPos, mainPos, crossSize, size[i], setCross, setMain);
    // Advances by the slot, not the child's size, so uncontrolled children still spread out.
    pos += slot[i] + spacing;
  }
}

}  // namespace engine
