#include "game/services/AdPay.hpp"

#include "engine/core/log.hpp"

namespace game {

void AdPay::declareFields(engine::Fields& f) {
  f.field("appid", &AdPay::appid)
      .field("platform_GuoNei", &AdPay::platform_GuoNei)
      .field("isLandscape", &AdPay::isLandscape)
      .field("adPlatform", &AdPay::adPlatform)
      .field("bannerInited", &AdPay::bannerInited)
      .field("bannerShown", &AdPay::bannerShown);
}

std::string AdPay::AdPlatformName(Platform_GuoNei platform) {
  // Every channel is named after itself except 360's, whose enum name cannot start with a
  // digit.
  if (platform == Platform_GuoNei::qihu) return "360";
  return std::string(engine::enumName(platform));
}

void AdPay::awake() {
  adPlatform = AdPlatformName(platform_GuoNei);
  // Asked for in "Start" and in "Main" alike: one service for the whole run.
  world().dontDestroyOnLoad(&gameObject());
}

void AdPay::ShowInterstitial(const CallBack<>& call) {
  ++interstitialRequests_;
  // No advertising plugin in this build: the request is answered at once, as it is on a
  // device where no advert is ready.
  if (call) call();
}

void AdPay::ShowBannerAd(bool isShow, BannerPosition position) {
  if (!bannerInited) {
    // The first call creates the banner, and a new banner is on screen.
    bannerInited = true;
    bannerShown = true;
    engine::log::debug("banner: would be created at {} (no advertising in this build)", engine::enumName(position));
    return;
  }
  bannerShown = isShow;
  engine::log::debug("banner: would be {} (no advertising in this build)", isShow ? "shown" : "hidden");
}

void AdPay::SetBannerPosition(BannerPosition position) {
  engine::log::debug("banner: would move to {} (no advertising in this build)", engine::enumName(position));
}

void AdPay::OnSplashCallback(const CallBack<>& call) {
  if (!call) return;
  if (splashCompleted_) {
    // The splash is reported once; an action added after it would never run, so say so.
    engine::log::warn("AdPay: a splash-complete action was added after the splash was over; it will not run");
    return;
  }
  splashCompleteActions_.push_back(call);
}

void AdPay::InitPrivacy() {
  if (privacyStarted_) return;
  privacyStarted_ = true;
  adPlatform = AdPlatformName(platform_GuoNei);
  engine::log::debug("privacy and splash: nothing to show in this build; the splash is over at once");
  // Taken out before running: an action may add another, or start the chain again.
  std::vector<CallBack<>> actions = std::move(splashCompleteActions_);
  splashCompleteActions_.clear();
  splashCompleted_ = true;
  for (const CallBack<>& a : actions) a();
}

DH_REGISTER_COMPONENT(AdPay);

}  // namespace game
