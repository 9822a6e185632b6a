/*
 * Shows or hides one button by the room type that LoadSceneDone carries; awake looks for the
 * button and subscribes, and start looks once more before warning.
 */
#include "game/navigation/MyUI.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/frame/FindHelper.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/MyGlobal.hpp"

namespace game {

void MyUI::declareFields(engine::Fields& f) { f.field("bigMap", &MyUI::bigMap); }

void MyUI::Find() {
  // A button already assigned or found is kept, so the call from start searches only if the one
  // from awake failed.
  if (bigMap) return;
  if (engine::Transform* t = FindHelper::FindChild(&transform(), "BigMap_Btn")) bigMap = engine::Handle<engine::GameObject>(&t->gameObject());
}

void MyUI::awake() {
  Find();
  MonoSingleton<MyEvent>::Instances()->LoadSceneDone.add(this, [this](SceneNameType t) { OnLoadSceneDone(t); });
}

void MyUI::start() {
  Find();
  if (!bigMap) engine::log::warn("{}: no BigMap_Btn below the UI root", gameObject().path());
}

void MyUI::OnLoadSceneDone(SceneNameType nameType) {
  if (engine::GameObject* b = bigMap.get()) b->setActive(nameType == SceneNameType::Apartment);
}

DH_REGISTER_COMPONENT(MyUI);

}  // namespace game
