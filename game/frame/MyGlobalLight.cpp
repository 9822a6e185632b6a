/*
 * Switches move the target alpha endFade first and then tween the image towards it, so quick
 * switches add up even while a fade is running. Leaving a room stores the image's colour under the
 * active scene; showing a room resets image and target from its entry before the night share goes
 * on.
 */
#include "game/frame/MyGlobalLight.hpp"

#include <algorithm>

#include "engine/ui/ui_tweens.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/MyGlobal.hpp"

namespace game {

void MyGlobalLight::declareFields(engine::Fields& f) {
  f.field("darkImg", &MyGlobalLight::darkImg)
      .field("stepA", &MyGlobalLight::stepA)
      .field("dayNightMultiple", &MyGlobalLight::dayNightMultiple)
      .field("endFade", &MyGlobalLight::endFade)
      .field("eachSceneLight", &MyGlobalLight::eachSceneLight);
}

void MyGlobalLight::awake() {
  darkImg = engine::Handle<engine::UiImage>(gameObject().getComponent<engine::UiImage>());
  if (engine::UiImage* img = darkImg.get()) {
    img->raycastTarget = false;
    endFade = img->alpha();
  } else {
    engine::log::error("MyGlobalLight \"{}\" has no image to darken with", gameObject().path());
  }
  // The callbacks hold a handle and test it, so an event arriving after this component is gone
  // does nothing.
  engine::Handle<MyGlobalLight> self(this);
  MyEvent* hub = MonoSingleton<MyEvent>::Instances();
  hub->GetMyData.add(this, [self] {
    if (MyGlobalLight* l = self.get()) l->OnGetMyData();
  });
  hub->LoadSceneDone.add(this, [self](SceneNameType t) {
    if (MyGlobalLight* l = self.get()) l->OnLoadSceneDone(t);
  });
}

void MyGlobalLight::start() {
  if (engine::UiImage* img = darkImg.get())
    eachSceneLight[MonoSingleton<MyGlobal>::Instances()->ActiveScene_Enum] = img->color;
}

void MyGlobalLight::Fade() {
  engine::UiImage* img = darkImg.get();
  if (!img) return;
  // Ends the running fade first, so that two tweens never drive the same alpha.
  fadeTwen.kill();
  fadeTwen = engine::tween::fade(*img, endFade, 0.2f);
}

// With steps of 0.05, taking two away from 0.05 stops at 0 instead of reaching -0.05.
void MyGlobalLight::ChangeLight(bool addDark, int multiple) {
  if (addDark)
    endFade += stepA * float(multiple);
  else
    endFade = std::max(0.f, endFade - stepA * float(multiple));
  Fade();
}

void MyGlobalLight::ChangeSunLight(bool toNight) { ChangeLight(toNight, int(dayNightMultiple)); }

void MyGlobalLight::InitLight(bool toNight) {
  if (toNight) endFade += stepA * dayNightMultiple;
  Fade();
}

void MyGlobalLight::OnGetMyData() {
  engine::UiImage* img = darkImg.get();
  if (!img) return;
  if (!DontDestory::isDay) {
    // Take the night share out: the room keeps only its lamps. A fade that had not yet
    // reached night leaves less than the share; the room is then stored clear, never
    // below it.
    img->color = engine::Color{0, 0, 0, std::max(0.f, img->alpha() - stepA * dayNightMultiple)};
  }
  eachSceneLight[MonoSingleton<MyGlobal>::Instances()->ActiveScene_Enum] = img->color;
}

void MyGlobalLight::OnLoadSceneDone(SceneNameType nameType) {
  engine::UiImage* img = darkImg.get();
  if (!img) return;
  auto it = eachSceneLight.find(nameType);
  img->color = it != eachSceneLight.end() ? it->second : engine::Color::clear();
  // The target must be reset before InitLight adds to it, or the previous room's darkness would
  // carry over: a stored 0.1 at night fades to 0.1 + 6 * 0.05 = 0.4.
  endFade = img->alpha();
  InitLight(!DontDestory::isDay);
}

DH_REGISTER_COMPONENT(MyGlobalLight);

}  // namespace game
