#pragma once
// A table top that lays its things out in depth: asked through the hub's TableAddSth, it
// puts each child a little in front of the one before (child i at the table's z - 0.01 i).

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class Table : public engine::Component {
 public:
  static void declareFields(engine::Fields& f);

  /// Listens to MyEvent::TableAddSth.
  void start() override;
  /// Child i (in child order) gets world z = the table's z - 0.01 i, x and y kept.
  void PutSth();
};

}  // namespace game
