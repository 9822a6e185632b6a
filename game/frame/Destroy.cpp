/*
 * Counts down frame by frame and destroys its own object; a tiem left at 0 ends on the first
 * update.
 */
#include "game/frame/Destroy.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace game {

void Destroy::declareFields(engine::Fields& f) { f.field("tiem", &Destroy::tiem); }

void Destroy::update() {
  tiem -= world().time().deltaTime;
  if (tiem <= 0) world().destroy(&gameObject());
}

DH_REGISTER_COMPONENT(Destroy);

}  // namespace game
