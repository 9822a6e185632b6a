#include "game/interaction/Table.hpp"

#include "engine/core/game_object.hpp"
#include "game/frame/MyEvent.hpp"

namespace game {

void Table::declareFields(engine::Fields&) {}

void Table::start() {
  // Owned by this table: a table that goes away is no longer called.
  MonoSingleton<MyEvent>::Instances()->TableAddSth.add(this, [this] { PutSth(); });
}

void Table::PutSth() {
  engine::Transform& t = transform();
  const float z = t.position().z;
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Transform* c = t.child(i);
    engine::Vec3 p = c->position();
    p.z = z - 0.01f * float(i);
    c->setPosition(p);
  }
}

DH_REGISTER_COMPONENT(Table);

}  // namespace game
