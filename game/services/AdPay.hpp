#pragma once
// The advertising service as far as the house needs it today.
//
// This build carries no advertising plugin, so nothing here shows or pretends to show an
// advert:
//   - the interstitial request runs its callback at once (room switches, the start button
//     and the paint book rely on exactly that);
//   - banner calls only remember whether a banner was asked for and log what would happen.
// The store channel (`platform_GuoNei`) is a setting of the build; it also picks the store
// the store-page openers use.

#include <string>
#include <vector>

#include "engine/core/enum.hpp"
#include "game/frame/CallBack.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

/// The Android store channel a build is made for.
DH_ENUM(Platform_GuoNei, bbk = 0, huawei = 1, oppo = 2, vivo = 3, xiaomi = 4, qihu = 5, ali = 6, qq = 7)

/// Where the banner sits on the screen.
DH_ENUM(BannerPosition, TOP = 0, BOTTOM = 1)

class AdPay : public MonoSingleton<AdPay> {
 public:
  /// The advertising account identifier; a setting, not read by the game.
  std::string appid;
  /// The store channel of this build.
  Platform_GuoNei platform_GuoNei = Platform_GuoNei::bbk;
  /// The game runs in landscape.
  bool isLandscape = true;
  /// The channel name sent to the plugins; set from platform_GuoNei.
  std::string adPlatform;
  /// A banner has been asked for once (the first banner call creates it).
  bool bannerInited = false;
  /// Whether the banner would be on screen now.
  bool bannerShown = false;

  static void declareFields(engine::Fields& f);

  /// The channel name of a store channel ("360" for qihu).
  static std::string AdPlatformName(Platform_GuoNei platform);

  /// Sets adPlatform and marks the object to survive scene loads.
  void awake() override;

  /// The interstitial request: runs `call` at once when it is set. No advert is shown.
  void ShowInterstitial(const CallBack<>& call);
  /// The banner: the first call creates it (shown, whatever `isShow` says), later calls show
  /// or hide it. Without a plugin this only records the state and logs it.
  void ShowBannerAd(bool isShow, BannerPosition position);
  /// Moves the banner; logged only.
  void SetBannerPosition(BannerPosition position);

  /// Adds `call` to what runs once the splash advertisement is over (the title screen
  /// passes the start of its intro).
  void OnSplashCallback(const CallBack<>& call);
  /// Starts the consent and advertising chain. Without the plugins there is no consent
  /// dialog and no splash to wait for: the splash is over at once, so the registered
  /// actions run now, each exactly once. Later calls do nothing more.
  void InitPrivacy();
  /// Whether the splash has been reported over (its actions have run).
  bool splashCompleted() const { return splashCompleted_; }

  /// Interstitial requests answered so far (their callbacks ran at once).
  int interstitialRequests() const { return interstitialRequests_; }

 private:
  int interstitialRequests_ = 0;
  std::vector<CallBack<>> splashCompleteActions_;
  bool privacyStarted_ = false;
  bool splashCompleted_ = false;
};

}  // namespace game
