/*
 * Gives scene code small values that are copied freely and share no state. A rotation usually
 * starts as Euler degrees, becomes a Quat, and goes with a position and scale into Mat4::trs; the
 * matrix then maps local points outward, and inverseAffine maps them back. Default values are
 * neutral: zero vectors, opaque white, and identity rotation and matrix. Lengths and ranges are
 * not enforced by the types, so unit quaternions and directions are up to the caller.
 */
#pragma once
// Small value types for positions, rotations and colours. Rotations are quaternions; Euler
// angles are degrees applied in the order z, then x, then y (the convention the room data
// uses), and read back in [0, 360).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
  // The JSON field loader writes through a pointer to x as a run of floats, so the members must
  // stay adjacent and in this order; the same holds for Vec3 and Color.
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // s must not be zero: there is no check, and the result would hold infinities or NaN.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison; use nearlyEqual per component for computed values.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Explicit, so a flat vector never turns into a 3D one unnoticed.
  constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  // Order matters: x cross y gives +z, y cross x gives -z.
  constexpr Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  // A vector too short to have a direction gives zero, so the result is not always of unit length.
  Vec3 normalized() const { float l = length(); return l > 1e-12f ? *this / l : Vec3{}; }
  /// Component-wise product.
  constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // Tints per channel, alpha included: alpha 0.5 times 0.5 gives 0.25. White leaves the other
  // colour unchanged.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat&) const = default;
  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat axisAngle(Vec3 axis, float degrees);
  /// Degrees; applied z first, then x, then y.
  static Quat euler(float x, float y, float z);
  static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
  /// Euler angles in degrees, each in [0, 360).
  Vec3 toEuler() const;
  // Applies o first: (a * b).rotate(v) equals a.rotate(b.rotate(v)), up to rounding.
  Quat operator*(const Quat& o) const;
  Vec3 rotate(Vec3 v) const;
  // The conjugate, which is the inverse only for a unit quaternion.
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  float dot(const Quat& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
};

/// Column-major 4x4 affine matrix.
struct Mat4 {
  // Each group of four is a column, so the translation sits in elements 12 to 14.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 transformVector(Vec3 v) const;
  // Returns the identity when the 3x3 part cannot be inverted.
  Mat4 inverseAffine() const;
  Vec3 translation() const { return {m[12], m[13], m[14]}; }
};

/// A half-line from `origin` along `direction` (normalised by whoever makes it).
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  // distance is a true length only while direction has unit length.
  Vec3 at(float distance) const { return origin + direction * distance; }
};

/// Wraps degrees into [0, 360).
float wrapDegrees(float deg);
// t is not limited: lerp(10, 20, 1.5) gives 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
// Both inputs must be unit quaternions, since their dot product is used as a cosine.
Quat slerp(Quat a, Quat b, float t);
inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// The tolerance is absolute: near 10000 neighbouring floats are about 0.001 apart, so the default
// there accepts only equal values.
inline bool nearlyEqual(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }

}  // namespace engine
