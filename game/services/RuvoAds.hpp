#pragma once
// The bridge to the advertising kit: initialisation with the splash, readiness, full-screen
// adverts, the banner, and the kit's reports.
//
// The kit is the platform's (engine/platform/services.hpp): on Android the maker's kit over
// JNI, on the desktop a kit that shows nothing and reports every advert closed at once. Its
// reports reach this object on the main thread and run the callback of the same name; the
// game (AdPay) adds handlers once, at consent, and they only grow.
//
// The splash is shown in portrait: Init turns the screen to portrait and remembers how it
// was held (and which turns auto-rotation allowed); the end of the splash puts it back.

#include <array>
#include <memory>
#include <string>

#include "engine/core/enum.hpp"
#include "engine/core/event.hpp"
#include "engine/platform/services.hpp"

namespace game {

/// Where the banner sits on the screen.
DH_ENUM(BannerPosition, TOP = 0, BOTTOM = 1)

class RuvoAds final : public engine::platform::AdsListener, public std::enable_shared_from_this<RuvoAds> {
 public:
  using BannerPosition = game::BannerPosition;

  /// The one instance, made on first use.
  static RuvoAds& Instance();
  /// Drops the instance and its handlers (a new run, and tests).
  static void Reset();

  engine::Event<> OnPrivacyClosedCallback;
  engine::Event<> onSplashCompleteCallback;
  engine::Event<> onInterstitialShowCallback;
  engine::Event<> onInterstitialClosedCallback;
  engine::Event<> onVideoShowCallback;
  engine::Event<> onVideoClosedCallback;
  engine::Event<> onRewardCallback;
  engine::Event<std::string> onErrorCallback;
  engine::Event<std::string> adLoadedCallback;
  /// The orientation before Init (engine orientation codes 1..5, 0 unknown).
  int srcOrientation = 0;
  /// The screen was turned to portrait for the splash.
  bool orientationChanged = false;
  /// The screen followed auto-rotation (or told nothing) before Init.
  bool autoRotation = false;
  /// Allowed turns before Init: landscape left, landscape right, portrait, portrait upside down.
  std::array<bool, 4> autoRotations{true, true, true, true};
  /// Init has been sent.
  bool inited = false;

  void Init(bool traceable, const std::string& platform, bool test = false, const std::string& localServer = {});
  void ShowPrivacy();
  /// True, without asking, while not initialised.
  bool IsInBackground();
  bool IsIntersititalReady();
  bool IsVideoReady();
  void ShowInterstitial();
  void ShowVideo();
  void ShowBanner(BannerPosition position, float widthPercent);
  void HideBanner(bool hidden);
  void SetBannerPosition(BannerPosition position);
  void RemoveBanner();
  void RemoveAds();

  // The kit's reports.
  void OnPrivacyClosed() override;
  void OnSplashComplete() override;
  void OnInterstitialShow() override;
  void OnError(const std::string& errorMessage) override;
  void OnInterstitialClosed() override;
  void OnRewardedShow() override;
  void OnRewardedClosed() override;
  void OnRewarded() override;
  void OnAdLoaded(const std::string& adType) override;

  RuvoAds() = default;

 private:
  static std::shared_ptr<RuvoAds>& slot();
  engine::platform::AdsPlugin* ads() const;
  std::shared_ptr<engine::platform::AdsPlugin> ads_;
};

}  // namespace game
