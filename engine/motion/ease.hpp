#pragma once
// Easing curves: free functions from a fraction of time t in [0, 1] to a fraction of the
// way, one table of them, and the Ease enum that names them in code and in scene files.
//
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1 (a tween then lands exactly
// on its target); t outside [0, 1] is clamped. Back and elastic curves overshoot in between.
//
// Ease::Unset is not a curve. It is the "no easing chosen" value of fields such as a
// vessel's placement easing, and callers that hold one treat it as "do not move". A tween
// given Unset uses the default, out-quad.

#include <array>
#include <string_view>

#include "engine/core/enum.hpp"

namespace engine {

DH_ENUM(Ease, Unset = 0, Linear = 1,
        InSine, OutSine, InOutSine,
        InQuad, OutQuad, InOutQuad,
        InCubic, OutCubic, InOutCubic,
        InQuart, OutQuart, InOutQuart,
        InQuint, OutQuint, InOutQuint,
        InExpo, OutExpo, InOutExpo,
        InCirc, OutCirc, InOutCirc,
        InBack, OutBack, InOutBack,
        InElastic, OutElastic, InOutElastic,
        InBounce, OutBounce, InOutBounce)

/// The easing a tween has when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// A curve: fraction of time in, fraction of the way out.
using EaseFn = float (*)(float);

namespace ease {
float linear(float t);
float inSine(float t);
float outSine(float t);
float inOutSine(float t);
float inQuad(float t);
float outQuad(float t);
float inOutQuad(float t);
float inCubic(float t);
float outCubic(float t);
float inOutCubic(float t);
float inQuart(float t);
float outQuart(float t);
float inOutQuart(float t);
float inQuint(float t);
float outQuint(float t);
float inOutQuint(float t);
float inExpo(float t);
float outExpo(float t);
float inOutExpo(float t);
float inCirc(float t);
float outCirc(float t);
float inOutCirc(float t);
/// Back curves pull back (or overshoot) by the classic 1.70158 factor.
float inBack(float t);
float outBack(float t);
float inOutBack(float t);
/// Elastic curves swing with a period of 0.3 (0.45 for in-out) of the duration.
float inElastic(float t);
float outElastic(float t);
float inOutElastic(float t);
float inBounce(float t);
float outBounce(float t);
float inOutBounce(float t);
}  // namespace ease

/// One row of the curve table.
struct EaseCurve {
  Ease ease;
  std::string_view name;  ///< as in scene files ("OutBounce")
  EaseFn fn;
};

/// Every curve, in the order of the Ease enum (Unset is not in it).
const std::array<EaseCurve, 31>& easeCurves();

/// The curve of `e`; Unset (or an unknown value) gives the default curve.
EaseFn easeFunction(Ease e);

/// Evaluates `e` at t.
inline float evaluateEase(Ease e, float t) { return easeFunction(e)(t); }

/// True for the "no easing chosen" value that callers read as "do not move".
constexpr bool isUnset(Ease e) { return e == Ease::Unset; }

}  // namespace engine
