/*
 * Pins the easing curves down from four sides: sample values, exact ends, the lookup table and the
 * overall shape. Samples go through evaluateEase by enum value, while the end and table checks
 * walk easeCurves() and use each entry's function directly. The shape checks scan in small steps,
 * because single samples would miss a dip or an overshoot between them. The cases share no
 * changing state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/motion/ease.hpp"

using namespace engine;

namespace {

// One expected sample. OutQuad at 0.25, for example, is 1 - 0.75² = 0.4375. Most InOut curves are
// sampled at 0.25, since at 0.5 they all pass through 0.5 and could not be told apart.
struct Known {
  Ease ease;
  float t;
  float value;
};

// Worked out by hand from each curve's formula.
const Known kKnown[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.2928932f},     // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.7071068f},    // sin(pi/4)
    {Ease::InOutSine, 0.25f, 0.1464466f},  // (1 - cos(pi/4)) / 2
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},  // 2^-5
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},  // 1 - sqrt(3/4)
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},  // 2.70158/8 - 1.70158/4
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InElastic, 0.5f, -0.015625f},  // -2^-5 sin(pi/6)
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::OutBounce, 0.2f, 0.3025f},  // 7.5625 * 0.04, the first fall
    {Ease::OutBounce, 0.5f, 0.765625f},  // second hop
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(Ease, CurvesGiveTheirKnownValues) {
  for (const Known& k : kKnown)
    EXPECT_NEAR(evaluateEase(k.ease, k.t), k.value, 1e-5f) << enumName(k.ease) << " at " << k.t;
}

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (const EaseCurve& c : easeCurves()) {
    // No tolerance here: a curve ending at 0.999999 would leave a finished tween just short of its
    // target. Calling c.fn directly also shows that the clamping below is done by the curve
    // itself, not only by evaluateEase.
    EXPECT_EQ(c.fn(0.f), 0.f) << c.name;
    EXPECT_EQ(c.fn(1.f), 1.f) << c.name;
    // Out of range is clamped, so a caller overshooting by a rounding error lands on an end.
    EXPECT_EQ(c.fn(-0.5f), 0.f) << c.name;
    EXPECT_EQ(c.fn(1.0001f), 1.f) << c.name;
  }
}

TEST(Ease, TableCoversEveryValueOnceInEnumOrderWithItsEnumName) {
  std::set<Ease> seen;
  for (const EaseCurve& c : easeCurves()) {
    // insert().second is false when the value was already in the set, which exposes a duplicate
    // row.
    EXPECT_TRUE(seen.insert(c.ease).second) << c.name << " twice";
    EXPECT_EQ(c.name, enumName(c.ease));
    EXPECT_EQ(easeFunction(c.ease), c.fn) << c.name;
    EXPECT_EQ(enumParse<Ease>(c.name), c.ease) << "scene files name curves this way";
  }
  // The added one stands for Unset. With duplicates ruled out above and Unset ruled out below,
  // equal counts mean no curve is missing.
  EXPECT_EQ(seen.size() + 1, enumValues<Ease>().size()) << "every value but Unset has a curve";
  EXPECT_EQ(seen.count(Ease::Unset), 0u);
}

TEST(Ease, UnsetIsNotACurveAndFallsBackToTheOutQuadDefault) {
  EXPECT_TRUE(isUnset(Ease::Unset));
  EXPECT_FALSE(isUnset(Ease::Linear));
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  EXPECT_EQ(easeFunction(Ease::Unset), &ease::outQuad);
  // A number outside the enum takes the same fallback as Unset instead of failing.
  EXPECT_EQ(easeFunction(static_cast<Ease>(999)), &ease::outQuad);
}

TEST(Ease, PlainCurvesRiseSteadilyBackAndElasticOvershoot) {
  const Ease steady[] = {Ease::Linear,    Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
                         Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,
                         Ease::InQuart,   Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,  Ease::OutQuint,
                         Ease::InOutQuint, Ease::InExpo,   Ease::OutExpo,   Ease::InOutExpo, Ease::InCirc,
                         Ease::OutCirc,   Ease::InOutCirc};
  for (Ease e : steady) {
    float prev = 0.f;
    for (int i = 1; i <= 200; ++i) {
      const float v = evaluateEase(e, i / 200.f);
      // Neighbouring samples can be almost equal near a flat end, so a drop of up to 1e-6 passes
      // as rounding. The upper limit of 1 has no such slack.
      EXPECT_GE(v, prev - 1e-6f) << enumName(e) << " at " << i / 200.f;
      EXPECT_LE(v, 1.f) << enumName(e);
      prev = v;
    }
  }
  // Bounces stay inside, but come down between hops.
  for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
    for (int i = 0; i <= 200; ++i) {
      const float v = evaluateEase(e, i / 200.f);
      EXPECT_GE(v, 0.f) << enumName(e);
      EXPECT_LE(v, 1.f) << enumName(e);
    }
  }
  // Scans 1001 samples for the lowest or highest value. The start value is the opposite end of the
  // range, so the first samples replace it. InBack, for instance, bottoms out near -0.1 at about t
  // = 0.42.
  auto extreme = [](Ease e, bool lowest) {
    float m = lowest ? 1.f : 0.f;
    for (int i = 0; i <= 1000; ++i) m = lowest ? std::min(m, evaluateEase(e, i / 1000.f)) : std::max(m, evaluateEase(e, i / 1000.f));
    return m;
  };
  EXPECT_LT(extreme(Ease::InBack, true), -0.09f) << "pulls back about 10% first";
  EXPECT_GT(extreme(Ease::OutBack, false), 1.09f) << "overshoots about 10%";
  EXPECT_GT(extreme(Ease::OutElastic, false), 1.3f) << "the first swing goes well past the end";
  EXPECT_LT(extreme(Ease::InElastic, true), -0.3f);
}

}  // namespace
