#include "engine/platform/desktop_services.hpp"

#include "engine/core/log.hpp"

namespace engine::platform {

// ---------------------------------------------------------------------------- no adverts

void NoAdsPlugin::report(void (AdsListener::*what)()) {
  // Captures a copy of the weak pointer, not the plugin, so the task can outlive the plugin. A
  // listener that is gone by the time it runs is skipped.
  mainThread().post([listener = listener_, what] {
    if (auto l = listener.lock()) ((*l).*what)();
  });
}

void NoAdsPlugin::init(const AdsInit& init, std::weak_ptr<AdsListener> listener) {
  init_ = init;
  // Must precede the report below, which copies listener_ when it posts.
  listener_ = std::move(listener);
  inited_ = true;
  report(&AdsListener::OnSplashComplete);
}

void NoAdsPlugin::showProtocol() { log::debug("ads: no advertising kit, so no protocol page of its own"); }

void NoAdsPlugin::showInterstitial() { report(&AdsListener::OnInterstitialClosed); }

void NoAdsPlugin::showRewardVideo() {
  // The reward is posted ahead of the close, so a listener that settles up on closing already
  // knows of it.
  report(&AdsListener::OnRewarded);
  report(&AdsListener::OnRewardedClosed);
}

void NoAdsPlugin::showBanner(int position, float widthFraction) {
  log::debug("ads: no banner is shown (position {}, {} of the width)", position, widthFraction);
}
void NoAdsPlugin::hideBanner(bool hidden) { log::debug("ads: no banner to {}", hidden ? "hide" : "show"); }
void NoAdsPlugin::setBannerPosition(int position) { log::debug("ads: no banner to move to {}", position); }
void NoAdsPlugin::removeBanner() {}

// ---------------------------------------------------------------------------- store pages

OpenUrlResult UrlStoreOpener::openStorePage(const std::string& packageId, const std::string& storePackage, bool reviews) {
  // Checked before the id is put into the link; the message quotes at most 80 characters of a bad
  // one.
  if (!isValidApplicationId(packageId)) return {"\"" + packageId.substr(0, 80) + "\" is not a package id"};
  std::string url = "market://details?id=" + packageId;
  if (reviews) url += "&showAllReviews=true";
  // There is no store app to pick here: the URL opener decides.
  if (!storePackage.empty()) log::debug("store page {} (meant for the store {})", url, storePackage);
  return current().openUrl(url);
}

// ---------------------------------------------------------------------------- orientation

ScreenOrientationCode DesktopOrientation::orientation() const {
  if (requested_ != ScreenOrientationCode::Unknown) return requested_;
  return current().orientation() == Orientation::Landscape ? ScreenOrientationCode::LandscapeLeft
                                                          : ScreenOrientationCode::Portrait;
}

void DesktopOrientation::setOrientation(ScreenOrientationCode code) {
  // Unknown marks "nothing requested" in orientation(), so passing it keeps an earlier request
  // instead of clearing it.
  if (code == ScreenOrientationCode::Unknown) return;
  log::debug("orientation: a window keeps its shape; {} is remembered", int(code));
  requested_ = code;
}

// ---------------------------------------------------------------------------- the set

NativeServices makeDefaultServices() {
  // Services not assigned here keep their default state.
  NativeServices s;
  s.ads = std::make_shared<NoAdsPlugin>();
  s.store = std::make_shared<UrlStoreOpener>();
  s.orientation = std::make_shared<DesktopOrientation>();
  return s;
}

}  // namespace engine::platform
