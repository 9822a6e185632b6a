// Path tweens: the object's position follows a TweenPath built when the tween starts (its
// first point is where the object then stands), optionally turning about z to face the way
// it goes.

#include <cmath>
#include <cstddef>
#include <new>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/motion/tween_impl.hpp"

namespace engine {

using motion_detail::AnyValue;
using motion_detail::Core;
using motion_detail::NodeKind;
using motion_detail::TweenNode;
using motion_detail::TweenPool;
using motion_detail::TweenValue;

namespace {

// One block per tween: the value, then its points (the start and the waypoints), then the
// lengths along the path, which the path fills when the tween starts. A step of ten thousand
// path tweens then reads each tween's data from one place instead of four.
class PathValue final : public TweenValue {
 public:
  static std::unique_ptr<PathValue> make(ObjectId go, bool local, const std::vector<Vec3>& waypoints, PathOptions options) {
    const size_t n = waypoints.size() + 1;
    const size_t lengths = TweenPath::lengthCount(n, options.type, options.closed);
    void* mem = ::operator new(sizeof(PathValue) + n * sizeof(Vec3) + lengths * sizeof(float));
    return std::unique_ptr<PathValue>(::new (mem) PathValue(go, local, waypoints, options));
  }
  // The block came from ::operator new with its tail; it goes back the same way.
  static void operator delete(void* p) { ::operator delete(p); }

  void startUp(bool relative) override {
    if (built_) return;
    if (!haveStart_) {
      start_ = position();
      haveStart_ = true;
    }
    Vec3* points = pointsHere();
    points[0] = start_;
    if (relative)
      for (uint32_t i = 1; i < count_; ++i) points[i] = start_ + points[i];
    path_ = TweenPath::over(points, count_, options_.type, options_.closed, lengthsHere());
    built_ = true;
  }
  bool flipFrom(bool) override { return false; }
  bool setFrom(const AnyValue& v) override {
    const Vec3* p = std::get_if<Vec3>(&v);
    if (!p) return false;
    start_ = *p;
    haveStart_ = true;
    setPosition(start_);
    return true;
  }
  void apply(float t) override {
    // The path has no "beyond its ends": an overshooting ease waits at the end instead.
    const float f = clamp01(t);
    const Vec3 p = path_.pointAt(f, &hint_);
    Transform* tf = tr();
    if (!tf) return;
    if (local_)
      tf->setLocalPosition(p);
    else
      tf->setPosition(p);
    if (options_.orientToPath) orient(*tf, f, p);
  }
  float distance() const override { return path_.length(); }
  void prefetch() const override {
    path_.prefetch(hint_);
    if (options_.orientToPath) path_.prefetch(aheadHint_);
  }

 private:
  Transform* tr() const {
    Object* o = ObjectTable::instance().lookup(go_);
    return o ? &static_cast<GameObject*>(o)->transform() : nullptr;
  }
  Vec3 position() const {
    Transform* t = tr();
    return !t ? Vec3{} : local_ ? t->localPosition() : t->position();
  }
  void setPosition(Vec3 p) const {
    Transform* t = tr();
    if (!t) return;
    if (local_)
      t->setLocalPosition(p);
    else
      t->setPosition(p);
  }

