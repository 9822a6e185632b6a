#pragma once
// A tipping tool for things rather than food (a shaker over a dish, a sponge over a tub):
// while held its `rotate_Tf` tips to DragRotate_Z and, every `detectionTimer` seconds, it
// looks for a registered title of its kinds under it; a title found in two checks in a row
// gets onHitIn, and again at every check while it stays. It plays no sound. Without a child
// "HitColl" the object's own collider is the one that looks, and it is left switched on.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"
#include "engine/motion/tween.hpp"
#include "engine/physics/collider.hpp"
#include "game/frame/_MyTitleEnum.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

class Topple_Goods : public engine::Component {
 public:
  /// Seconds it takes to tip over and to right itself.
  static constexpr float kTipSeconds = 0.2f;

  /// The node that tips (editor-set; without it nothing tips).
  engine::Handle<engine::GameObject> rotate_Tf;
  float DragRotate_Z = 45;
  /// Seconds between two looks.
  float detectionTimer = 0.5f;
  /// The titles it acts on, in the order they are looked for.
  std::vector<_MyTitleEnum> hitEnum;
  OnHitIn onHitIn;
  /// The first particle system below it, if any.
  engine::Handle<engine::GameObject> effect;
  engine::Handle<engine::Collider> toHit_Coll;
  bool canAddWater = false;
  engine::TweenHandle rotate_Tween;
  engine::Handle<engine::Collider> hitColl;

  static void declareFields(engine::Fields& f);

  /// Wired as soon as it is made: finds its effect and collider and listens to the
  /// TouchItem on the same object.
  void awake() override;

  void OnTouchDown();
  void OnTouchUp();

 private:
  engine::Routine AddWater();
  bool OwnCollider() const;
  engine::RoutineHandle addWater_;
};

}  // namespace game
