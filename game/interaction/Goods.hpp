#pragma once
// The draggable thing: every character, cup, toy and food is one. Adds to TouchItem the
// handles of its running moves, the vessel titles it may land in, the flags for hands,
// heads, the trash and reappearing, its start pose, and the drop search that decides where
// a released thing comes to rest: in a vessel under it or on the room's ground line.

#include <vector>

#include "engine/core/math.hpp"

#include "engine/core/routine.hpp"
#include "engine/motion/tween.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/frame/_MyTitleEnum.hpp"
#include "game/interaction/TouchItem.hpp"

namespace game {

class HitSth;
class Vessel;

class Goods : public TouchItem {
 public:
  /// Anchored position a character takes in the character board's list.
  engine::Vec2 endPos{};
  engine::TweenHandle ancherMove_Tween;
  engine::TweenHandle moveY_Tween;
  engine::TweenHandle moveX_Tween;
  engine::TweenHandle localMove_Tween;
  engine::TweenHandle move_Tween;
  engine::TweenHandle rotateTween;
  /// Vessel titles this thing may land in, in order of preference.
  std::vector<_MyTitleEnum> hitTitles;
  bool canHitCharacter = false;
  bool canRebuild = false;
  bool canInTrash = false;
  engine::Handle<engine::SortingGroup> this_SG;
  engine::Handle<engine::SpriteRenderer> this_SR;
  /// 2D colliders of the vessels it was put into since it was last picked up.
  std::vector<engine::Handle<engine::Collider2D>> wasInVessels;
  /// Raised when the thing has finished vanishing into a trash can.
  engine::Event<> OnInTrash;
  /// The pending fall notice (stop with world().routines().stop; a pick-up stops it).
  engine::RoutineHandle fallDown_Coro;
  /// Raised 0.3 x a fall's duration after the fall starts.
  engine::Event<> OnFallDown;
  engine::Vec3 startPos{};
  engine::Handle<engine::GameObject> startParent;
  engine::Vec3 startScale{1, 1, 1};
  int startSortingOrder = 0;

  static void declareFields(engine::Fields& f);

  /// The hit dispatcher, fetched on first use.
  HitSth* hitSth();
  /// The thing's own 3D collider, fetched on first use (null when it has none).
  engine::Collider* this_Coll();

  /// Sorting order of the sorting group when there is one, else of the sprite renderer.
  int ThisSortingOrder() const;
  void ThisSortingOrder(int order);

  void awake() override;
  void start() override;

  /// Kills every running move, rotation and scale tween (without completing) and clears them.
  void KillTweens();
  /// A finger takes the thing out of the title it lies in: the title's count goes down
  /// (never below zero: a thing laid into a title in the scene was never counted in, and a
  /// negative count would let the title take more than it holds) and it hears onChildRemoved.
  void LeaveHolder();
  /// Lifted for a drag: into the active room, drawn at the drag sorting order, grown to 1.2
  /// over 0.1 s, at the drag depth.
  void LiftForDrag();
  /// The drop search from the thing's position raised by the ground line's lift; the thing
  /// is placed from its feet.
  void HitVessel();
  /// The drop search from `rayOrigin` (the feet, raised a little): the vessel chosen, if
  /// any, takes the thing; else it drops to the ground line. See DropVessel.
  void HitVessel(engine::Vec2 rayOrigin);
  /// The vessel a thing let go with its feet at `rayOrigin` lands in, or null (it would drop
  /// to the ground line). Small hands do not aim a straight-down ray: the whole bottom edge
  /// of the body counts. A vessel it runs through, one under it (its top above the floor
  /// line under the thing) and one whose top the body covers (let go from below) are the
  /// candidates; the meeting nearest the feet wins. Where the feet themselves stand in
  /// several vessels the thing's order of titles decides; vessels that take only things let
  /// go inside them, and those lying below the floor line, take only a body that runs
  /// through them. Nothing is changed.
  Vessel* DropVessel(engine::Vec2 rayOrigin);
  /// Return after the trash, a mouth or a combination.
  virtual void RebuildAndInVessel();
  /// A routine that waits `timer` game seconds and raises OnFallDown (safe when the thing
  /// is destroyed meanwhile). Start it on your own component; keep its handle in
  /// fallDown_Coro.
  engine::Routine FallDown(float timer);
  /// Defaults a thing gets when first configured: its box collider at least 0.7 x 0.7 (20
  /// deep) and a drag offset of (0, 0.2, 0).
  virtual void EditorDefaults();

 private:
  /// The body's extent with its feet at a point: bottom edge from left to right at the
  /// point's height, up to top.
  struct Footprint {
    float left, right, bottom, top;
  };
  Footprint FootprintAt(engine::Vec2 feet);
  /// Puts the thing into `v` at `dropPos`, or drops it to the ground line from there.
  void Place(Vessel* v, engine::Vec3 dropPos);

  engine::Handle<HitSth> _hitSth;
  engine::Handle<engine::Collider> _this_Coll;
};

}  // namespace game
