#pragma once
// A pile of floor clothes: a suit lying about, to be picked up and dropped on a character or
// a wardrobe (which then wear it), into a hand, onto a head, or onto a shelf, chair or the
// floor like any other thing. Made from the template "FloorClothes" through the pool.

#include <string>

#include "game/interaction/DragMoveCam.hpp"
#include "game/interaction/Goods.hpp"

namespace game {

class UndressedClothes : public Goods {
 public:
  /// The suit this pile is.
  std::string clothesName;
  engine::Handle<DragMoveCam> dragMoveCam;
  engine::Handle<engine::Collider> clothesColl;
  /// The hand under the pile while it is dragged.
  engine::Handle<engine::GameObject> target_Tf;

  static void declareFields(engine::Fields& f);

  void awake() override;
  void start() override;
  void onDisable() override;
  void OnTouchDrag() override;
  void EditorDefaults() override;

  /// Shows the suit's floor picture and becomes that suit.
  void SetClothes(const std::string& name);
  /// The pick-up: out of whatever held it, bigger, in front; also run when a wardrobe hands
  /// it a finger.
  void OnTouchDown();
  /// The drop: dresses the front-most wearer under it, else goes into a hand, onto a head,
  /// or down like any thing.
  void OnTouchUp();

 private:
  bool started_ = false;
};

}  // namespace game
