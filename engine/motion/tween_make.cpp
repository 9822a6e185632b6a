// [SECTION] index
//   1. Value arithmetic per type
//   2. Accessors: what a tween reads and writes (transform properties, getter/setter)
//   3. Value kinds: plain start→end, punch
//   4. The makers of tween.hpp
//   5. Operations on the current world's tweens

#include <cmath>
#include <optional>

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

// ============================================================================
// 1. Value arithmetic
// ============================================================================

template <class T>
struct Math;

// Math<T> supplies what a tween needs of its type: lerp to move, add for relative ends, distance
// for speed-based durations. The general template has no body, so a type without a specialisation
// fails to compile.
template <>
struct Math<float> {
  static float lerp(float a, float b, float t) { return a + (b - a) * t; }
  static float add(float a, float b) { return a + b; }
  static float distance(float a, float b) { return std::fabs(b - a); }
};
template <>
struct Math<Vec2> {
  static Vec2 lerp(Vec2 a, Vec2 b, float t) { return engine::lerp(a, b, t); }
  static Vec2 add(Vec2 a, Vec2 b) { return a + b; }
  static float distance(Vec2 a, Vec2 b) { return (b - a).length(); }
};
template <>
struct Math<Vec3> {
  static Vec3 lerp(Vec3 a, Vec3 b, float t) { return engine::lerp(a, b, t); }
  static Vec3 add(Vec3 a, Vec3 b) { return a + b; }
  static float distance(Vec3 a, Vec3 b) { return (b - a).length(); }
};
template <>
struct Math<Color> {
  static Color lerp(Color a, Color b, float t) { return engine::lerp(a, b, t); }
  // Channels are added without a clamp, alpha included, so 0.8 plus 0.5 gives 1.3.
  static Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  // Straight-line distance over four channels: opaque black to opaque white is the square root of
  // 3, about 1.73, and a speed counts in that unit.
  static float distance(Color a, Color b) {
    const float dr = b.r - a.r, dg = b.g - a.g, db = b.b - a.b, da = b.a - a.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
  }
};
template <>
struct Math<Quat> {
  // Slerp turns at an even rate, where mixing the components one by one would not.
  static Quat lerp(Quat a, Quat b, float t) { return slerp(a, b, t); }
  /// A relative rotation turns further by `b`, about the object's own axes.
  static Quat add(Quat a, Quat b) { return (a * b).normalized(); }
  /// Degrees between the two.
  static float distance(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The clamp keeps a rounding excess just above 1 out of acos, which would return NaN.
    // A quarter turn gives 0.7071, acos 45 degrees, doubled to 90; the largest result is 180.
    const float d = std::clamp(std::fabs(a.normalized().dot(b.normalized())), 0.f, 1.f);
    return 2.f * std::acos(d) * kRad2Deg;
  }
};

/// The ends are written exactly: a finished tween stands on its target, not next to it.
template <class T>
T lerpExact(const T& a, const T& b, float t) {
  // The formula alone can miss the end through rounding: in floats, from 100000000 to 1 at t = 1
  // gives 0, not 1. Other fractions, including an overshoot past 1, take the normal path.
  if (t == 0.f) return a;
  if (t == 1.f) return b;
  return Math<T>::lerp(a, b, t);
}

// The exact type is tried first, then two conversions: one number fills a vector, and a vector of
// angles becomes a rotation. Other pairs give nothing, which setFrom() reports as false. The
// number is accepted for any Vec3 tween, so from(2) on a move starts at (2,2,2).
template <class T>
std::optional<T> convert(const AnyValue& v) {
  if (auto* p = std::get_if<T>(&v)) return *p;
  if constexpr (std::is_same_v<T, Vec3>) {
    if (auto* f = std::get_if<float>(&v)) return Vec3{*f, *f, *f};  // a uniform scale
  }
  if constexpr (std::is_same_v<T, Quat>) {
    if (auto* e = std::get_if<Vec3>(&v)) return Quat::euler(*e);  // Euler angles
  }
  return std::nullopt;
}

// ============================================================================
// 2. Accessors
// ============================================================================

enum class Prop : uint8_t { Position, LocalPosition, LocalScale, Rotation, LocalRotation, Euler, LocalEuler };

/// A transform property, found again through the object's id at every read and write.
struct TransformAccess {
  ObjectId go;
  Prop prop;

