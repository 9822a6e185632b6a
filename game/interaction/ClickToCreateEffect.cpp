/*
 * Turns taps on the object's button into effect copies drawn from the shared pool. start settles
 * which object is copied and subscribes to the button, and each click then runs CreateEffect,
 * which picks the position and asks the pool for a copy. Without a button nothing is subscribed,
 * but CreateEffect can still be called directly.
 */
#include "game/interaction/ClickToCreateEffect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/interaction/MyCollButton.hpp"

namespace game {

void ClickToCreateEffect::declareFields(engine::Fields& f) {
  f.field("effect", &ClickToCreateEffect::effect)
      .field("effect_Template", &ClickToCreateEffect::effect_Template)
      .field("createPoint", &ClickToCreateEffect::createPoint);
}

void ClickToCreateEffect::start() {
  // An effect set in the scene wins over the template path. A failed load leaves the handle empty,
  // so each later tap logs an error and creates nothing.
  if (!effect && !effect_Template.empty()) {
    std::string err;
    engine::GameObject* t = world().service<engine::TemplateLibrary>().get(effect_Template, &err);
    if (!t) engine::log::error("{}: the effect template \"{}\" cannot be loaded: {}", gameObject().path(), effect_Template, err);
    effect = engine::Handle<engine::GameObject>(t);
  }
  MyCollButton* button = getComponent<MyCollButton>();
  if (!button) {
    engine::log::error("{}: a tap effect needs a MyCollButton on its object", gameObject().path());
    return;
  }
  button->OnMouseClick.add(this, [this] { CreateEffect(); });
}

engine::GameObject* ClickToCreateEffect::CreateEffect() {
  const engine::GameObject* original = effect.get();
  if (!original) {
    engine::log::error("{}: a tap effect with no effect to show", gameObject().path());
    return nullptr;
  }
  // Stays at the world origin when there is neither a createPoint nor a button.
  engine::Vec3 at{};
  if (engine::GameObject* p = createPoint.get()) {
    at = p->transform().position();
  } else if (MyCollButton* button = getComponent<MyCollButton>()) {
    at = button->touchPos;
  }
  engine::GameObject* go =
      MonoSingleton<GameObjectPool>::Instances()->CreateObject(original->name(), original, at, engine::Quat::identity());
  // The original is usually switched off, so a copy that comes back inactive must be switched on
  // to be seen.
  if (go && !go->activeSelf()) go->setActive(true);
  return go;
}

DH_REGISTER_COMPONENT(ClickToCreateEffect);

}  // namespace game
