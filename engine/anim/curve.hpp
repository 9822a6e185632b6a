#pragma once
// How an animation key eases into the next one: linear, stepped (hold until the next key),
// a cubic bezier through (0,0), (x1,y1), (x2,y2), (1,1) as drawing tools write them, or one
// of the named easing functions ("out-quad", "in-out-sine", "out-bounce", ...).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// An easing function from progress 0..1 to eased progress (0 at 0, 1 at 1).
using EaseFunction = float (*)(float);

/// The easing function of a name, or null. Names are matched without regard to case,
/// dashes or underscores, so "out-quad", "outQuad" and "easeOutQuad" are the same.
EaseFunction findEase(std::string_view name);
/// Every easing name, in the dashed spelling ("in-quad", "out-quad", ...).
const std::vector<std::string>& easeNames();

/// The easing of one key towards the next.
struct Curve {
  enum class Kind { Linear, Stepped, Bezier, Ease };
  Kind kind = Kind::Linear;
  float x1 = 0, y1 = 0, x2 = 1, y2 = 1;  ///< control points of a bezier (x in 0..1)
  EaseFunction ease = nullptr;           ///< set for Kind::Ease

  static Curve linear() { return {}; }
  static Curve stepped() { Curve c; c.kind = Kind::Stepped; return c; }
  static Curve bezier(float x1, float y1, float x2, float y2);
  static Curve named(EaseFunction f) { Curve c; c.kind = Kind::Ease; c.ease = f; return c; }

  /// Eased progress for `u` in 0..1. A stepped curve gives 0 until the next key is reached.
  float apply(float u) const;
};

/// y of the cubic bezier (0,0) (x1,y1) (x2,y2) (1,1) at x = u.
float solveBezier(float x1, float y1, float x2, float y2, float u);

}  // namespace engine
