#pragma once
// The hit dispatcher: finds out, for a dragged or released thing, whether it is over a hand,
// a head, a mouth, a door, a food partner or a vessel of some title, and carries out the
// result. It keeps no state of its own. Every search compares 3D collider bounds, except
// the vessel hover (a 2D ray down) and the door test (a point in a box). Hands, heads and
// mouths are found through the title registry (DontDestory::AllTitleColl), food partners
// through DontDestory::AllFoodTitleColl; a registry without the key counts as empty.

#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/motion/tween.hpp"
#include "engine/physics/collider.hpp"
#include "game/frame/CallBack.hpp"
#include "game/frame/FoodEnum.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/_MyTitleEnum.hpp"

namespace game {

class MyTitle;
class Vessel;

/// A food's partner map: partner kind -> product kind, in the order the food added them
/// (the recipe table's order), which is the order partners are looked for in.
using FoodPartners = std::vector<std::pair<FoodEnum, FoodEnum>>;

class HitSth : public MonoSingleton<HitSth> {
 public:
  static void declareFields(engine::Fields& f);

  // Characters: hands, heads, mouths.

  /// Every drag frame: the hand under the thing (raised), or null; lowers the others.
  void _HitHand_OnDrag(engine::Collider& coll, engine::Transform*& target_Tf);
  /// On release over a hand: the hand takes the thing.
  void _HitHand(engine::Transform& target_Tf, engine::GameObject& stuff, float inHandScale);
  /// On release: puts the thing on a head; false when no head takes it. Both out handles are
  /// cleared at the start (the tweens are not killed).
  bool _HitTou(engine::Collider& coll, engine::TweenHandle& tween, engine::TweenHandle& moveX_Tween);
  /// A mouth under the food that may eat it.
  bool _HitMouth_OnDrag(engine::Collider& coll, engine::Transform*& mouse_Tf);
  /// On release over a mouth: the mouth eats the food.
  bool _HitMouth(engine::Collider& food, CallBack<> eatFood, CallBack<> initCall, bool isRebuild);

  /// On release: combines the food with a partner food its collider touches into their
  /// dish (a pooled copy of the product's template where the partner was); both foods go
  /// back through their RebuildAndInVessel. `scale` is not used. False when no partner.
  bool _CompoundFood(engine::Collider& food_Coll, engine::Vec3 scale, const FoodPartners& targetFood,
                     const engine::GameObject* foodEffect);

  // Vessels, doors, touching.

  /// Every drag frame: tells a vessel of `hitTitle` that the thing would land in if let go
  /// now (for a thing that is not draggable: the first one right under it) that it is hovered.
  void _HitVessel_OnDrag(engine::Collider& coll, _MyTitleEnum hitTitle);
  /// Places a thing that a vessel has taken on the vessel's point lines.
  void _HitRock(engine::Collider& coll, engine::Vec3 dropPos, Vessel& myTitle);
  /// Height on the polygon of the title's first YPointCount children; true when the point
  /// was above the polygon. Above it: the highest edge under the point; inside: the release
  /// height; below: the line through the points in list order. Where no edge of the outline
  /// lies under the point at all (beside the outline, or too few points) the height is the
  /// ground line's there (never below the room's bottom nor above the point) and the result
  /// is false, so a thing never falls towards the polygon test's "no height".
  bool GreaterThan2Point(engine::Vec3 dragPos, MyTitle& itemTitle, float& yGround);
  /// An enabled door whose box contains the thing's position, or null.
  engine::Collider* _HitDoor(engine::Collider& coll);
  /// A food of one of the kinds touching the collider, or null.
  engine::Collider* _HitSthOnDrag(engine::Collider& coll, const std::vector<FoodEnum>& foodTitle);
  /// A registered title collider of one of the titles touching the collider, or null.
  engine::Collider* _HitSthOnDrag(engine::Collider& coll, const std::vector<_MyTitleEnum>& foodTitle);
  /// Re-drops a thing pushed out of a hand or off a head.
  void LastTfReInVessel(engine::Transform& lastTf, engine::Vec2 dropPos);
  /// The reappearance: hidden, grows back after 1 s, bounces down, touchable again.
  void RebuildAnim(engine::Collider& coll);
};

}  // namespace game