  // The object may be destroyed between two steps, so no Transform pointer is kept. The cast
  // relies on go being the id of a GameObject, which access() sees to.
  Transform* tr() const {
    Object* o = ObjectTable::instance().lookup(go);
    return o ? &static_cast<GameObject*>(o)->transform() : nullptr;
  }
  Vec3 getVec() const {
    Transform* t = tr();
    if (!t) return {};
    switch (prop) {
      case Prop::Position: return t->position();
      case Prop::LocalPosition: return t->localPosition();
      case Prop::LocalScale: return t->localScale();
      case Prop::Euler: return t->eulerAngles();
      case Prop::LocalEuler: return t->localEulerAngles();
      // The two quaternion properties have no vector form here; they go through getQuat() and
      // setQuat().
      default: return {};
    }
  }
  void setVec(Vec3 v) const {
    Transform* t = tr();
    if (!t) return;
    switch (prop) {
      case Prop::Position: t->setPosition(v); break;
      case Prop::LocalPosition: t->setLocalPosition(v); break;
      case Prop::LocalScale: t->setLocalScale(v); break;
      case Prop::Euler: t->setEulerAngles(v); break;
      case Prop::LocalEuler: t->setLocalEulerAngles(v); break;
      default: break;
    }
  }
  Quat getQuat() const {
    Transform* t = tr();
    if (!t) return {};
    // Whatever is not the world rotation is treated as the local one, so this must be used with
    // just those two properties.
    return prop == Prop::Rotation ? t->rotation() : t->localRotation();
  }
  void setQuat(Quat q) const {
    Transform* t = tr();
    if (!t) return;
    if (prop == Prop::Rotation) t->setRotation(q);
    else t->setLocalRotation(q);
  }
};

// Gives a whole vector property the plain get and set that the value kinds below are written
// against. They take the accessor as a template argument, so a new source of values needs just
// these two functions.
struct VecAccess {
  TransformAccess a;
  Vec3 get() const { return a.getVec(); }
  void set(Vec3 v) const { a.setVec(v); }
};

/// One axis of a vector property. The other axes are read fresh at every write, so that a
/// move along x and another along y can run on the same object at once.
struct AxisAccess {
  TransformAccess a;
  int axis;
  float get() const {
    Vec3 v = a.getVec();
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
  }
  void set(float f) const {
    if (!a.tr()) return;
    // With axis 1 and f = 5, a current (1,2,3) is written back as (1,5,3). An axis other than 0 or
    // 1 means z.
    Vec3 v = a.getVec();
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = f;
    a.setVec(v);
  }
};

// The same adapter for rotations held as quaternions, used by the slerped turns and by
// punchRotation.
struct QuatAccess {
  TransformAccess a;
  Quat get() const { return a.getQuat(); }
  void set(Quat q) const { a.setQuat(q); }
};

// Reads and writes through functions given by the caller. The public makers refuse empty ones
// before they get here, so the tests are a second guard.
template <class T>
struct FnAccess {
  tween::Getter<T> getter;
  tween::Setter<T> setter;
  T get() const { return getter ? getter() : T{}; }
  void set(T v) const {
    if (setter) setter(v);
  }
};

/// The alpha of a colour; red, green and blue stay whatever they are at each write.
struct AlphaAccess {
  tween::Getter<Color> getter;
  tween::Setter<Color> setter;
  float get() const { return getter ? getter().a : 0.f; }
  void set(float a) const {
    if (!getter || !setter) return;
    // The getter runs again at each write, so a colour change made by other code during the fade
    // is kept. For a TweenAnimation fade this means that reflection is used for a read and a write
    // each time.
    Color c = getter();
    c.a = a;
    setter(c);
  }
};

// ============================================================================
// 3. Value kinds
// ============================================================================

template <class T, class Acc>
class PlainValue final : public TweenValue {
 public:
  PlainValue(Acc acc, T end) : acc_(std::move(acc)), end_(end) {}

