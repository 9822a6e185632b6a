#pragma once
// A seat for one: a vessel of title chair that bends a character's legs when it sits down
// and lets them swing free again when it is taken off. Food and toys may sit on a chair too
// and are left as they are.

#include "engine/core/game_object.hpp"
#include "game/interaction/Vessel.hpp"

namespace game {

class Chair : public Vessel {
 public:
  /// The leg angles of a seated character, and how fast the legs bend.
  static constexpr float kLegAngle = 20.f;
  static constexpr float kBendTime = 0.2f;

  static void declareFields(engine::Fields& f);
  void VesselStart() override;

  /// The values of a chair as first configured: one seat (title chair, one point, full
  /// means the end position), things only when fully inside, and a sorting group.
  void EditorDefaults();

  /// Posture change of `tran` taking the seat (isSitDown) or leaving it.
  void CharacterSitDown(engine::Transform* tran, bool isSitDown);
};

}  // namespace game
