/*
 * Stands between the game and the platform's advertising kit, and looks after the screen's
 * orientation around the splash. Init records how the screen was held, turns it to portrait and
 * starts the kit with this object as listener; OnSplashComplete turns the screen back, has the kit
 * cache adverts and then tells the game. Requests go down to the kit and are dropped without one,
 * while its reports come back as events.
 */
#include "game/services/RuvoAds.hpp"

#include "engine/core/log.hpp"

namespace game {
namespace {

using Code = engine::platform::ScreenOrientationCode;

engine::platform::OrientationService* orientation() { return engine::platform::services().orientation.get(); }

}  // namespace

// Shared ownership is needed because Init passes weak_from_this() to the kit: that pointer is
// empty unless a shared_ptr owns the object. A reference from Instance() is good only until Reset.
std::shared_ptr<RuvoAds>& RuvoAds::slot() {
  static std::shared_ptr<RuvoAds> instance;
  return instance;
}

RuvoAds& RuvoAds::Instance() {
  auto& s = slot();
  if (!s) s = std::make_shared<RuvoAds>();
  return *s;
}

void RuvoAds::Reset() { slot().reset(); }

engine::platform::AdsPlugin* RuvoAds::ads() const { return ads_.get(); }

void RuvoAds::Init(bool traceable, const std::string& platform, bool test, const std::string& localServer) {
  engine::log::info("init ruvo ads");
  engine::platform::OrientationService* o = orientation();
  // Without an orientation service the code is Unknown, which counts as auto-rotation, and the
  // four allowed turns keep their initial true.
  const Code now = o ? o->orientation() : Code::Unknown;
  autoRotation = now == Code::AutoRotation || now == Code::Unknown;
  if (autoRotation && o) {
    const engine::platform::AutoRotations r = o->autoRotations();
    autoRotations = {r.landscapeLeft, r.landscapeRight, r.portrait, r.portraitUpsideDown};
  }
  srcOrientation = int(now);
  // A screen locked to portrait is left alone, and the end of the splash then skips the restoring
  // step. One locked to LandscapeLeft is turned, and its code waits in srcOrientation.
  if (now != Code::Portrait || autoRotation) {
    engine::log::info("ruvo ads: the screen turns to portrait for the splash (it was {})", srcOrientation);
    if (o) o->setOrientation(Code::Portrait);
    orientationChanged = true;
  }
  ads_ = engine::platform::services().ads;
  if (!ads_) {
    engine::log::warn("ruvo ads: this platform has no advertising kit");
  } else {
    // The kit gets a weak reference, so it does not keep this bridge and its handlers alive after
    // Reset.
    ads_->init(engine::platform::AdsInit{traceable, platform, test, srcOrientation, localServer}, weak_from_this());
  }
  // Set even when there is no kit, which is why the queries below test both this flag and ads().
  inited = true;
}

void RuvoAds::ShowPrivacy() {
  if (ads()) ads()->showProtocol();
}

// Without a kit this says true while the two readiness checks say false, so a caller sees an app
// in the background with nothing to show.
bool RuvoAds::IsInBackground() { return !inited || !ads() || ads()->isAppBackground(); }
bool RuvoAds::IsIntersititalReady() { return inited && ads() && ads()->isInterstitialReady(); }
bool RuvoAds::IsVideoReady() { return inited && ads() && ads()->isRewardVideoReady(); }
void RuvoAds::ShowInterstitial() {
  if (ads()) ads()->showInterstitial();
}
void RuvoAds::ShowVideo() {
  if (ads()) ads()->showRewardVideo();
}
void RuvoAds::ShowBanner(BannerPosition position, float widthPercent) {
  if (ads()) ads()->showBanner(int(position), widthPercent);
}
void RuvoAds::HideBanner(bool hidden) {
  if (ads()) ads()->hideBanner(hidden);
}
void RuvoAds::SetBannerPosition(BannerPosition position) {
  if (ads()) ads()->setBannerPosition(int(position));
}
void RuvoAds::RemoveBanner() {
  if (ads()) ads()->removeBanner();
}
void RuvoAds::RemoveAds() {
  if (ads()) ads()->removeAds();
}

void RuvoAds::OnPrivacyClosed() { OnPrivacyClosedCallback.raise(); }

void RuvoAds::OnSplashComplete() {
  if (orientationChanged) {
    if (engine::platform::OrientationService* o = orientation()) {
      // Auto-rotation that allowed no portrait turn would leave the screen upright: go to a
      // landscape first, then hand it back to the sensor.
      if (Code(srcOrientation) == Code::AutoRotation && !autoRotations[2] && !autoRotations[3])
        o->setOrientation(Code::LandscapeLeft);
      // The orientation goes back first and the allowed turns after it. If auto-rotation had
      // allowed only the two landscapes, the calls are LandscapeLeft, AutoRotation, then the flags
      // true, true, false, false.
      o->setOrientation(Code(srcOrientation));
      if (autoRotation)
        o->setAutoRotations({autoRotations[0], autoRotations[1], autoRotations[2], autoRotations[3]});
    }
  }
  // Comes after the screen is restored and before the handlers run, so they find the orientation
  // already put back and caching already requested.
  if (ads()) ads()->cacheAds();
  engine::log::info("splashcomplete");
  onSplashCompleteCallback.raise();
}

void RuvoAds::OnInterstitialShow() { onInterstitialShowCallback.raise(); }
void RuvoAds::OnError(const std::string& errorMessage) { onErrorCallback.raise(errorMessage); }
void RuvoAds::OnInterstitialClosed() { onInterstitialClosedCallback.raise(); }
void RuvoAds::OnRewardedShow() { onVideoShowCallback.raise(); }
void RuvoAds::OnRewardedClosed() { onVideoClosedCallback.raise(); }
// The reward has its own event, apart from the closing of the video, so a handler for closing
// alone must not take it as earned.
void RuvoAds::OnRewarded() { onRewardCallback.raise(); }
void RuvoAds::OnAdLoaded(const std::string& adType) { adLoadedCallback.raise(adType); }

}  // namespace game
