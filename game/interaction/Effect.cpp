#include "game/interaction/Effect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/frame/GameObjectPool.hpp"

namespace game {

void Effect::declareFields(engine::Fields& f) {
  f.field("isDestory", &Effect::isDestory).field("delayTime", &Effect::delayTime);
}

void Effect::onEnable() {
  // A routine dies with its object's switch-off, so a reused copy starts a fresh wait.
  stopRoutine(end_);
  end_ = startRoutine(DelayToInvoke::DelayToInvokeDo([this] { End(); }, delayTime));
}

bool Effect::IsPooled() const {
  GameObjectPool* pool = MonoSingleton<GameObjectPool>::Instances();
  if (!pool) return false;
  for (const auto& [key, list] : pool->cache)
    for (const engine::Handle<engine::GameObject>& h : list)
      if (h.get() == &gameObject()) return true;
  return false;
}

void Effect::End() {
  // The pool hands out only switched-off copies and destroys them itself; a pooled copy that
  // destroyed itself would stay listed and be handed out dead.
  if (isDestory && !IsPooled()) {
    world().destroy(&gameObject());
    return;
  }
  if (GameObjectPool* pool = MonoSingleton<GameObjectPool>::Instances(); pool && IsPooled())
    pool->MyDestory(&gameObject());
  else
    gameObject().setActive(false);
}

DH_REGISTER_COMPONENT(Effect);

}  // namespace game