  void startUp(bool relative) override {
    // The start is read when the tween starts and not when it is made, so a delayed tween sets off
    // from wherever the target stands by then. A start given through from() is kept.
    if (!haveStart_) {
      start_ = acc_.get();
      haveStart_ = true;
    }
    // The flag lets the offset be added once: from 2, a relative 5 ends at 7, and a second pass
    // would make it 9.
    if (relative && !endResolved_) end_ = Math<T>::add(start_, end_);
    endResolved_ = true;
  }
  bool flipFrom(bool relative) override {
    const T now = acc_.get();
    // The old end has to be used before the next line overwrites it. At 2 with an end of 5 the
    // tween runs from 5 to 2, or from 7 to 2 when relative.
    start_ = relative ? Math<T>::add(now, end_) : end_;
    end_ = now;
    // Both ends are final now. Without the second flag startUp() would add the offset again to a
    // relative tween.
    haveStart_ = endResolved_ = true;
    acc_.set(start_);
    return true;
  }
  bool setFrom(const AnyValue& v) override {
    std::optional<T> s = convert<T>(v);
    if (!s) return false;
    start_ = *s;
    // The end stays unresolved on purpose, so that a relative one is later counted from this given
    // start.
    haveStart_ = true;
    acc_.set(start_);
    return true;
  }
  void apply(float t) override { acc_.set(lerpExact(start_, end_, t)); }
  // Means something just after startUp(), when both ends are known.
  float distance() const override { return Math<T>::distance(start_, end_); }

 private:
  Acc acc_;
  T start_{};
  T end_;
  bool haveStart_ = false;
  bool endResolved_ = false;
};

/// A swing away from the start and back: `vibrato` full swings, shrinking linearly to
/// nothing at the end; swings to the far side of the start are scaled by `elasticity`.
float punchEnvelope(float t, int vibrato, float elasticity) {
  // Exactly 0 at both ends, because the sine of a whole number of turns is not exactly 0 in
  // floats. It also covers an ease that overshoots the range.
  if (t <= 0.f || t >= 1.f) return 0.f;
  // With vibrato 1 and elasticity 0.5: at t = 0.25 the sine is 1 and the result 0.75; at t = 0.75
  // the sine is -1, halved to -0.5, and the result is -0.125.
  float s = std::sin(2.f * kPi * static_cast<float>(vibrato) * t);
  if (s < 0.f) s *= elasticity;
  return s * (1.f - t);
}

// A tween that ends where it began. It is computed from the stored start at each step, so the
// offsets do not add up over time. The Rotation flag picks quaternion or vector storage at compile
// time.
template <class Acc, bool Rotation>
class PunchValue final : public TweenValue {
 public:
  // At least one swing is needed: with vibrato 0 the sine stays 0 and nothing moves. Elasticity 0
  // removes the swings to the far side, and 1 makes both sides alike apart from the fading.
  PunchValue(Acc acc, Vec3 punch, int vibrato, float elasticity)
      : acc_(std::move(acc)), punch_(punch), vibrato_(std::max(1, vibrato)), elasticity_(std::clamp(elasticity, 0.f, 1.f)) {}

  // The relative flag has no effect, since a punch is an offset from the start in either case.
  void startUp(bool) override {
    if (haveStart_) return;
    if constexpr (Rotation) startQ_ = acc_.get();
    else startV_ = acc_.get();
    haveStart_ = true;
  }
  // Start and end are the same place, so there is nothing to turn round; the caller logs an error
  // on false.
  bool flipFrom(bool) override { return false; }
  bool setFrom(const AnyValue&) override { return false; }
  void apply(float t) override {
    const float k = punchEnvelope(t, vibrato_, elasticity_);
    if constexpr (Rotation) {
      // Multiplying on the right turns the object about its own axes. When the envelope is 0 the
      // stored start is written untouched, so no rounding is left behind at the end.
      acc_.set(k == 0.f ? startQ_ : startQ_ * Quat::euler(punch_ * k));
    } else {
      acc_.set(k == 0.f ? startV_ : startV_ + punch_ * k);
    }
  }
  // The size of the punch, not the length of the path travelled: at a speed of 60, an amount of
  // length 30 lasts half a second.
  float distance() const override { return punch_.length(); }

 private:
  Acc acc_;
  Vec3 punch_;
  int vibrato_;
  float elasticity_;
  // One of these two starts is used, depending on Rotation.
  Vec3 startV_{};
  Quat startQ_{};
  bool haveStart_ = false;
};

// ============================================================================
// 4. Makers
// ============================================================================

TweenHandle handleOf(TweenNode& n) { return TweenHandle(TweenPool::instance().refOf(n)); }

