#pragma once
// The hub's own behaviour, on the Apartment's room object.
//
// - One second after the Apartment first starts, two doors of `openDoors` (chosen at random
//   with the world's seedable random source) are opened as if tapped, each with its sound;
//   a chosen door that is already open is only taken off the list.
// - On every room change: in the Apartment its outside sound plays and 0.6 s later the
//   banner goes up at the top; a themed room shown for the first time plays the paint
//   voice, and is recorded in the saved document's visited rooms and saved; the paint book
//   does nothing.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "game/frame/SceneNameType.hpp"
#include "game/navigation/Main_OpenDoor.hpp"

namespace game {

class Apartment : public engine::Component {
 public:
  /// Doors that may open by themselves on the first arrival (two of them do).
  std::vector<engine::Handle<Main_OpenDoor>> openDoors;

  /// Seconds after the first start before the doors open.
  static constexpr float kOpenDoorsDelay = 1.f;
  /// How many doors open by themselves.
  static constexpr int kDoorsOpened = 2;
  /// Seconds after the outside sound before the banner is asked for.
  static constexpr float kBannerDelay = 0.6f;

  static void declareFields(engine::Fields& f);

  /// Listens to room changes (the Apartment keeps listening while it is hidden).
  void awake() override;
  /// Starts the wait before the doors open.
  void start() override;

  /// Opens two random doors of openDoors, taking each chosen one off the list.
  void OpenRandomDoors();
  /// The sound and banner of the Apartment, or the first-visit voice of a room.
  void OnLoadSceneDone(SceneNameType sceneType);

 private:
  engine::Routine OpenDoorsLater();
};

}  // namespace game
