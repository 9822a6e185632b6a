/*
 * Evaluates the easing curves and looks them up by enum value. Each curve first passes through
 * DH_EASE_ENDS, so its formula only has to be right between the ends and may miss 0 or 1 slightly
 * at them. The power curves share three helpers, while the others are written out, with in-out
 * forms joining two half-size pieces at t = 0.5. easeFunction() indexes the table from
 * easeCurves(), which ties the row order to the enum.
 */
#include "engine/motion/ease.hpp"

#include <cmath>

#include "engine/core/math.hpp"

namespace engine {

namespace {

// Every curve clamps its input and answers the endpoints exactly, so that a tween's last
// step writes its target value and not a value one rounding error away from it.
#define DH_EASE_ENDS(t)        \
  if ((t) <= 0.f) return 0.f;  \
  if ((t) >= 1.f) return 1.f

// Sets the overshoot to about a tenth of the way: outBack peaks near 1.1 at t = 0.58.
constexpr float kBack = 1.70158f;
// Each half of inOutBack is drawn at half height, so the larger factor is needed to keep the
// overshoot near a tenth.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2.f * kPi / 3.f;     // period 0.3
constexpr float kElasticInOutPeriod = 2.f * kPi / 4.5f;  // period 0.45

// Plain repeated multiplication, so a negative base is fine, as in the second half of inOutBack; n
// = 0 gives 1.
float powi(float v, int n) {
  float r = 1.f;
  for (int i = 0; i < n; ++i) r *= v;
  return r;
}

float inPow(float t, int n) { return powi(t, n); }
// inPow turned around in both time and value: for n = 2, t = 0.25 gives 1 - 0.5625 = 0.4375.
float outPow(float t, int n) { return 1.f - powi(1.f - t, n); }
float inOutPow(float t, int n) {
  // The factor 2^(n-1) brings the first half to 0.5 at the middle, where the second begins. For n
  // = 3, t = 0.25 gives 4 / 64 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
  return t < 0.5f ? powi(2.f, n - 1) * powi(t, n) : 1.f - powi(-2.f * t + 2.f, n) / 2.f;
}

}  // namespace

namespace ease {

float linear(float t) { DH_EASE_ENDS(t); return t; }

float inSine(float t) { DH_EASE_ENDS(t); return 1.f - std::cos(t * kPi / 2.f); }
float outSine(float t) { DH_EASE_ENDS(t); return std::sin(t * kPi / 2.f); }
float inOutSine(float t) { DH_EASE_ENDS(t); return -(std::cos(kPi * t) - 1.f) / 2.f; }

float inQuad(float t) { DH_EASE_ENDS(t); return inPow(t, 2); }
float outQuad(float t) { DH_EASE_ENDS(t); return outPow(t, 2); }
float inOutQuad(float t) { DH_EASE_ENDS(t); return inOutPow(t, 2); }
float inCubic(float t) { DH_EASE_ENDS(t); return inPow(t, 3); }
float outCubic(float t) { DH_EASE_ENDS(t); return outPow(t, 3); }
float inOutCubic(float t) { DH_EASE_ENDS(t); return inOutPow(t, 3); }
float inQuart(float t) { DH_EASE_ENDS(t); return inPow(t, 4); }
float outQuart(float t) { DH_EASE_ENDS(t); return outPow(t, 4); }
float inOutQuart(float t) { DH_EASE_ENDS(t); return inOutPow(t, 4); }
float inQuint(float t) { DH_EASE_ENDS(t); return inPow(t, 5); }
float outQuint(float t) { DH_EASE_ENDS(t); return outPow(t, 5); }
float inOutQuint(float t) { DH_EASE_ENDS(t); return inOutPow(t, 5); }

// The bare formula gives 2^-10, about 0.001, at t = 0; the end check is what makes it exactly 0.
// outExpo falls short of 1 by the same amount.
float inExpo(float t) { DH_EASE_ENDS(t); return std::exp2(10.f * t - 10.f); }
float outExpo(float t) { DH_EASE_ENDS(t); return 1.f - std::exp2(-10.f * t); }
float inOutExpo(float t) {
  DH_EASE_ENDS(t);
  return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
}

// The clamp also keeps the root's argument from going negative, which t > 1 would cause.
float inCirc(float t) { DH_EASE_ENDS(t); return 1.f - std::sqrt(1.f - t * t); }
float outCirc(float t) { DH_EASE_ENDS(t); return std::sqrt(1.f - (t - 1.f) * (t - 1.f)); }
float inOutCirc(float t) {
  DH_EASE_ENDS(t);
  return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                  : (std::sqrt(1.f - powi(-2.f * t + 2.f, 2)) + 1.f) / 2.f;
}

// Equals t² * ((kBack + 1) * t - kBack), so it stays below 0 until t passes about 0.63.
float inBack(float t) { DH_EASE_ENDS(t); return (kBack + 1.f) * t * t * t - kBack * t * t; }
float outBack(float t) {
  DH_EASE_ENDS(t);
  float u = t - 1.f;
  return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
}
float inOutBack(float t) {
  DH_EASE_ENDS(t);
  const float c = kBackInOut;
  // At t = 0.25 the first half gives 0.25 * (1.797 - 2.595) / 2, about -0.1, its pull back below
  // the start.
  return t < 0.5f ? (powi(2.f * t, 2) * ((c + 1.f) * 2.f * t - c)) / 2.f
                  : (powi(2.f * t - 2.f, 2) * ((c + 1.f) * (t * 2.f - 2.f) + c) + 2.f) / 2.f;
}

float inElastic(float t) {
  DH_EASE_ENDS(t);
  // The offset 10.75 puts the sine at -1 when t = 1, so the growing swing arrives at 1 on a crest.
  return -std::exp2(10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * kElasticPeriod);
}
float outElastic(float t) {
  DH_EASE_ENDS(t);
  // At t = 0 the sine is -1 and cancels the added 1; the first crossing of the target comes at t =
  // 0.075.
  return std::exp2(-10.f * t) * std::sin((t * 10.f - 0.75f) * kElasticPeriod) + 1.f;
}
float inOutElastic(float t) {
  DH_EASE_ENDS(t);
  // With 11.125 the sine is -1 at t = 0.5, so both halves give 0.5 there and join without a jump.
  return t < 0.5f ? -(std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOutPeriod)) / 2.f
                  : (std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOutPeriod)) / 2.f + 1.f;
}