  /// Aims the object's x axis at a point a little further along the way it is going. The
  /// way is read from how the fraction changed since the last write; a jump (a restart, a
  /// rewind, the start of a new restart loop) says nothing about it and keeps the last one.
  void orient(Transform& tf, float f, Vec3 here) {
    const float change = f - lastFraction_;
    if (change != 0.f && std::fabs(change) < 0.5f) forward_ = change > 0.f;
    lastFraction_ = f;
    const float ahead = options_.lookAhead;
    float a = f, b = forward_ ? f + ahead : f - ahead;
    if (path_.closed()) {
      b -= std::floor(b);  // round the joint
    } else if (b > 1.f) {
      a = 1.f - ahead;  // at the end: the way in to the end
      b = 1.f;
    } else if (b < 0.f) {
      a = ahead;
      b = 0.f;
    }
    const Vec3 d = path_.pointAt(b, &aheadHint_) - (a == f ? here : path_.pointAt(a, &backHint_));
    if (d.xy().length() < 1e-6f) return;  // standing still, or moving only in depth
    const float half = 0.5f * std::atan2(d.y, d.x);
    Transform* t = &tf;
    const Quat q = local_ ? t->localRotation() : t->rotation();
    Quat turned;
    if (q.x == 0.f && q.y == 0.f) {
      turned = Quat{0, 0, std::sin(half), std::cos(half)};  // the usual 2D case: a turn about z only
    } else {
      Vec3 e = q.toEuler();  // keep the x and y angles (a sprite mirrored by y = 180, say)
      e.z = 2.f * half * kRad2Deg;
      turned = Quat::euler(e);
    }
    if (local_)
      t->setLocalRotation(turned);
    else
      t->setRotation(turned);
  }

  PathValue(ObjectId go, bool local, const std::vector<Vec3>& waypoints, PathOptions options)
      : go_(go), local_(local), options_(options), count_(uint32_t(waypoints.size() + 1)) {
    Vec3* points = ::new (static_cast<void*>(reinterpret_cast<std::byte*>(this) + sizeof(PathValue))) Vec3[count_];
    std::copy(waypoints.begin(), waypoints.end(), points + 1);
    ::new (static_cast<void*>(lengthsBytes())) float[TweenPath::lengthCount(count_, options_.type, options_.closed)];
  }
  Vec3* pointsHere() { return std::launder(reinterpret_cast<Vec3*>(reinterpret_cast<std::byte*>(this) + sizeof(PathValue))); }
  std::byte* lengthsBytes() { return reinterpret_cast<std::byte*>(this) + sizeof(PathValue) + count_ * sizeof(Vec3); }
  float* lengthsHere() { return std::launder(reinterpret_cast<float*>(lengthsBytes())); }

  // What every step reads first.
  TweenPath path_;
  // Where on the path the last points were found (see TweenPath::pointAt).
  TweenPath::Cursor hint_, aheadHint_, backHint_;
  float lastFraction_ = 0.f;
  ObjectId go_;
  bool local_;
  bool forward_ = true;
  bool haveStart_ = false;
  bool built_ = false;
  PathOptions options_;
  uint32_t count_;  // points in the block: the start, then the waypoints
  Vec3 start_{};
};
static_assert(sizeof(PathValue) % alignof(Vec3) == 0 && alignof(Vec3) >= alignof(float), "the tail is laid out after the value");

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TweenHandle makePath(Transform& t, bool local, std::vector<Vec3> waypoints, float duration, PathOptions options) {
  GameObject& go = t.gameObject();
  if (go.isDestroyed()) return {};
  if (waypoints.empty()) {
    log::error("tween: a path for \"{}\" needs at least one waypoint", go.path());
    return {};
  }
  for (const Vec3& w : waypoints) {
    if (!finite(w)) {
      log::error("tween: a waypoint of the path for \"{}\" is not a number", go.path());
      return {};
    }
  }
  options.lookAhead = std::isfinite(options.lookAhead) ? std::clamp(options.lookAhead, 1e-4f, 0.5f) : 0.01f;
  TweenNode& n = Core::create(go.world().service<TweenRunner>(), NodeKind::Tweener,
                              PathValue::make(go.id(), local, waypoints, options), duration);
  n.hasTarget = true;
  n.target = go.id();
  return TweenHandle(TweenPool::instance().refOf(n));
}

}  // namespace

namespace tween {

TweenHandle path(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options) {
  return makePath(t, false, std::move(waypoints), duration, options);
}

TweenHandle pathLocal(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options) {
  return makePath(t, true, std::move(waypoints), duration, options);
}

}  // namespace tween

}  // namespace engine
