/*
 * Turns linear progress between two animation keys into eased progress. Curve::apply clamps its
 * input and then acts on the curve's kind: it passes the value through, holds 0 until the end,
 * solves a cubic bezier or calls a stored easing function. findEase supplies such functions by
 * comparing folded spellings of the wanted name and the table's names. Nothing here changes after
 * it is built, so results depend on the arguments alone.
 */
#include "engine/anim/curve.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/math.hpp"

namespace engine {

namespace {

// The classic easing equations, each mapping 0..1 to 0..1 (back and elastic overshoot on
// the way). Kept local: the animation files name them, nothing else here needs them.
float inQuad(float t) { return t * t; }
float outQuad(float t) { return t * (2 - t); }
// The halves meet at t = 0.5: 2 * 0.25 and -1 + 3 * 0.5 both give 0.5, so there is no jump.
float inOutQuad(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }
float inCubic(float t) { return t * t * t; }
float outCubic(float t) { float u = t - 1; return u * u * u + 1; }
float inOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }
float inQuart(float t) { return t * t * t * t; }
float outQuart(float t) { float u = t - 1; return 1 - u * u * u * u; }
float inOutQuart(float t) { float u = t - 1; return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u; }
float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
float outSine(float t) { return std::sin(t * kPi / 2); }
float inOutSine(float t) { return -(std::cos(kPi * t) - 1) / 2; }
// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10); }
float outExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t); }
float inOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
}
// Rounding can push 1 - t * t slightly below zero; the max keeps sqrt from returning NaN.
float inCirc(float t) { return 1 - std::sqrt(std::max(0.f, 1 - t * t)); }
float outCirc(float t) { float u = t - 1; return std::sqrt(std::max(0.f, 1 - u * u)); }
float inOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(std::max(0.f, 1 - 4 * t * t))) / 2
                  : (std::sqrt(std::max(0.f, 1 - (-2 * t + 2) * (-2 * t + 2))) + 1) / 2;
}
constexpr float kBack = 1.70158f;
// Negative until t passes kBack / (kBack + 1), about 0.63, so the eased value first moves away
// from its target.
float inBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float outBack(float t) { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
float inOutBack(float t) {
  const float s = kBack * 1.525f;
  return t < 0.5f ? (4 * t * t * ((s + 1) * 2 * t - s)) / 2
                  : ((2 * t - 2) * (2 * t - 2) * ((s + 1) * (2 * t - 2) + s) + 2) / 2;
}
// Four parabolas of equal steepness; each branch shifts t so that its own low point lies at 0.
// They join at height 1: at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1, and at t = 1 the
// last gives 0.015625 + 0.984375 = 1.
float outBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float inBounce(float t) { return 1 - outBounce(1 - t); }
float inOutBounce(float t) { return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2; }
float inElastic(float t) {
  // The formula gives about -0.0005 at t = 0, so both ends are returned exactly instead.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float outElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}
float inOutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  const float c = 2 * kPi / 4.5f;
  return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                  : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
}
float linearEase(float t) { return t; }

struct NamedEase {
  const char* name;
  EaseFunction fn;
};

// Both findEase and easeNames read this table, so a new easing needs only a row here. Rows must
// stay distinct after folding, because the first match wins.
constexpr NamedEase kEases[] = {
    {"linear", linearEase},
    {"in-quad", inQuad},       {"out-quad", outQuad},       {"in-out-quad", inOutQuad},
    {"in-cubic", inCubic},     {"out-cubic", outCubic},     {"in-out-cubic", inOutCubic},
    {"in-quart", inQuart},     {"out-quart", outQuart},     {"in-out-quart", inOutQuart},
    {"in-sine", inSine},       {"out-sine", outSine},       {"in-out-sine", inOutSine},
    {"in-expo", inExpo},       {"out-expo", outExpo},       {"in-out-expo", inOutExpo},
    {"in-circ", inCirc},       {"out-circ", outCirc},       {"in-out-circ", inOutCirc},
    {"in-back", inBack},       {"out-back", outBack},       {"in-out-back", inOutBack},
    {"in-bounce", inBounce},   {"out-bounce", outBounce},   {"in-out-bounce", inOutBounce},
    {"in-elastic", inElastic}, {"out-elastic", outElastic}, {"in-out-elastic", inOutElastic},
};

// "easeOutQuad", "out_quad" and "Out-Quad" all become "outquad".
std::string fold(std::string_view s) {
  std::string out;
  for (char ch : s) {
    if (ch == '-' || ch == '_' || ch == ' ') continue;
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  }
  // Runs after separators and case are gone, so "Ease-Out-Quad" loses its prefix too. A bare
  // "ease" is kept whole and matches no row.
  if (out.rfind("ease", 0) == 0 && out.size() > 4) out.erase(0, 4);
  return out;
}

}  // namespace

