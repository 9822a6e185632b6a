#include "game/characters/Character.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/characters/CharacterHand.hpp"
#include "game/characters/FoodTitle.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/interaction/CollOfMyTitle.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

void Character::declareFields(engine::Fields& f) {
  Goods::declareFields(f);
  f.field("lArm_Hand", &Character::lArm_Hand).field("rArm_Hand", &Character::rArm_Hand).field("face_UAC", &Character::face_UAC);
}

void Character::awake() {
  Goods::awake();
  // Found again at start; looked up here too so that a character made this frame already
  // offers its hands to a thing dragged over it.
  FindParts(false);
}

void Character::start() {
  Goods::start();
  FindParts(true);
  ChangeFace(CharacterFace::moren);
}

void Character::onEnable() {
  Goods::onEnable();
  RegisterTitles();
}

void Character::onDisable() {
  Goods::onDisable();
  UnregisterTitles();
}

void Character::FindParts(bool warn) {
  auto handOf = [this, warn](const char* name) -> CharacterHand* {
    engine::Transform* arm = transform().findDeep(name);
    if (!arm) {
      if (warn) engine::log::warn("{}: no \"{}\" in the character", gameObject().path(), name);
      return nullptr;
    }
    CharacterHand* hand = arm->gameObject().getComponent<CharacterHand>();
    if (!hand && warn) engine::log::warn("{}: \"{}\" has no hand", gameObject().path(), name);
    return hand;
  };
  lArm_Hand = handOf("LArm");
  rArm_Hand = handOf("RArm");
  face_UAC.reset();
  if (engine::Transform* head = transform().find("Head")) face_UAC = engine::AnimationPlayer::find(head->gameObject());
}

void Character::RegisterTitles() {
  for (MyTitle* title : gameObject().getComponentsInChildren<MyTitle>(true))
    for (engine::Collider* c : title->gameObject().getComponents<engine::Collider>())
      CollOfMyTitle::Add(title->Mytitle, *c);
  for (FoodTitle* food : gameObject().getComponentsInChildren<FoodTitle>(true))
    for (engine::Collider* c : food->gameObject().getComponents<engine::Collider>())
      CollOfMyTitle::AddFood(food->foodType, *c);
}

void Character::UnregisterTitles() {
  for (MyTitle* title : gameObject().getComponentsInChildren<MyTitle>(true))
    for (engine::Collider* c : title->gameObject().getComponents<engine::Collider>())
      CollOfMyTitle::Remove(title->Mytitle, *c);
  for (FoodTitle* food : gameObject().getComponentsInChildren<FoodTitle>(true))
    for (engine::Collider* c : food->gameObject().getComponents<engine::Collider>())
      CollOfMyTitle::RemoveFood(food->foodType, *c);
}

void Character::CancelFaceReturn() {
  if (changeFace_Coro) stopRoutine(changeFace_Coro);
  changeFace_Coro = {};
}

void Character::ChangeFace(CharacterFace face) {
  CancelFaceReturn();
  currentFace_ = face;
  if (engine::AnimationPlayer* player = face_UAC.get()) player->play(engine::enumName(face));
}

void Character::ChangeFaceAMinites(CharacterFace face, float delayTime, CallBack<> endOfChange) {
  ChangeFace(face);
  if (delayTime < 0) delayTime = world().random().range(2.f, 4.f);
  if (!gameObject().activeInHierarchy()) return;  // a hidden character keeps the face it was given
  engine::Handle<Character> self(this);
  changeFace_Coro = startRoutine(DelayToInvoke::DelayToInvokeDo(
      [self, endOfChange = std::move(endOfChange)] {
        if (Character* c = self.get()) c->changeFace_Coro = {};
        if (endOfChange) endOfChange();
      },
      delayTime));
}

void Character::TurnArm(engine::Transform& arm, bool left, float z, float seconds) {
  engine::TweenHandle& slot = left ? lArm_Tween : rArm_Tween;
  float& to = left ? lArmTurnTo_ : rArmTurnTo_;
  if (slot.isActive() && to == z) return;
  slot.kill();
  slot = engine::tween::rotateLocal(arm, engine::Vec3(0, 0, z), seconds);
  to = z;
}

DH_REGISTER_COMPONENT(Character);

}  // namespace game
