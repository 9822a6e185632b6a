/*
 * Hides the listed pictures on each enable, then shows one at random; drawing an empty handle
 * leaves none shown.
 */
#include "game/frame/Load.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace game {

void Load::declareFields(engine::Fields& f) { f.field("objs", &Load::objs); }

void Load::onEnable() {
  for (auto& h : objs)
    if (engine::GameObject* go = h.get()) go->setActive(false);
  // An empty list has no index to draw.
  if (objs.empty()) return;
  const int pick = world().random().range(0, int(objs.size()));
  if (engine::GameObject* go = objs[size_t(pick)].get()) go->setActive(true);
}

DH_REGISTER_COMPONENT(Load);

}  // namespace game
