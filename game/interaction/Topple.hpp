#pragma once
// A pouring tool (the watering can): while a finger holds it the spout tips over, the water
// runs and the "dropWater" sound loops; every half second it looks for a thing of its kinds
// under the spout (the child "HitColl"). A thing found in two checks in a row gets onHitIn,
// and again at every check while it stays there. Let go, the water stops, the sound stops
// and the spout rights itself.
//
// The looped sound is held as a SoundHandle: when a room switch stops every sound, the
// handle goes empty with it, so a later let-go can never stop another sound that has taken
// the same player meanwhile.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"
#include "engine/motion/tween.hpp"
#include "engine/physics/collider.hpp"
#include "game/audio/AudioSourceItem.hpp"
#include "game/frame/FoodEnum.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

class TouchItem;

class Topple : public engine::Component {
 public:
  /// Seconds between two looks under the spout.
  static constexpr float kCheckSeconds = 0.5f;
  /// Seconds the spout takes to tip over and to right itself.
  static constexpr float kTipSeconds = 0.2f;

  /// Angle (degrees about z) the spout tips to while held.
  float DragRotate_Z = 45;
  /// The food kinds it pours onto, in the order they are looked for.
  std::vector<FoodEnum> hitEnum{FoodEnum::water};
  /// Raised with the collider watered.
  OnHitIn onHitIn;
  /// The object of the first particle system below it: the water; its parent is the spout.
  engine::Handle<engine::GameObject> effect;
  /// The collider of the child "HitColl": where the water lands; enabled only while held.
  engine::Handle<engine::Collider> toHit_Coll;
  /// A target was found at the last check.
  bool canAddWater = false;
  engine::TweenHandle rotate_Tween;
  /// What the last check found (null: nothing).
  engine::Handle<engine::Collider> hitColl;
  /// The looped pouring sound while held.
  SoundHandle sourceItem;

  static void declareFields(engine::Fields& f);

  /// Finds the water and the landing collider (both switched off) and listens to the
  /// TouchItem on the same object.
  void start() override;

  /// Touch-down: sound, tip, water, and the checks begin.
  void OnTouchDown();
  /// Touch-up: all of it stops; the spout rights itself.
  void OnTouchUp();

 private:
  engine::Routine AddWater();
  engine::Transform* Spout() const;
  engine::RoutineHandle addWater_;
};

}  // namespace game
