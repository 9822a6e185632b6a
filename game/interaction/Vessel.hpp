#pragma once
// A title that takes things released over it: the drop search finds it by a 2D ray down
// onto its object's 2D collider, puts the thing in and places it on the vessel's points.

#include "engine/core/routine.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

class Vessel : public MyTitle {
 public:
  /// The hover count-down runs.
  bool counting = false;
  /// Seconds left in the hover count-down.
  float leftTime = 0;

  static void declareFields(engine::Fields& f);

  void start() override {
    MyTitle::start();
    VesselStart();
  }
  /// A vessel switched off mid-hover stops counting (its count-down routine died with it).
  void onDisable() override;
  /// Start work of the kinds (their onChildAdded / onChildRemoved listeners); empty here.
  virtual void VesselStart() {}
  /// InVessel(tran, tran's world position).
  virtual void InVessel(engine::Transform& tran);
  /// Puts a released thing in and places it.
  virtual void InVessel(engine::Transform& tran, engine::Vec3 dropPos);
  /// Places a thing that is in the vessel (on its point lines).
  virtual void HowDoInVessel(engine::Transform& tran, engine::Vec3 dropPos);
  /// Every drag frame while a dragged thing hovers over the vessel.
  virtual void HitSth_Drag();
  /// At the start of each hover call; empty here.
  virtual void StartHitSth_Drag() {}
  /// Once hovering has stopped for 0.5 s; empty here.
  virtual void EndHitSth_Drag() {}

 private:
  engine::Routine CountDown();
  engine::RoutineHandle countDown_;
};

}  // namespace game
