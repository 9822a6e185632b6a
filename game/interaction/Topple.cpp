#include "game/interaction/Topple.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particle_system.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/FindHelper.hpp"
#include "game/interaction/HitSth.hpp"
#include "game/interaction/TouchItem.hpp"

namespace game {

void Topple::declareFields(engine::Fields& f) {
  f.field("DragRotate_Z", &Topple::DragRotate_Z)
      .field("hitEnum", &Topple::hitEnum)
      .field("effect", &Topple::effect)
      .field("toHit_Coll", &Topple::toHit_Coll)
      .field("canAddWater", &Topple::canAddWater)
      .field("hitColl", &Topple::hitColl);
}

void Topple::start() {
  if (auto* ps = gameObject().getComponentInChildren<engine::ParticleSystem>(true)) {
    effect = engine::Handle<engine::GameObject>(&ps->gameObject());
    ps->gameObject().setActive(false);
  } else {
    engine::log::warn("{}: a pourer without water (no particle system below it) only tips", gameObject().path());
  }
  engine::Transform* hit = FindHelper::FindChild(&transform(), "HitColl");
  engine::Collider* coll = hit ? hit->gameObject().getComponent<engine::Collider>() : nullptr;
  if (coll) {
    toHit_Coll = engine::Handle<engine::Collider>(coll);
    coll->setEnabled(false);
  } else {
    engine::log::error("{}: a pourer needs a child \"HitColl\" with a collider; it waters nothing", gameObject().path());
  }
  TouchItem* item = getComponent<TouchItem>();
  if (!item) {
    engine::log::error("{}: a pourer needs a TouchItem on its object", gameObject().path());
    return;
  }
  item->MyOnTouchDown.add(this, [this] { OnTouchDown(); });
  item->MyOnTouchUp.add(this, [this] { OnTouchUp(); });
}

engine::Transform* Topple::Spout() const {
  engine::GameObject* water = effect.get();
  return water ? water->transform().parent() : nullptr;
}

void Topple::OnTouchDown() {
  AudioManager* audio = MonoSingleton<AudioManager>::Instances();
  // A second touch-down without a let-go (a finger handed over) must not leave the first
  // loop running for ever.
  audio->StopSound(sourceItem);
  sourceItem = audio->PlaySound(SoundType::dropWater, false, true);
  rotate_Tween.kill();
  if (engine::Collider* c = toHit_Coll.get()) c->setEnabled(true);
  if (engine::GameObject* water = effect.get()) water->setActive(true);
  if (engine::Transform* spout = Spout())
    rotate_Tween = engine::tween::rotateLocal(*spout, engine::Vec3(0, 0, DragRotate_Z), kTipSeconds);
  stopRoutine(addWater_);
  addWater_ = startRoutine(AddWater());
}

void Topple::OnTouchUp() {
  // Empty when a room switch has stopped it already: then nothing else is stopped here.
  MonoSingleton<AudioManager>::Instances()->StopSound(sourceItem);
  sourceItem = SoundHandle();
  rotate_Tween.kill();
  if (engine::GameObject* water = effect.get()) water->setActive(false);
  if (engine::Transform* spout = Spout())
    rotate_Tween = engine::tween::rotateLocal(*spout, engine::Vec3(0, 0, 0), kTipSeconds);
  stopRoutine(addWater_);
  // Forgotten with the let-go: picked up again, a thing must be under the spout for two new
  // checks, not one check matched against what was there before.
  canAddWater = false;
  hitColl.reset();
  if (engine::Collider* c = toHit_Coll.get()) c->setEnabled(false);
}

engine::Routine Topple::AddWater() {
  for (;;) {
    engine::Collider* spot = toHit_Coll.get();
    HitSth* hit = MonoSingleton<HitSth>::Instances();
    if (spot && canAddWater) {
      // The same thing two checks running: it is being watered, not just passed over.
      engine::Collider* again = hit->_HitSthOnDrag(*spot, hitEnum);
      if (again && again == hitColl.get()) onHitIn.raise(again);
    }
    engine::Collider* found = spot ? hit->_HitSthOnDrag(*spot, hitEnum) : nullptr;
    hitColl = engine::Handle<engine::Collider>(found);
    engine::log::debug("{}: {} 加肥料", gameObject().path(), found ? found->gameObject().path() : std::string("-"));
    canAddWater = found != nullptr;
    co_await engine::wait::seconds(kCheckSeconds);
  }
}

DH_REGISTER_COMPONENT(Topple);

}  // namespace game
