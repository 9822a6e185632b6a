/*
 * Works out a rectangle from anchors, pivot and size, and keeps the transform's x and y in step
 * with the anchored position. The basic setters call sync first to take in a move made directly on
 * the transform, then change the field, and writeLocal and notifyRectChanged carry the effect to
 * the transform and the children. applied_ records the last state on which both sides agreed,
 * which is how sync tells who moved. It is mutable, like the anchored position, because const
 * reads may sync too.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

namespace {
float axisOf(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
void setAxis(Vec2& v, int a, float f) { (a == 0 ? v.x : v.y) = f; }
}  // namespace

void RectTransform::declareFields(Fields& f) {
  f.field("anchorMin", &RectTransform::anchorMin_)
      .field("anchorMax", &RectTransform::anchorMax_)
      .field("pivot", &RectTransform::pivot_)
      .field("sizeDelta", &RectTransform::sizeDelta_)
      .field("anchoredPosition", &RectTransform::anchoredPosition_);
}

void RectTransform::awake() { sync(); }

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  if (!p || p->gameObject().isDestroyed()) return nullptr;
  return p->gameObject().getComponent<RectTransform>();
}

Rect RectTransform::parentRectangle() const {
  if (canvasDriven_) return {};
  if (RectTransform* p = parentRect()) return p->rect();
  return {};
}

// Computed on demand by walking up the parents, so nothing cached can go stale. Anchors 0 to 1 in
// a parent 800 wide with a size delta of -20 give a width of 780, and a pivot of 0.5 puts the left
// edge at -390.
Rect RectTransform::rect() const {
  Vec2 size = sizeDelta_;
  if (!canvasDriven_) {
    Rect pr = parentRectangle();
    size.x += (anchorMax_.x - anchorMin_.x) * pr.width;
    size.y += (anchorMax_.y - anchorMin_.y) * pr.height;
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point the anchored position is measured from: anchors 0 and 1 with a pivot of 0.5 give the
// middle of the parent.
Vec2 RectTransform::anchorRef(const Rect& pr) const {
  return {pr.x + pr.width * lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
          pr.y + pr.height * lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::writeLocal() const {
  if (canvasDriven_ || isDestroyed()) return;
  Transform& t = transform();
  Transform* p = t.parent();
  Vec2 ref = anchorRef(parentRectangle());
  Vec2 want = ref + anchoredPosition_;
  Vec3 lp = t.localPosition();
  if (lp.x != want.x || lp.y != want.y) t.setLocalPosition({want.x, want.y, lp.z});
  // Recorded even when the transform was already in place, because the reference or the parent may
  // have changed.
  applied_ = {true, p ? p->gameObject().id() : ObjectId{}, ref, want, anchoredPosition_};
}

// Tests in order: fields changed or nothing applied yet, transform moved, and last, only the
// parent or the reference changed. A changed field therefore beats a moved transform.
void RectTransform::sync() const {
  if (canvasDriven_ || isDestroyed()) return;
  // A field written behind our back (a scene file, a template override): the fields win.
  if (!applied_.valid || anchoredPosition_ != applied_.anchored) {
    writeLocal();
    return;
  }
  Transform& t = transform();
  Transform* p = t.parent();
  ObjectId pid = p ? p->gameObject().id() : ObjectId{};
  bool parentChanged = !(pid == applied_.parent);
  Vec3 lp = t.localPosition();
  Vec2 local{lp.x, lp.y};
  Vec2 refNow = anchorRef(parentRectangle());
  // If x was written as 100 against a reference of 50 and is now 130, the anchored x becomes 80.
  if (local != applied_.local) {
    // Someone moved the transform: take the anchored position back from it, measured from
    // the anchor it was placed against (the new parent's when it was re-parented).
    anchoredPosition_ = local - (parentChanged ? refNow : applied_.ref);
    // The transform already stands where the fields put it, so recording is enough. Otherwise the
    // parent's rectangle changed as well, and writeLocal shifts the transform to the new
    // reference.
    if (parentChanged || refNow == applied_.ref) {
      applied_ = {true, pid, refNow, local, anchoredPosition_};
      return;
    }
    writeLocal();
    return;
  }
  if (parentChanged || refNow != applied_.ref) writeLocal();
}

void RectTransform::notifyRectChanged() {
  for (Transform* c : transform().rawChildren()) {
    GameObject& go = c->gameObject();
    if (go.isDestroyed()) continue;
    RectTransform* rt = go.getComponent<RectTransform>();
    if (!rt) continue;
    rt->sync();
    // A child with equal anchors keeps its size whatever the parent does, so the walk can stop
    // there.
    if (rt->anchorMin_ != rt->anchorMax_) rt->notifyRectChanged();  // its size follows ours
  }
}

void RectTransform::setDrivenByCanvas(bool driven) {
  if (canvasDriven_ == driven) return;
  canvasDriven_ = driven;
  // Drops the old record, so that on release the fields are written out instead of the canvas's
  // placement being read as a move.
  applied_.valid = false;
  if (!driven) sync();
}

// ---------------------------------------------------------------------------- setters

void RectTransform::setAnchorMin(Vec2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(Vec2 a) { setAnchors(anchorMin_, a); }

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  // Without this, writeLocal below would overwrite a move of the transform that has not been taken
  // in yet.
  sync();
  anchorMin_ = min;
  anchorMax_ = max;
  writeLocal();
  notifyRectChanged();
}

void RectTransform::setPivot(Vec2 p) {
  if (p == pivot_) return;
  sync();
  pivot_ = p;
  // With stretched anchors the reference point depends on the pivot, so the transform may have to
  // move.
  writeLocal();
  notifyRectChanged();
}

void RectTransform::setSizeDelta(Vec2 s) {
  if (s == sizeDelta_) return;
  sync();
  sizeDelta_ = s;
  // No writeLocal is needed: the pivot's place does not depend on the object's own size, but
  // stretched children do.
  notifyRectChanged();
}

Vec2 RectTransform::anchoredPosition() const {
  sync();
  return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  sync();
  anchoredPosition_ = p;
  writeLocal();
}

Vec3 RectTransform::anchoredPosition3D() const {
  Vec2 a = anchoredPosition();
  return {a.x, a.y, transform().localPosition().z};
}

void RectTransform::setAnchoredPosition3D(Vec3 p) {
  Vec3 lp = transform().localPosition();
  // Writes x and y back unchanged, so sync does not take this for a move.
  transform().setLocalPosition({lp.x, lp.y, p.z});
  setAnchoredPosition(p.xy());
}

Vec2 RectTransform::offsetMin() const {
  Vec2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  Vec2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0, going from -50 to -30 gives size 80 and position 10, so the far edge stays at 50.
void RectTransform::setOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  Vec2 a = anchoredPosition();
  setSizeDelta(sizeDelta_ - d);
  setAnchoredPosition({a.x + d.x * (1 - pivot_.x), a.y + d.y * (1 - pivot_.y)});
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  Vec2 a = anchoredPosition();
  setSizeDelta(sizeDelta_ + d);
  setAnchoredPosition({a.x + d.x * pivot_.x, a.y + d.y * pivot_.y});
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float size) {
  int a = static_cast<int>(axis);
  Rect pr = parentRectangle();
  float parentSize = a == 0 ? pr.width : pr.height;
  Vec2 sd = sizeDelta_;
  // A width of 300 in a parent of 800 with anchors 0 to 1 needs a size delta of -500.
  setAxis(sd, a, size - parentSize * (axisOf(anchorMax_, a) - axisOf(anchorMin_, a)));
  setSizeDelta(sd);
}

void RectTransform::setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  int a = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  bool far = edge == RectEdge::Top || edge == RectEdge::Right;
  float end = far ? 1.f : 0.f;
  Vec2 mn = anchorMin_, mx = anchorMax_, sd = sizeDelta_;
  // Starts from the current values so that the other axis keeps its own.
  Vec2 ap = anchoredPosition();
  setAxis(mn, a, end);
  setAxis(mx, a, end);
  setAxis(sd, a, size);
  float p = axisOf(pivot_, a);
  // The pivot lies inward from the edge: at the right edge, inset 10, size 100 and pivot 0.5 give
  // -60; at the left edge, 60.
  setAxis(ap, a, far ? -inset - size * (1 - p) : inset + size * p);
  setAnchors(mn, mx);
  setSizeDelta(sd);
  setAnchoredPosition(ap);
}

// ---------------------------------------------------------------------------- corners

void RectTransform::localCorners(Vec3 out[4]) const {
  Rect r = rect();
  out[0] = {r.x, r.y, 0};
  out[1] = {r.x, r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::worldCorners(Vec3 out[4]) const {
  // localToWorld reads the transform, so pending field changes must reach it first.
  sync();
  localCorners(out);
  const Mat4& m = transform().localToWorld();
  for (int i = 0; i < 4; ++i) out[i] = m.transformPoint(out[i]);
}

RectTransform& requireRectTransform(GameObject& go) {
  if (RectTransform* rt = go.getComponent<RectTransform>()) return *rt;
  return *go.addComponent<RectTransform>();
}

DH_REGISTER_COMPONENT(RectTransform);

}  // namespace engine
