#pragma once
// A suit lifted off a rack, following the finger. Let go over a wearer's body it dresses that
// wearer (the old suit falls to the floor); let go anywhere else it becomes a pile of floor
// clothes there (in a hand, on a head, on a shelf or on the floor). Made from the template
// "DragedClothes" through the pool; its own SetClothes draws the suit it carries.

#include <string>

#include "game/interaction/DragMoveCam.hpp"
#include "game/interaction/Goods.hpp"

namespace game {

class DragedClothes : public Goods {
 public:
  std::string clothesName;
  /// The floor-clothes template ("FloorClothes").
  engine::Handle<engine::GameObject> floorClothes;
  engine::Handle<engine::Collider> clothesColl;
  /// The hand under the suit while it is dragged.
  engine::Handle<engine::GameObject> target_Tf;
  engine::Handle<DragMoveCam> dragMoveCam;

  static void declareFields(engine::Fields& f);

  void awake() override;
  void start() override;
  void OnTouchDrag() override;

  /// Carries `name` from now on.
  void StartDrag(const std::string& name);
  /// The drop (once per lift: a second release is ignored).
  void OnTouchUp();

 private:
  bool started_ = false;
};

}  // namespace game
