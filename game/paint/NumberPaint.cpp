/*
 * Opens paintings and plays their voices. StartPaint makes an instance of the painting template
 * under this object and passes the picture's name to its NumPaintGlobal, which does the rest.
 * Separately, a scene-loaded listener gives the spoken how-to on entering the paint scene.
 * paintGlobal_Go tracks the open painting and sourceItem the current hint, so that a new one
 * replaces the old.
 */
#include "game/paint/NumberPaint.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/interaction/CameraUtil.hpp"
#include "game/paint/NumPaintGlobal.hpp"

namespace game {

void NumberPaint::declareFields(engine::Fields& f) {
  f.field("paintGlobal_Go", &NumberPaint::paintGlobal_Go)
      .field("paintGlobal_Res", &NumberPaint::paintGlobal_Res)
      .field("suiteStar", &NumberPaint::suiteStar)
      .field("paintFinishedSuite", &NumberPaint::paintFinishedSuite)
      .field("ispadBg", &NumberPaint::ispadBg);
}

void NumberPaint::awake() { Subscribe(); }

void NumberPaint::Init() { Subscribe(); }

// Called from both awake and Init; the flag makes the second call do nothing, so the listener is
// added once and the hint is not spoken twice. The tablet or phone choice is fixed here as well,
// from the screen size at that moment.
void NumberPaint::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  const engine::Vec2 screen = CameraUtil::ScreenSize();
  ispadBg = IsPad(screen.x, screen.y);
  engine::Handle<NumberPaint> self(this);
  MonoSingleton<MyEvent>::Instances()->LoadSceneDone.add(this, [self](SceneNameType scene) {
    NumberPaint* me = self.get();
    if (!me || scene != SceneNameType::NumPaint) return;
    // The spoken hint depends on the saved hitScale flag; without it entering the scene stays
    // silent.
    if (!MonoSingleton<SaveReadInfo>::Instances()->DataInfo().hitScale) return;
    me->startRoutine(DelayToInvoke::DelayToInvokeDo(
        [self] {
          NumberPaint* p = self.get();
          if (!p) return;
          // Still there a second later (the player may have gone straight back out).
          if (MonoSingleton<DontDestory>::Instances()->nextSceneName != SceneNameType::NumPaint) return;
          p->PaintVoiceHint(SoundType::howPaint_);
        },
        1.f));
  });
}

// Returns null if the template cannot be loaded; by then the previous painting has already been
// given up.
engine::GameObject* NumberPaint::StartPaint(const std::string& goodsName, SceneNameType nameType) {
  // One painting at a time: a painting left behind (a double tap on a silhouette) goes.
  if (engine::GameObject* old = paintGlobal_Go.get()) world().destroy(old);
  std::string err;
  engine::GameObject* res = world().service<engine::TemplateLibrary>().get(paintGlobal_Res, &err);
  if (!res) {
    engine::log::error("{}: the painting template \"{}\" cannot be loaded: {}", gameObject().path(), paintGlobal_Res, err);
    return nullptr;
  }
  engine::GameObject* go = world().instantiate(*res, &gameObject());
  // Placed at this object's position but with no rotation, whatever this object's own is.
  go->transform().setPosition(transform().position());
  go->transform().setRotation(engine::Quat::identity());
  paintGlobal_Go = engine::Handle<engine::GameObject>(go);
  NumPaintGlobal* global = go->getComponent<NumPaintGlobal>();
  if (!global) {
    engine::log::error("\"{}\": the painting template has no NumPaintGlobal at its root", paintGlobal_Res);
    // The instance is still returned and tracked, but it was never given a picture, so the next
    // StartPaint can remove it.
    return go;
  }
  global->StartPaint(goodsName, nameType);
  return go;
}

SoundHandle NumberPaint::PaintVoiceHint(SoundType soundType) {
  AudioManager* audio = MonoSingleton<AudioManager>::Instances();
  // Stops the hint still playing, so two voices do not talk over each other.
  if (sourceItem) audio->StopSound(sourceItem);
  sourceItem = audio->PlaySound(soundType, true, false);
  // No completion watch is needed to clear it: the handle reads empty once the sound is over.
  return sourceItem;
}

void NumberPaint::BiaoYang() {
  const int k = world().random().range(1, 4);
  // Picks one of three praise voices; a value other than 1 or 2 gives the third.
  const SoundType voice = k == 1 ? SoundType::biaoyang1 : k == 2 ? SoundType::biaoyang2 : SoundType::biaoyang3;
  MonoSingleton<AudioManager>::Instances()->PlaySound(voice, true, false);
}

DH_REGISTER_COMPONENT(NumberPaint);

}  // namespace game
