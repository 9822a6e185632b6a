#include "game/characters/AnimationActions.hpp"

namespace game {

void AnimationActions::declareFields(engine::Fields& f) {
  f.field("events", &AnimationActions::events).method("InvokeAnimationAction", &AnimationActions::InvokeAnimationAction);
}

void AnimationActions::InvokeAnimationAction(const std::string& name) {
  if (name.empty()) return;
  // A copy: a hook may change the list (or destroy this object) while the others wait.
  std::vector<AnimationAction> hooks = events;
  for (const AnimationAction& a : hooks)
    if (!a.name.empty() && a.name == name) a.InvokeAnimationAction();
}

DH_REGISTER_COMPONENT(AnimationActions);

}  // namespace game
