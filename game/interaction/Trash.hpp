#pragma once
// A trash can: a dragged thing over it opens its lid ("Gaizi"), a thing dropped into it sinks
// to the can's mouth (its first child), shrinks away and then comes back at its start place
// or goes back to the pool. The can does not count what it swallows.

#include "engine/core/object.hpp"
#include "engine/motion/tween.hpp"
#include "game/interaction/Vessel.hpp"

namespace game {

class Trash : public Vessel {
 public:
  /// The lid (the child "Gaizi", looked up at each hover); may be absent.
  engine::Handle<engine::GameObject> gaizi;

  /// Local height of the open lid.
  static constexpr float kLidOpenY = 0.3f;

  /// A can is a trash title with its mouth as the only point, things sinking in out-cubic.
  Trash();

  static void declareFields(engine::Fields& f);

  using Vessel::InVessel;
  /// Opens the lid while a thing hovers over the can.
  void HitSth_Drag() override;
  /// Closes the lid once nothing has hovered for 0.5 s.
  void EndHitSth_Drag() override;
  /// The thing sinks into the can and vanishes (not counted); the lid closes after it.
  void InVessel(engine::Transform& tran, engine::Vec3 dropPos) override;

 private:
  engine::GameObject* FindLid();
  engine::TweenHandle lidTween_;
  bool lidOpening_ = false;
};

}  // namespace game
