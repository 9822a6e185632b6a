/*
 * Keeps a hand's isHold flag in step with what is put into and taken out of the title on the same
 * object. start hooks both title events, and from then on the flag changes here only through those
 * two callbacks; canHold is merely stored. A thing named "huazhuang" also sets off a sound and a
 * pooled puff at the mouth.
 */
#include "game/characters/CharacterHand.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

void CharacterHand::declareFields(engine::Fields& f) {
  f.field("canHold", &CharacterHand::canHold).field("isHold", &CharacterHand::isHold);
}

void CharacterHand::start() {
  MyTitle* title = getComponent<MyTitle>();
  if (!title) {
    engine::log::warn("{}: a hand without a title never learns what it holds", gameObject().path());
    return;
  }
  title->onChildAdded.add(this, [this](engine::Transform* thing) { OnChildAdded(thing); });
  title->onChildRemoved.add(this, [this](engine::Transform* thing) { OnChildRemoved(thing); });
}

void CharacterHand::OnChildAdded(engine::Transform* thing) {
  // Set ahead of the name check and the effect lookups, so whatever arrives counts as held, even
  // when no puff can be shown.
  isHold = true;
  if (!thing || thing->gameObject().name() != "huazhuang") return;
  // Make-up in the hand: the make-up sound and a puff at the character's mouth.
  MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::huaZhuang, true, false);
  // The hand has no mouth of its own; it is looked up from the parent that both share.
  engine::Transform* character = transform().parent();
  engine::Transform* mouth = character ? character->find("Mouth") : nullptr;
  if (!mouth) {
    engine::log::warn("{}: no \"Mouth\" beside the hand for the make-up puff", gameObject().path());
    return;
  }
  engine::GameObject* smoke = MonoSingleton<MyGlobal>::Instances()->Smoke_Food();
  if (!smoke) return;  // the registry has logged the missing effect
  MonoSingleton<GameObjectPool>::Instances()->CreateObject(smoke->name(), smoke, mouth->position(),
                                                            engine::Quat::identity());
}

void CharacterHand::OnChildRemoved(engine::Transform* /*thing*/) { isHold = false; }

DH_REGISTER_COMPONENT(CharacterHand);

}  // namespace game
