#include "game/frame/Loading.hpp"

#include <algorithm>

#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/services/AdPay.hpp"

namespace game {

void Loading::declareFields(engine::Fields& f) { f.field("delayTime", &Loading::delayTime); }

void Loading::onEnable() {
  MonoSingleton<AdPay>::Instances()->ShowBannerAd(true, BannerPosition::TOP);
  MonoSingleton<AudioManager>::Instances()->StopAllSound();
  if (world().activeScene().name() == "Start") return;
  startRoutine(Run());
}

engine::Routine Loading::Run() {
  // A delay set below half a second would ask for a negative wait; the room is then shown
  // on the next frame and the overlay still goes down at delayTime.
  const float showAt = std::max(0.f, delayTime - 0.5f);
  co_await engine::wait::seconds(showAt);
  DontDestory* dd = MonoSingleton<DontDestory>::Instances();
  SaveReadInfo* save = MonoSingleton<SaveReadInfo>::Instances();
  if (save->DataInfo().firstInGame && dd->nextSceneName == SceneNameType::Apartment) {
    save->DataInfo().firstInGame = false;
    save->CreateJson();
  }
  const SceneNameType next = dd->nextSceneName;
  dd->EnableScene(next);
  MonoSingleton<MyEvent>::Instances()->_LoadSceneDone(next);

  co_await engine::wait::seconds(delayTime - showAt);
  if (engine::Collider* mask = MonoSingleton<MyGlobal>::Instances()->LoadingMask.get())
    mask->gameObject().setActive(false);
  MonoSingleton<AdPay>::Instances()->ShowBannerAd(false, BannerPosition::TOP);
  // Nothing attaches a close step of the overlay to CloseInterstitialAds in this game, so
  // closing is hiding the overlay.
  gameObject().setActive(false);
}

DH_REGISTER_COMPONENT(Loading);

}  // namespace game
