#pragma once
// The house's UI root: shows the map button ("BigMap_Btn", anywhere below the root) in the
// Apartment and hides it in every other room.

#include "engine/core/object.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

class MyUI : public MonoSingleton<MyUI> {
 public:
  engine::Handle<engine::GameObject> bigMap;

  static void declareFields(engine::Fields& f);
  void awake() override;
  void start() override;
  void OnLoadSceneDone(SceneNameType nameType);

 private:
  void Find();
};

}  // namespace game
