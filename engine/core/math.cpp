/*
 * Implements the rotation and transform arithmetic: Euler angles become quaternions, quaternions
 * become column-major matrices, and matrices map points and vectors. In quaternion and matrix
 * products alike the right operand acts first, so parent * child carries child space into the
 * parent's outer space. Rotating and building a matrix use the quaternion as given, so it must
 * have unit length; toEuler normalises its own copy.
 */
#include "engine/core/math.hpp"

namespace engine {

float wrapDegrees(float deg) {
  // fmod keeps the sign of its input: -450 gives -90, which the next line lifts to 270.
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  // fmod of a tiny negative number can round up to exactly 360.
  if (r >= 360.f) r -= 360.f;
  return r;
}

Quat Quat::axisAngle(Vec3 axis, float degrees) {
  Vec3 a = axis.normalized();
  // A quaternion holds half the angle: 90 degrees about z gives z and w of about 0.7071.
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(float ex, float ey, float ez) {
  // Rotate about z, then x, then y: q = qy * qx * qz.
  Quat qx = axisAngle({1, 0, 0}, ex);
  Quat qy = axisAngle({0, 1, 0}, ey);
  Quat qz = axisAngle({0, 0, 1}, ez);
  return (qy * qx * qz).normalized();
}

Vec3 Quat::toEuler() const {
  // Inverse of q = qy * qx * qz (rotation matrix R = Ry * Rx * Rz).
  Quat q = normalized();
  float sinX = 2.f * (q.w * q.x - q.y * q.z);
  // Rounding can push the value just past 1, where asin would return NaN.
  sinX = std::clamp(sinX, -1.f, 1.f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: fold z into y.
    ex = std::copysign(90.f, sinX);
    ey = std::atan2(2.f * (q.w * q.y - q.x * q.z), 1.f - 2.f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  // asin yields only -90 to 90 for x, so other inputs return as an equal rotation with different
  // angles: (120, 0, 0) reads back as about (60, 180, 180).
  return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  // Two cross products give the same result as q * v * inverse(q) for a unit quaternion, with less
  // work.
  Vec3 t = u.cross(v) * 2.f;
  return v + t * w + u.cross(t);
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

Quat slerp(Quat a, Quat b, float t) {
  float d = a.dot(b);
  // q and -q are the same rotation; flipping b makes the blend take the shorter arc.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // Below about 1.8 degrees between the quaternions sin(th) nears zero, so a normalised lerp
  // replaces the division.
  if (d > 0.9995f) {
    return Quat{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)}.normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Scale acts first, then rotation, then translation; the first three columns are the rotated axes,
// each times its scale.
Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
  Mat4 o;
  float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
  float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
  float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
  o.m[0] = (1 - 2 * (yy + zz)) * s.x;
  o.m[1] = (2 * (xy + wz)) * s.x;
  o.m[2] = (2 * (xz - wy)) * s.x;
  o.m[3] = 0;
  o.m[4] = (2 * (xy - wz)) * s.y;
  o.m[5] = (1 - 2 * (xx + zz)) * s.y;
  o.m[6] = (2 * (yz + wx)) * s.y;
  o.m[7] = 0;
  o.m[8] = (2 * (xz + wy)) * s.z;
  o.m[9] = (2 * (yz - wx)) * s.z;
  o.m[10] = (1 - 2 * (xx + yy)) * s.z;
  o.m[11] = 0;
  o.m[12] = t.x;
  o.m[13] = t.y;
  o.m[14] = t.z;
  o.m[15] = 1;
  return o;
}

Mat4 Mat4::operator*(const Mat4& b) const {
  Mat4 o;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float v = 0;
      // Row r of column c lives at m[c * 4 + r].
      for (int k = 0; k < 4; ++k) v += m[k * 4 + r] * b.m[c * 4 + k];
      o.m[c * 4 + r] = v;
    }
  return o;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::transformVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::inverseAffine() const {
  // Inverse of the 3x3 part by cofactors, then the translation.
  const float* a = m;
  float c00 = a[5] * a[10] - a[9] * a[6], c01 = a[8] * a[6] - a[4] * a[10], c02 = a[4] * a[9] - a[8] * a[5];
  float det = a[0] * c00 + a[1] * c01 + a[2] * c02;
  Mat4 o;
  // A scale of 0 on one axis makes det 0; the result is then the identity, not an error.
  if (std::fabs(det) < 1e-20f) return o;
  float id = 1.f / det;
  o.m[0] = c00 * id;
  o.m[4] = c01 * id;
  o.m[8] = c02 * id;
  o.m[1] = (a[9] * a[2] - a[1] * a[10]) * id;
  o.m[5] = (a[0] * a[10] - a[8] * a[2]) * id;
  o.m[9] = (a[8] * a[1] - a[0] * a[9]) * id;
  o.m[2] = (a[1] * a[6] - a[5] * a[2]) * id;
  o.m[6] = (a[4] * a[2] - a[0] * a[6]) * id;
  o.m[10] = (a[0] * a[5] - a[4] * a[1]) * id;
  Vec3 t{a[12], a[13], a[14]};
  // p = A * q + t inverts to q = A⁻¹ * p - A⁻¹ * t, so the 3x3 part must be filled before this.
  Vec3 it = o.transformVector(t);
  o.m[12] = -it.x;
  o.m[13] = -it.y;
  o.m[14] = -it.z;
  return o;
}

}  // namespace engine
