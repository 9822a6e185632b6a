#pragma once
// A touchable that leads straight into a room: a tap switches forward to `targetSceneName`.
//
// Content: the object carries a 3D collider and this touchable.

#include "engine/core/reflect.hpp"
#include "game/frame/SceneNameType.hpp"
#include "game/interaction/TouchItem.hpp"

namespace game {

class Main_LoadScene : public TouchItem {
 public:
  /// The room a tap goes into.
  SceneNameType targetSceneName = SceneNameType::Apartment;

  static void declareFields(engine::Fields& f);

  /// Listens to the tap of the touchable.
  void start() override;

  /// Switches forward to targetSceneName.
  void LoadScene();
};

}  // namespace game