float outBounce(float t) {
  DH_EASE_ENDS(t);
  // Four parabolic hops of falling height; 7.5625 = 2.75² makes the first reach 1 at 1/2.75.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  // Shifting t to the middle of a hop makes the square zero at its lowest point, and the added
  // constant is that low value. At t = 0.5 the shifted t is -0.04545, giving 0.0156 + 0.75 =
  // 0.7656. The later hops work the same way with narrower spans.
  if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float inBounce(float t) { DH_EASE_ENDS(t); return 1.f - outBounce(1.f - t); }
float inOutBounce(float t) {
  DH_EASE_ENDS(t);
  // Each half runs a whole bounce at double speed and half height, mirrored in the first so that
  // the bounces sit at both ends.
  return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
}

}  // namespace ease

#undef DH_EASE_ENDS

// Built on the first call and shared after that. A new curve needs its row at its enum position
// and a larger array size; with too few rows the list still compiles and leaves a null fn at the
// end.
const std::array<EaseCurve, 31>& easeCurves() {
  static const std::array<EaseCurve, 31> table = {{
      {Ease::Linear, "Linear", ease::linear},
      {Ease::InSine, "InSine", ease::inSine},
      {Ease::OutSine, "OutSine", ease::outSine},
      {Ease::InOutSine, "InOutSine", ease::inOutSine},
      {Ease::InQuad, "InQuad", ease::inQuad},
      {Ease::OutQuad, "OutQuad", ease::outQuad},
      {Ease::InOutQuad, "InOutQuad", ease::inOutQuad},
      {Ease::InCubic, "InCubic", ease::inCubic},
      {Ease::OutCubic, "OutCubic", ease::outCubic},
      {Ease::InOutCubic, "InOutCubic", ease::inOutCubic},
      {Ease::InQuart, "InQuart", ease::inQuart},
      {Ease::OutQuart, "OutQuart", ease::outQuart},
      {Ease::InOutQuart, "InOutQuart", ease::inOutQuart},
      {Ease::InQuint, "InQuint", ease::inQuint},
      {Ease::OutQuint, "OutQuint", ease::outQuint},
      {Ease::InOutQuint, "InOutQuint", ease::inOutQuint},
      {Ease::InExpo, "InExpo", ease::inExpo},
      {Ease::OutExpo, "OutExpo", ease::outExpo},
      {Ease::InOutExpo, "InOutExpo", ease::inOutExpo},
      {Ease::InCirc, "InCirc", ease::inCirc},
      {Ease::OutCirc, "OutCirc", ease::outCirc},
      {Ease::InOutCirc, "InOutCirc", ease::inOutCirc},
      {Ease::InBack, "InBack", ease::inBack},
      {Ease::OutBack, "OutBack", ease::outBack},
      {Ease::InOutBack, "InOutBack", ease::inOutBack},
      {Ease::InElastic, "InElastic", ease::inElastic},
      {Ease::OutElastic, "OutElastic", ease::outElastic},
      {Ease::InOutElastic, "InOutElastic", ease::inOutElastic},
      {Ease::InBounce, "InBounce", ease::inBounce},
      {Ease::OutBounce, "OutBounce", ease::outBounce},
      {Ease::InOutBounce, "InOutBounce", ease::inOutBounce},
  }};
  return table;
}

EaseFn easeFunction(Ease e) {
  // The table is in enum order starting at Linear = 1, so the lookup is an index.
  const int i = static_cast<int>(e) - static_cast<int>(Ease::Linear);
  const auto& table = easeCurves();
  // Unset gives i = -1 and ends up here. The recursion stops after one step because kDefaultEase
  // has a row of its own (OutQuad, index 5), and it must always name a curve in the table.
  if (i < 0 || i >= static_cast<int>(table.size())) return easeFunction(kDefaultEase);
  return table[static_cast<size_t>(i)].fn;
}

}  // namespace engine