// Common maker for tweens on a transform. It runs in the object's own world, whichever world is
// current, and takes the object as its target, so the tween dies with it.
TweenHandle makeOn(Transform& t, std::unique_ptr<TweenValue> v, float duration) {
  GameObject& go = t.gameObject();
  // On a destroyed object the value is freed and the handle is empty; settings chained on it do
  // nothing.
  if (go.isDestroyed()) return {};
  TweenNode& n = Core::create(go.world().service<TweenRunner>(), NodeKind::Tweener, std::move(v), duration);
  n.hasTarget = true;
  n.target = go.id();
  return handleOf(n);
}

// Common maker for tweens that go through functions. The target decides which runner is used and
// how long the tween may live; it is not what gets written.
TweenHandle makeFree(const Object* target, std::unique_ptr<TweenValue> v, float duration) {
  if (target && target->isDestroyed()) return {};
  TweenRunner* r = Core::runnerFor(target);
  if (!r) {
    log::error("tween: there is no world to run this tween in");
    return {};
  }
  TweenNode& n = Core::create(*r, NodeKind::Tweener, std::move(v), duration);
  // Without a target no object's death ends the tween, so whatever its functions capture must stay
  // valid until it finishes or is killed.
  if (target) {
    n.hasTarget = true;
    n.target = target->id();
  }
  return handleOf(n);
}

// The accessors above are built through this function, which guarantees that the stored id belongs
// to a GameObject.
TransformAccess access(Transform& t, Prop p) { return {t.gameObject().id(), p}; }

TweenHandle vecTween(Transform& t, Prop p, Vec3 to, float duration) {
  return makeOn(t, std::make_unique<PlainValue<Vec3, VecAccess>>(VecAccess{access(t, p)}, to), duration);
}

// Tweens a single number, so the start and a relative end concern this axis alone.
TweenHandle axisTween(Transform& t, Prop p, int axis, float to, float duration) {
  return makeOn(t, std::make_unique<PlainValue<float, AxisAccess>>(AxisAccess{access(t, p), axis}, to), duration);
}

TweenHandle eulerTween(Transform& t, bool local, Vec3 euler, float duration, RotateMode mode) {
  // A quaternion cannot hold whole turns: 720 degrees is the same rotation as 0, and the object
  // would stand still. This mode tweens the angles as plain numbers, so 0 to 720 makes two turns.
  if (mode == RotateMode::FastBeyond360)
    return vecTween(t, local ? Prop::LocalEuler : Prop::Euler, euler, duration);
  return makeOn(t,
                std::make_unique<PlainValue<Quat, QuatAccess>>(
                    QuatAccess{access(t, local ? Prop::LocalRotation : Prop::Rotation)}, Quat::euler(euler)),
                duration);
}

template <class Acc, bool Rotation>
TweenHandle punch(Transform& t, Acc acc, Vec3 amount, float duration, int vibrato, float elasticity) {
  TweenHandle h = makeOn(t, std::make_unique<PunchValue<Acc, Rotation>>(std::move(acc), amount, vibrato, elasticity),
                         duration);
  // The envelope already shapes the motion over time; the default ease would bend its swings. A
  // caller can still set another ease on the result.
  return h.setEase(Ease::Linear);
}

}  // namespace

