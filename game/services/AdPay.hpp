#pragma once
// The game's advertising service: consent and the advertising kit at start-up, the
// splash-complete hook, the interstitial request, full-screen adverts with a result, the
// banner, muting the game while an advert is on screen, and the notice when none is ready.
//
// Start-up chain (InitPrivacy): the consent kit asks for consent as needed (the game's own
// privacy screen on the desktop), its answer initialises the advertising kit (RuvoAds), the
// kit shows its splash and reports it over, and the actions given to OnSplashCallback run
// (the title screen's intro). Kit reports reach the game on the main thread: this service
// drains the platform's hand-over queue every frame.
//
// The interstitial request (room switches, the start button, the paint book) runs its
// callback at once and shows nothing. This build's kit on the desktop shows no advert at
// all: a full-screen advert is reported closed at once.
//
// A full-screen advert mutes the game and ignores further requests until it is reported
// closed. One that reports an error instead, or never reports closing, would leave the game
// mute and every later request ignored for good; after an error, or kAdCloseTimeout seconds
// of real time, it is treated as closed (not rewarded): the sound comes back, the callers
// hear, and the next request goes through. The sound comes back to the volumes it had
// before the advert (a grown-up's lower volume stays lower).
//
// The store channel (`platform_GuoNei`) is a setting of the build; it also picks the store
// the store-page openers use.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/enum.hpp"
#include "game/frame/CallBack.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/services/PrivacyManager.hpp"
#include "game/services/RuvoAds.hpp"

namespace game {

/// The Android store channel a build is made for.
DH_ENUM(Platform_GuoNei, bbk = 0, huawei = 1, oppo = 2, vivo = 3, xiaomi = 4, qihu = 5, ali = 6, qq = 7)

class AdPay : public MonoSingleton<AdPay> {
 public:
  /// Seconds of real time after which a full-screen advert that never reported closing is
  /// taken as closed.
  static constexpr double kAdCloseTimeout = 30;

  /// The advertising account identifier; a setting, not read by the game.
  std::string appid;
  /// The store channel of this build.
  Platform_GuoNei platform_GuoNei = Platform_GuoNei::bbk;
  /// The consent dialog's variant.
  RuvoPlugin::PrivacyManager::PrivacyType privacyType = RuvoPlugin::PrivacyManager::PrivacyType::NORMAL;
  /// The game runs in landscape.
  bool isLandscape = true;
  /// The channel name sent to the plugins; set from platform_GuoNei.
  std::string adPlatform;
  /// The current rewarded video has earned its reward.
  bool gotReward = false;
  /// A full-screen advert started here is on screen.
  bool haveAds = false;
  /// What runs when the current rewarded video closes (with whether it was earned).
  std::deque<CallBack<bool>> closeRewardAdsCall;
  /// What runs when the current interstitial closes.
  std::deque<CallBack<>> closeInterstitialAdsCall;
  /// A banner has been asked for once (the first banner call creates it).
  bool bannerInited = false;
  /// Whether the banner would be on screen now.
  bool bannerShown = false;

  static void declareFields(engine::Fields& f);

  /// The channel name of a store channel ("360" for qihu).
  static std::string AdPlatformName(Platform_GuoNei platform);

  /// Sets adPlatform and marks the object to survive scene loads.
  void awake() override;
  /// Runs the kits' reports that arrived, and gives up on an advert that never closes.
  void update() override;

  /// The interstitial request: runs `call` at once when it is set. No advert is shown.
  void ShowInterstitial(const CallBack<>& call);
  /// An interstitial that ends in `call` once it closes; nothing while another advert is on
  /// screen, the no-advert notice when none is ready.
  void ShowInterstitialAd_FakeReward(const CallBack<>& call);
  /// A rewarded video; `onAdClose` hears whether the reward was earned.
  void ShowRewardedVideo(const CallBack<bool>& onAdClose);
  /// A rewarded video; `onAdClose` runs only when the reward was earned.
  void ShowRewardedVideo(const CallBack<>& onAdClose);
  /// The banner: the first call creates it (shown, whatever `isShow` says), later calls show
  /// or hide it.
  void ShowBannerAd(bool isShow, BannerPosition position);
  /// Moves the banner.
  void SetBannerPosition(BannerPosition position);

  /// Adds `call` to what runs once the splash advertisement is over (the title screen
  /// passes the start of its intro).
  void OnSplashCallback(const CallBack<>& call);
  /// Starts the consent and advertising chain (see the header comment). Later calls do
  /// nothing more.
  void InitPrivacy();
  /// The consent kit's answer: sets up the kit's handlers (once) and initialises it.
  void OnPrivacyComplete(bool traceable);
  /// Whether the splash has been reported over (its actions have run).
  bool splashCompleted() const { return splashCompleted_; }

  /// The privacy and about pages (for buttons).
  void ShowPrivacy();
  void ShowAbout();
  /// Sets the effect and the music volume.
  void ChangeAudioVolume(float volume);
  /// The notice that no advert is ready.
  void HintNoAds();

  /// Interstitial requests answered so far (their callbacks ran at once).
  int interstitialRequests() const { return interstitialRequests_; }

 private:
  void addHandlers();
  void runSplashActions();
  void startFullScreenAd();
  void endFullScreenAd();
  void giveUpOnAd(const std::string& why);
  double now() const;

  int interstitialRequests_ = 0;
  std::vector<CallBack<>> splashCompleteActions_;
  bool privacyStarted_ = false;
  bool splashCompleted_ = false;
  bool handlersAdded_ = false;
  double adStartedAt_ = 0;
  float soundBeforeAd_ = 1, musicBeforeAd_ = 1;
};

}  // namespace game
