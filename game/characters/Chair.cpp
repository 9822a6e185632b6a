/*
 * Poses a character's legs through the vessel's child events: VesselStart subscribes, and
 * CharacterSitDown handles both directions.
 */
#include "game/characters/Chair.hpp"

#include "engine/render/sorting_group.hpp"
#include "game/characters/Character.hpp"

namespace game {

void Chair::declareFields(engine::Fields& f) { Vessel::declareFields(f); }

void Chair::EditorDefaults() {
  Mytitle = _MyTitleEnum::chair;
  maxCount = 1;
  XPointCount = 1;
  YPointCount = 1;
  howDoWenSetFull = SetFull::useEndPos;
  onlyInclude = true;
  // Added only when absent, so a repeated call does not stack groups.
  if (!getComponent<engine::SortingGroup>()) gameObject().addComponent<engine::SortingGroup>();
}

void Chair::VesselStart() {
  onChildAdded.add(this, [this](engine::Transform* t) { CharacterSitDown(t, true); });
  onChildRemoved.add(this, [this](engine::Transform* t) { CharacterSitDown(t, false); });
}

void Chair::CharacterSitDown(engine::Transform* tran, bool isSitDown) {
  Character* c = tran ? tran->gameObject().getComponent<Character>() : nullptr;
  if (!c) return;
  // Leaving also brings back the arms, except one that holds something.
  if (!isSitDown) {
    c->ResetLimbsRotate();
    return;
  }
  // These are the slots the character's own leg turns use; a reset still running would pull
  // against the bend.
  c->LLeg_Tween.kill();
  c->RLeg_Tween.kill();
  if (engine::Transform* l = tran->find("LLeg"))
    c->LLeg_Tween = engine::tween::rotateLocal(*l, engine::Vec3(0, 0, -kLegAngle), kBendTime);
  if (engine::Transform* r = tran->find("RLeg"))
    c->RLeg_Tween = engine::tween::rotateLocal(*r, engine::Vec3(0, 0, kLegAngle), kBendTime);
}

DH_REGISTER_COMPONENT(Chair);

}  // namespace game