// Folds every table name it passes on each call, so resolve a name once and keep the pointer
// rather than calling this per sample.
EaseFunction findEase(std::string_view name) {
  const std::string key = fold(name);
  for (const NamedEase& e : kEases)
    if (fold(e.name) == key) return e.fn;
  return nullptr;
}

const std::vector<std::string>& easeNames() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const NamedEase& e : kEases) v.emplace_back(e.name);
    return v;
  }();
  return names;
}

Curve Curve::bezier(float x1, float y1, float x2, float y2) {
  Curve c;
  c.kind = Kind::Bezier;
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  return c;
}

float Curve::apply(float u) const {
  // The easing functions and the stepped test rely on this range. The result may still leave 0..1
  // for back, elastic or a bezier with y outside it.
  u = clamp01(u);
  switch (kind) {
    case Kind::Linear: return u;
    case Kind::Stepped: return u >= 1 ? 1.f : 0.f;
    case Kind::Bezier: return solveBezier(x1, y1, x2, y2, u);
    // A curve of this kind without a function behaves as linear.
    case Kind::Ease: return ease ? ease(u) : u;
  }
  return u;
}

// Finds the parameter s at which x(s) equals u, then returns y(s). With x1 = 1/3 and x2 = 2/3,
// x(s) is s itself, so for y1 = 0, y2 = 1 and u = 0.25 the first guess fits and the result is 3 *
// 0.75 * 0.0625 + 0.015625 = 0.15625.
float solveBezier(float x1, float y1, float x2, float y2, float u) {
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  // x(s) and y(s) of the cubic with end points (0,0) and (1,1).
  auto coord = [](float a, float b, float s) {
    const float inv = 1 - s;
    return 3 * inv * inv * s * a + 3 * inv * s * s * b + s * s * s;
  };
  auto slope = [](float a, float b, float s) {
    const float inv = 1 - s;
    return 3 * inv * inv * a + 6 * inv * s * (b - a) + 3 * s * s * (1 - b);
  };
  // Newton first (fast for well-behaved curves), bisection when the slope is too flat.
  float s = u;
  for (int i = 0; i < 8; ++i) {
    const float err = coord(x1, x2, s) - u;
    if (std::fabs(err) < 1e-6f) return coord(y1, y2, s);
    const float d = slope(x1, x2, s);
    if (std::fabs(d) < 1e-6f) break;
    s -= err / d;
    // A step outside 0..1 has left the curve, so bisection takes over.
    if (s < 0 || s > 1) break;
  }
  // Starts afresh from u, ignoring where Newton ended. Halving is sound only while x(s) never
  // decreases, which holds for x1 and x2 in 0..1.
  float lo = 0, hi = 1;
  s = u;
  for (int i = 0; i < 40; ++i) {
    const float x = coord(x1, x2, s);
    if (std::fabs(x - u) < 1e-7f) break;
    if (x < u) lo = s;
    else hi = s;
    s = (lo + hi) / 2;
  }
  return coord(y1, y2, s);
}

}  // namespace engine
