/*
 * Turns a tap on a touchable into a forward switch of rooms: start hooks LoadScene to the tap, and
 * LoadScene passes targetSceneName on to DontDestory.
 */
#include "game/navigation/Main_LoadScene.hpp"

#include "game/frame/DontDestory.hpp"

namespace game {

void Main_LoadScene::declareFields(engine::Fields& f) {
  TouchItem::declareFields(f);
  f.field("targetSceneName", &Main_LoadScene::targetSceneName);
  f.method("LoadScene", &Main_LoadScene::LoadScene);
}

void Main_LoadScene::start() {
  MyOnTouchClick.add(this, [this] { LoadScene(); });
}

void Main_LoadScene::LoadScene() { MonoSingleton<DontDestory>::Instances()->LoadSceneFakeAsync(targetSceneName, true); }

DH_REGISTER_COMPONENT(Main_LoadScene);

}  // namespace game
