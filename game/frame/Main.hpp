#pragma once
// The Apartment's weather backdrop: the main camera's child "MainWeather", shown while the
// Apartment is the room on screen and hidden in every other room.

#include "game/frame/MonoSingleton.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

class Main : public engine::Component {
 public:
  /// The main camera's child "MainWeather", found at start.
  engine::Handle<engine::GameObject> bgWeather;

  static void declareFields(engine::Fields& f);

  void start() override;
  /// Shows the backdrop for the Apartment, hides it otherwise.
  void OnLoadSceneDone(SceneNameType sceneName);
};

}  // namespace game
