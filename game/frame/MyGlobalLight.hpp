#pragma once
// Room darkness: one full-screen black image in front of the rooms (on the main camera's UI),
// whose alpha is the darkness. Lamps add or take away steps of 0.05; night adds six steps.
// Each room keeps its own lamp darkness: it is stored when the room is left (without the
// night share) and restored when the room is shown again, with the night share put back
// when it is night (DontDestory::isDay).
//
// The image never catches touches: its ray-cast target is switched off when the darkness
// starts, whatever the scene says.

#include <map>

#include "engine/core/math.hpp"
#include "engine/motion/tween.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

class MyGlobalLight : public MonoSingleton<MyGlobalLight> {
 public:
  /// The image on the same object; its alpha is the darkness.
  engine::Handle<engine::UiImage> darkImg;
  /// Alpha of one step of darkness.
  float stepA = 0.05f;
  /// Steps that night adds.
  float dayNightMultiple = 6;
  /// The alpha the image is fading to.
  float endFade = 0;
  /// The running fade.
  engine::TweenHandle fadeTwen;
  /// The image colour of each room as it was left (without the night share).
  std::map<SceneNameType, engine::Color> eachSceneLight;

  static void declareFields(engine::Fields& f);

  /// A lamp was switched: adds (or takes away, not below 0) `multiple` steps.
  void ChangeLight(bool addDark, int multiple);
  /// The weather switch: adds or takes away the night's steps.
  void ChangeSunLight(bool toNight);
  /// Puts the night share on top of the room's level when `toNight`, and fades to it.
  void InitLight(bool toNight);

  /// Takes the image and subscribes to the room events.
  void awake() override;
  /// Stores the start colour under the active room.
  void start() override;

  /// The room is about to be left: stores its level without the night share.
  void OnGetMyData();
  /// A room was shown: restores its level (clear when it was never stored).
  void OnLoadSceneDone(SceneNameType nameType);

 private:
  void Fade();
};

}  // namespace game