namespace tween {

TweenHandle move(Transform& t, Vec3 to, float d) { return vecTween(t, Prop::Position, to, d); }
TweenHandle moveX(Transform& t, float to, float d) { return axisTween(t, Prop::Position, 0, to, d); }
TweenHandle moveY(Transform& t, float to, float d) { return axisTween(t, Prop::Position, 1, to, d); }
TweenHandle moveZ(Transform& t, float to, float d) { return axisTween(t, Prop::Position, 2, to, d); }
TweenHandle moveLocal(Transform& t, Vec3 to, float d) { return vecTween(t, Prop::LocalPosition, to, d); }
TweenHandle moveLocalX(Transform& t, float to, float d) { return axisTween(t, Prop::LocalPosition, 0, to, d); }
TweenHandle moveLocalY(Transform& t, float to, float d) { return axisTween(t, Prop::LocalPosition, 1, to, d); }
TweenHandle moveLocalZ(Transform& t, float to, float d) { return axisTween(t, Prop::LocalPosition, 2, to, d); }

TweenHandle rotate(Transform& t, Vec3 euler, float d, RotateMode mode) { return eulerTween(t, false, euler, d, mode); }
TweenHandle rotateLocal(Transform& t, Vec3 euler, float d, RotateMode mode) {
  return eulerTween(t, true, euler, d, mode);
}
// Takes a finished rotation, so there is no mode to choose and whole turns cannot be expressed.
TweenHandle rotate(Transform& t, Quat to, float d) {
  return makeOn(t, std::make_unique<PlainValue<Quat, QuatAccess>>(QuatAccess{access(t, Prop::Rotation)}, to), d);
}
TweenHandle rotateLocal(Transform& t, Quat to, float d) {
  return makeOn(t, std::make_unique<PlainValue<Quat, QuatAccess>>(QuatAccess{access(t, Prop::LocalRotation)}, to), d);
}
// Punches work on the local rotation, scale or position, so a moving parent carries the object
// along undisturbed.
TweenHandle punchRotation(Transform& t, Vec3 amount, float d, int vibrato, float elasticity) {
  return punch<QuatAccess, true>(t, QuatAccess{access(t, Prop::LocalRotation)}, amount, d, vibrato, elasticity);
}

TweenHandle scale(Transform& t, Vec3 to, float d) { return vecTween(t, Prop::LocalScale, to, d); }
TweenHandle scale(Transform& t, float uniform, float d) {
  return vecTween(t, Prop::LocalScale, {uniform, uniform, uniform}, d);
}
TweenHandle scaleX(Transform& t, float to, float d) { return axisTween(t, Prop::LocalScale, 0, to, d); }
TweenHandle scaleY(Transform& t, float to, float d) { return axisTween(t, Prop::LocalScale, 1, to, d); }
TweenHandle scaleZ(Transform& t, float to, float d) { return axisTween(t, Prop::LocalScale, 2, to, d); }
TweenHandle punchScale(Transform& t, Vec3 amount, float d, int vibrato, float elasticity) {
  return punch<VecAccess, false>(t, VecAccess{access(t, Prop::LocalScale)}, amount, d, vibrato, elasticity);
}
TweenHandle punchPosition(Transform& t, Vec3 amount, float d, int vibrato, float elasticity) {
  return punch<VecAccess, false>(t, VecAccess{access(t, Prop::LocalPosition)}, amount, d, vibrato, elasticity);
}
// The time is for one leg: 0.5 makes a full cycle of one second. It loops for ever, so it ends
// when it is killed or its object is destroyed, and it needs no autoKill setting.
TweenHandle pulse(Transform& t, Vec3 to, float halfPeriod) {
  return scale(t, to, halfPeriod).setEase(Ease::InOutQuad).setLoops(-1, LoopType::Yoyo);
}
TweenHandle pulse(Transform& t, float uniform, float halfPeriod) {
  return pulse(t, Vec3{uniform, uniform, uniform}, halfPeriod);
}

// T is deduced from the end value alone; type_identity_t keeps the two functions out of deduction,
// so lambdas can be passed for them.
template <TweenValueType T>
TweenHandle to(const Object* target, std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T end,
               float duration) {
  if (!get || !set) {
    log::error("tween: a value tween needs both a getter and a setter");
    return {};
  }
  return makeFree(target, std::make_unique<PlainValue<T, FnAccess<T>>>(FnAccess<T>{std::move(get), std::move(set)}, end),
                  duration);
}

template <TweenValueType T>
TweenHandle to(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T end, float duration) {
  return to<T>(nullptr, std::move(get), std::move(set), end, duration);
}

// The template bodies are in this source file, so just these four types link. Rotations are not
// among them; a new type needs both forms here as well as a Math specialisation.
template TweenHandle to<float>(const Object*, Getter<float>, Setter<float>, float, float);
template TweenHandle to<Vec2>(const Object*, Getter<Vec2>, Setter<Vec2>, Vec2, float);
template TweenHandle to<Vec3>(const Object*, Getter<Vec3>, Setter<Vec3>, Vec3, float);
template TweenHandle to<Color>(const Object*, Getter<Color>, Setter<Color>, Color, float);
template TweenHandle to<float>(Getter<float>, Setter<float>, float, float);
template TweenHandle to<Vec2>(Getter<Vec2>, Setter<Vec2>, Vec2, float);
template TweenHandle to<Vec3>(Getter<Vec3>, Setter<Vec3>, Vec3, float);
template TweenHandle to<Color>(Getter<Color>, Setter<Color>, Color, float);

TweenHandle fade(Getter<float> getAlpha, Setter<float> setAlpha, float alpha, float duration) {
  return to<float>(nullptr, std::move(getAlpha), std::move(setAlpha), alpha, duration);
}
TweenHandle fade(const Object* target, Getter<float> getAlpha, Setter<float> setAlpha, float alpha, float duration) {
  return to<float>(target, std::move(getAlpha), std::move(setAlpha), alpha, duration);
}
// Reads and writes a whole colour but tweens just its alpha, so the end, a from(value) and a
// relative offset are single numbers.
TweenHandle fadeColor(const Object* target, Getter<Color> getColor, Setter<Color> setColor, float alpha,
                      float duration) {
  // Checked here because this maker does not pass through to(), which has the same test.
  if (!getColor || !setColor) {
    log::error("tween: a colour fade needs both a getter and a setter");
    return {};
  }
  return makeFree(target,
                  std::make_unique<PlainValue<float, AlphaAccess>>(AlphaAccess{std::move(getColor), std::move(setColor)},
                                                                   alpha),
                  duration);
}

// Begins with no length and no value object; the steps added later give it its timeline. It has no
// target of its own until setTarget() is called.
Sequence sequence(World& world) {
  TweenNode& n = Core::create(world.service<TweenRunner>(), NodeKind::Sequence, nullptr, 0.f);
  return Sequence(TweenPool::instance().refOf(n));
}

Sequence sequence() {
  World* w = World::current();
  if (!w) {
    log::error("tween: there is no world to run a sequence in");
    return {};
  }
  return sequence(*w);
}

wait::Until waitFor(TweenHandle t) {
  // A dead tween ends the wait too, so killing it or destroying its target does not leave the
  // waiter hanging, and an empty handle passes at once. The completion test serves tweens with
  // autoKill off, which stay alive at their end.
  return wait::until([t] { return !t.isActive() || t.isComplete(); });
}

// ============================================================================
// 5. Operations on the current world's tweens
// ============================================================================

namespace {
// Uses findService(), which can return null, where the makers use service(). Without a world or a
// runner there are no tweens to act on, and the functions below return 0 or an empty list.
TweenRunner* currentRunner() {
  World* w = World::current();
  return w ? w->findService<TweenRunner>() : nullptr;
}
/// The runner of the target's own world (which need not be the current one), if it has one.
TweenRunner* runnerOf(const Object* target) {
  if (auto* go = dynamic_cast<const GameObject*>(target)) return go->world().findService<TweenRunner>();
  if (auto* c = dynamic_cast<const Component*>(target)) return c->world().findService<TweenRunner>();
  // Reached for null and for objects that are neither game objects nor components.
  return currentRunner();
}
}  // namespace

// The functions by id act on the current world; from code that serves several worlds, tweens of
// the others are not found.
std::vector<TweenHandle> find(const TweenId& id) {
  TweenRunner* r = currentRunner();
  return r ? r->find(id) : std::vector<TweenHandle>{};
}
int kill(const TweenId& id, bool complete) {
  TweenRunner* r = currentRunner();
  return r ? r->kill(id, complete) : 0;
}
int restart(const TweenId& id) {
  TweenRunner* r = currentRunner();
  return r ? r->restart(id) : 0;
}
int rewind(const TweenId& id) {
  TweenRunner* r = currentRunner();
  return r ? r->rewind(id) : 0;
}
int play(const TweenId& id) {
  TweenRunner* r = currentRunner();
  return r ? r->play(id) : 0;
}
int pause(const TweenId& id) {
  TweenRunner* r = currentRunner();
  return r ? r->pause(id) : 0;
}
int complete(const TweenId& id) {
  TweenRunner* r = currentRunner();
  return r ? r->complete(id) : 0;
}
int playBackwards(const TweenId& id) {
  TweenRunner* r = currentRunner();
  return r ? r->playBackwards(id) : 0;
}
int playForward(const TweenId& id) {
  TweenRunner* r = currentRunner();
  return r ? r->playForward(id) : 0;
}
// Looks in the target's own world, so it works from code running while another world is current.
int killTweensOf(const Object* target, bool complete) {
  TweenRunner* r = runnerOf(target);
  return r ? r->killTweensOf(target, complete) : 0;
}
std::vector<TweenHandle> tweensOf(const Object* target) {
  TweenRunner* r = runnerOf(target);
  return r ? r->tweensOf(target) : std::vector<TweenHandle>{};
}
void killAll(bool complete) {
  if (TweenRunner* r = currentRunner()) r->killAll(complete);
}

}  // namespace tween

}  // namespace engine
