#pragma once
// A world stepped with a fixed frame of 0.25 s (exact in binary, so linear tweens give exact
// values at every frame), and helpers to make objects and read angles.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/motion/tween.hpp"
#include "engine/motion/tween_runner.hpp"

namespace motion_test {

using namespace engine;

class MotionTest : public ::testing::Test {
 protected:
  void SetUp() override { world.setFixedDelta(0.25f); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(0);
  }
  GameObject* object(const char* name = "thing", Vec3 localPos = {}, GameObject* parent = nullptr) {
    GameObject* go = world.createObject(name, parent);
    go->transform().setLocalPosition(localPos);
    return go;
  }
  World world;
};

/// The signed angle about z, in degrees (-180, 180], of a rotation about z only.
inline float zAngle(Quat q) {
  float a = 2.f * std::atan2(q.z, q.w) * kRad2Deg;
  while (a > 180.f) a -= 360.f;
  while (a <= -180.f) a += 360.f;
  return a;
}

inline void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace motion_test
