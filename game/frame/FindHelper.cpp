#include "game/frame/FindHelper.hpp"

namespace game {

engine::Transform* FindHelper::FindChild(engine::Transform* goParent, std::string_view goName) {
  if (!goParent || goName.empty()) return nullptr;
  if (engine::Transform* direct = goParent->find(goName)) return direct;
  // Walk a copy of the children: adding a component above may add objects under this tree.
  const std::vector<engine::Transform*> children = goParent->rawChildren();
  for (engine::Transform* child : children) {
    if (child->gameObject().isDestroyed()) continue;
    if (engine::Transform* deeper = FindChild(child, goName)) return deeper;
  }
  return nullptr;
}

}  // namespace game
