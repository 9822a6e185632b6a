#pragma once
// The shown room's ground line: the back edge of the floor, a polyline of points from left
// to right. A thing released where no vessel takes it falls straight down to the line, or
// stays where it is when released in front of it (on the floor itself).

#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/game_object.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class MyGlobal;

class MyGroundLine : public MonoSingleton<MyGroundLine> {
 public:
  /// The shown room's "GroundLine" node.
  engine::Handle<engine::GameObject> GroundLine;
  /// How far above a thing the drop search and the ground drop start.
  float inGroundMoveUp = 0.1f;
  /// The points of the line (children of GroundLine), left to right.
  std::vector<engine::Handle<engine::GameObject>> groundPoint;

  static void declareFields(engine::Fields& f);

  /// Hands the registry the hook through which it gives each shown room's ground line, and
  /// takes the shown room's line at once when the registry announced it before this woke.
  void awake() override;

  void InitGroundLine(engine::Transform& groundLine);
  /// The ground's height at worldPos.x.
  float PointFromGround(engine::Vec3 worldPos) const;
  /// Drops the thing from its own position raised by inGroundMoveUp.
  void DropDown(engine::Transform& this_Tf);
  /// Drops a released thing onto the ground.
  void DropDown(engine::Transform& this_Tf, engine::Vec3 dropPos);

  /// The world registry if one exists (never made here: without one there are no room
  /// bounds and no room root to work with).
  static MyGlobal* Registry();
  /// The shown room's root node, or null without a registry or a shown room.
  static engine::Transform* ActiveRoom();
};

/// Depth of a resting thing: world z = world y.
struct SetZPos {
  static void SetPos(engine::Transform& tran);
};

}  // namespace game
