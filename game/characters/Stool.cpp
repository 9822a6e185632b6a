/*
 * Takes its depth from its height once, at start, and re-stacks its children whenever
 * StoolAddChara is raised.
 */
#include "game/characters/Stool.hpp"

#include "engine/core/game_object.hpp"
#include "game/frame/MyEvent.hpp"

namespace game {

void Stool::start() {
  engine::Vec3 p = transform().position();
  p.z = p.y;
  transform().setPosition(p);
  MonoSingleton<MyEvent>::Instances()->StoolAddChara.add(this, [this] { PutCharacter(); });
}

void Stool::PutCharacter() {
  const float z = transform().position().z;
  for (int i = 0; i < transform().childCount(); ++i) {
    engine::Transform* kid = transform().child(i);
    engine::Vec3 p = kid->position();
    // With the stool at z 2, children 0, 1 and 2 go to 2, 1.99 and 1.98.
    kid->setPosition({p.x, p.y, z - 0.01f * static_cast<float>(i)});
  }
}

DH_REGISTER_COMPONENT(Stool);

}  // namespace game
