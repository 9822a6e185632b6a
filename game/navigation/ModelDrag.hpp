#pragma once
// Drags an object with one finger: pressed on its box, it follows the finger's world x and y
// (its own z kept) plus `offset` until that finger lifts. A second finger landing on it
// while it is dragged is ignored, so two fingers never pull it to and fro.
//
// When it starts it keeps the box of its mode: a 2D box in `_2D` mode, a 3D box in `_3D`
// mode (the other kind removed, the missing one added).

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "game/navigation/Dimensionality.hpp"

namespace game {

class ModelDrag : public engine::Component {
 public:
  Dimensionality dimensionality = Dimensionality::_2D;
  engine::Handle<engine::BoxCollider2D> box2D;
  engine::Handle<engine::BoxCollider> box;
  bool isClick = false;
  engine::Vec3 offset{};

  static void declareFields(engine::Fields& f);

  void start() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  void onDisable() override;

 private:
  int finger_ = -1;
};

}  // namespace game
