#pragma once
// Small value types shared by the UI components: where content sits in a rectangle, and the
// four inner margins of a rectangle.

#include "engine/core/enum.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

/// Where content sits in a rectangle (text, the children of a layout group).
DH_ENUM(TextAnchor, UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4,
        MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8)

/// 0 left, 0.5 centre, 1 right.
inline float anchorFractionX(TextAnchor a) { return float(static_cast<int>(a) % 3) * 0.5f; }
/// 0 top, 0.5 middle, 1 bottom (counted downwards, as layouts run).
inline float anchorFractionDown(TextAnchor a) { return float(static_cast<int>(a) / 3) * 0.5f; }

/// Inner margins of a rectangle, in its own units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool operator==(const RectOffset&) const = default;
  constexpr float horizontal() const { return left + right; }
  constexpr float vertical() const { return top + bottom; }
};

template <>
struct FieldTraits<RectOffset> {
  static std::string kind() { return "rect offset"; }
  static Json save(const RectOffset& r) { return Json::array({r.left, r.right, r.top, r.bottom}); }
  /// [left, right, top, bottom].
  static void load(RectOffset& r, const Json& j, LoadContext& c) { loadFloats(&r.left, 4, j, c, "[left, right, top, bottom]"); }
  static void copy(RectOffset& d, const RectOffset& s, CloneContext&) { d = s; }
};

}  // namespace engine
