#pragma once
// The back button: shown in every room but the Apartment and the paint book; a tap tells
// everyone (a character still held by a finger is dropped) and switches back, to the room
// on top of the return stack, else to `backSceneName`.
//
// It is tapped through a UI Button on its object when there is one, else through the
// TouchItem on its object (then the object needs a 3D collider too).
//
// A UI button is not covered by the touch blocker of a running switch, so taps that come
// while a switch is under way are ignored here: a second back tap would otherwise pop a
// second room off the return stack and the child would skip the room it came through.
//
// The object must start active: the button hides itself and keeps listening while hidden.

#include "engine/core/reflect.hpp"
#include "game/frame/SceneNameType.hpp"
#include "game/interaction/TouchItem.hpp"

namespace game {

class Back_Btn : public engine::Component {
 public:
  /// Where the button leads when the return stack is empty.
  SceneNameType backSceneName = SceneNameType::Apartment;

  static void declareFields(engine::Fields& f);

  /// Listens to room changes and to the tap of the UI button (or the touchable).
  void awake() override;

  /// The tap: BackScene_Click, then the switch back. Ignored while a switch is running.
  void GoBack();
  /// A room was shown: the button shows unless it is the Apartment or the paint book.
  void OnLoadSceneDone(SceneNameType nameType);
};

}  // namespace game
