#pragma once
// A suit hanging on a rack. A touch lifts it off (a DragedClothes from the pool takes the
// finger and carries the suit); the rack is left empty. The suit shown is the one its
// descendant "CBody" renderer shows; a rack never takes a suit back (it has no body).

#include "engine/core/event.hpp"
#include "game/interaction/TouchItem.hpp"

namespace game {

class YijiaClothes : public TouchItem {
 public:
  /// The dragged suit made at the last lift.
  engine::Handle<engine::GameObject> dragClothes_Obj;
  /// Raised when the suit is lifted off (scene-bound listeners).
  engine::Listeners onUndressClothes;
  /// Scene-bound listeners kept for the content (the game never raises it).
  engine::Listeners ondressClothes;

  static void declareFields(engine::Fields& f);

  void start() override;
  /// Shown, the rack draws the suit it holds (its "CBody" picture, loaded now); hidden, it
  /// lets the picture go, so a house of racks holds only the pictures of the room in view.
  void onEnable() override;
  void onDisable() override;
  void OnTouchDown();

 private:
  bool started_ = false;
};

}  // namespace game
