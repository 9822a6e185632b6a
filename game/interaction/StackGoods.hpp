#pragma once
// A holder for one thing (a peg, a stand): while its vessel holds something, the vessel's
// 2D collider is off, so the drop search cannot put a second thing on top; taken away, the
// collider is on again.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class Vessel;

class StackGoods : public engine::Component {
 public:
  /// The first Vessel on the object or below it.
  engine::Handle<Vessel> vessel;

  static void declareFields(engine::Fields& f);

  void start() override;
};

}  // namespace game
