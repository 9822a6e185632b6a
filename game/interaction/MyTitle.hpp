#pragma once
// A place that takes dropped things: what it is (its title), how many things it holds,
// where in it a thing rests (its first children are placement points), and what happens to
// the oldest thing when it is full.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/physics/collider.hpp"
#include "engine/motion/ease.hpp"
#include "game/frame/_MyTitleEnum.hpp"

namespace game {

/// What a full title does with the thing it pushes out.
DH_ENUM(SetFull, noMove = 0, useGroundLine = 1, useEndPos = 2, toOtherBox = 3)

/// A thing was put in (its node).
using OnChildAdded = engine::Event<engine::Transform*>;
/// A thing was pushed out or taken away (its node).
using OnChildRemoved = engine::Event<engine::Transform*>;
/// Something poured or tipped reached a collider (the one it reached); raised by the
/// pouring behaviours.
using OnHitIn = engine::Event<engine::Collider*>;

class MyTitle : public engine::Component {
 public:
  _MyTitleEnum Mytitle = _MyTitleEnum::rock;
  /// How many things it holds; -1 = no limit.
  int maxCount = -1;
  /// How many things it holds now.
  int itemCount = 0;
  /// How many of the first children are horizontal placement points.
  int XPointCount = 0;
  /// How many of the first children are height points.
  int YPointCount = 0;
  /// Easing of a thing's fall onto the place; Unset leaves a placed thing where it is.
  engine::Ease putInEase = engine::Ease::OutBounce;
  SetFull howDoWenSetFull = SetFull::useGroundLine;
  /// Where a pushed-out thing goes under useEndPos (x and y; its z becomes y).
  engine::Vec3 endPos{};
  bool limitWidth = false;
  bool limitHeight = false;
  /// Takes only things released inside it.
  bool onlyInclude = false;
  OnChildAdded onChildAdded;
  OnChildRemoved onChildRemoved;
  /// Raised when this place (a mouth) eats something.
  engine::Event<> onEatFood;

  static void declareFields(engine::Fields& f);

  /// Puts a thing in; returns the thing pushed out, or null.
  engine::Transform* PutInSth(engine::Transform& tran);

  /// A door title (outside any character) lists its object's colliders in the title
  /// registry under `door` while it is active, so that dropped characters find doors.
  void onEnable() override;
  /// Picks up colliders added after the title was enabled.
  void start() override;
  /// Takes the colliders it listed out of the registry again.
  void onDisable() override;

 private:
  void RegisterDoor();
  void UnregisterDoor();
  std::vector<engine::Handle<engine::Collider>> registeredDoorColl_;
};

}  // namespace game
