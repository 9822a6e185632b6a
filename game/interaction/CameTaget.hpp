#pragma once
// Keeps its object over a target sideways: every frame its x follows the target's x (plus
// an offset), inside the fixed strip [-0.3, 89.35] the wide rooms were laid out for.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class CameTaget : public engine::Component {
 public:
  /// The object followed.
  engine::Handle<engine::GameObject> Target;
  /// Added to the followed position.
  engine::Vec3 offset{};

  /// Left and right end of the strip; a position at or past either end is put there at
  /// y 0, z -10.
  static constexpr float kMinX = -0.3f;
  static constexpr float kMaxX = 89.35f;

  static void declareFields(engine::Fields& f);

  /// Follows after the frame's moves.
  void lateUpdate() override;

  /// Where the object goes for a target at world x `targetX` when it stands at y `ownY`.
  engine::Vec3 FollowPosition(float targetX, float ownY) const;

 private:
  bool warned_ = false;
};

}  // namespace game
