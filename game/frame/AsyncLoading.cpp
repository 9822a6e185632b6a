#include "game/frame/AsyncLoading.hpp"

#include "game/services/AdPay.hpp"

namespace game {

void AsyncLoading::declareFields(engine::Fields& f) {
  f.field("toProgress", &AsyncLoading::toProgress).field("showProgress", &AsyncLoading::showProgress);
}

void AsyncLoading::start() { startRoutine(LoadMain()); }

engine::Routine AsyncLoading::LoadMain() {
  // Every wait lasts until the end of the frame, so each step below is one frame.
  co_await engine::wait::endOfFrame();
  MonoSingleton<AdPay>::Instances()->ShowBannerAd(true, BannerPosition::TOP);
  async = world().loadSceneAsync(kMainScene);
  async->allowSceneActivation = false;
  toProgress = 0;
  showProgress = 0;
  if (!async->error().empty()) {
    // A missing or broken "Main" would hold this screen for ever with the progress at 0;
    // the error is logged by the world, and the banner goes down again.
    engine::log::error("AsyncLoading: \"{}\" cannot be loaded: {}", kMainScene, async->error());
    MonoSingleton<AdPay>::Instances()->ShowBannerAd(false, BannerPosition::TOP);
    co_return;
  }
  while (async->progress() < 0.9f) {
    if (async->isDone()) {
      // The build failed part way (bad content): same as above, the world has logged why.
      MonoSingleton<AdPay>::Instances()->ShowBannerAd(false, BannerPosition::TOP);
      co_return;
    }
    toProgress = int(async->progress() * 100);
    if (showProgress < toProgress) showProgress = toProgress;
    co_await engine::wait::endOfFrame();
  }
  toProgress = 100;
  while (showProgress < toProgress) {
    ++showProgress;
    co_await engine::wait::endOfFrame();
  }
  MonoSingleton<AdPay>::Instances()->ShowBannerAd(false, BannerPosition::TOP);
  async->allowSceneActivation = true;
}

DH_REGISTER_COMPONENT(AsyncLoading);

}  // namespace game
