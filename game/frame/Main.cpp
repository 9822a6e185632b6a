/*
 * Looks up the weather object once at start, then switches it on each LoadSceneDone according to
 * the room.
 */
#include "game/frame/Main.hpp"

#include "engine/render/camera.hpp"
#include "game/frame/MyEvent.hpp"

namespace game {

void Main::declareFields(engine::Fields& f) { f.field("bgWeather", &Main::bgWeather); }

void Main::start() {
  if (engine::Camera* cam = engine::Camera::main()) {
    if (engine::Transform* t = cam->transform().find("MainWeather")) bgWeather = engine::Handle<engine::GameObject>(&t->gameObject());
  }
  // A failed lookup leaves a bgWeather set beforehand in place, so this warns only when there is
  // no object at all.
  if (!bgWeather) engine::log::warn("Main \"{}\": the main camera has no child \"MainWeather\"", gameObject().path());
  MonoSingleton<MyEvent>::Instances()->LoadSceneDone.add(this, [this](SceneNameType s) { OnLoadSceneDone(s); });
}

void Main::OnLoadSceneDone(SceneNameType sceneName) {
  if (engine::GameObject* w = bgWeather.get()) w->setActive(sceneName == SceneNameType::Apartment);
}

DH_REGISTER_COMPONENT(Main);

}  // namespace game
