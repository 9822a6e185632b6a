/*
 * Passes advert requests to RuvoAds and turns its reports back into the callers' actions. A
 * full-screen request mutes the game, sets haveAds and queues its closing actions, with the
 * unmuting first; a close report, an error or the timeout in update() then empties the queue.
 * Start-up runs from InitPrivacy() through OnPrivacyComplete(), which adds the handlers and
 * initialises the kit, to runSplashActions(). Actions meant for the splash have to be added before
 * it is reported over.
 */
#include "game/services/AdPay.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/services/MyAlert.hpp"

namespace game {

void AdPay::declareFields(engine::Fields& f) {
  f.field("appid", &AdPay::appid)
      .field("platform_GuoNei", &AdPay::platform_GuoNei)
      .field("isLandscape", &AdPay::isLandscape)
      .field("adPlatform", &AdPay::adPlatform)
      .field("gotReward", &AdPay::gotReward)
      .field("haveAds", &AdPay::haveAds)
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

// Real time, so pausing or slowing the game clock does not stretch the advert timeout.
double AdPay::now() const { return engine::World::current() ? world().time().realtimeSinceStartup : 0; }

void AdPay::update() {
  // Drained before the timeout check, so a close report already waiting is honoured and its advert
  // is not given up on.
  engine::platform::mainThread().drain();
  // An advert started at 100 s is given up on in the first frame after 130 s.
  if (haveAds && now() - adStartedAt_ > kAdCloseTimeout)
    giveUpOnAd("no close report after " + std::to_string(int(kAdCloseTimeout)) + " s");
}

// ---------------------------------------------------------------------------- full-screen adverts

void AdPay::ShowInterstitial(const CallBack<>& call) {
  ++interstitialRequests_;
  // The room switches' request shows nothing: it is answered at once.
  if (call) call();
}

// Callers check haveAds first. A second call during an advert would store the muted volume 0 as
// the one to restore, and the game would stay silent.
void AdPay::startFullScreenAd() {
  haveAds = true;
  adStartedAt_ = now();
  if (AudioManager* audio = AudioManager::TryInstance()) {
    soundBeforeAd_ = audio->soundVolume;
    musicBeforeAd_ = audio->musicVolume;
  }
  ChangeAudioVolume(0);
}

void AdPay::endFullScreenAd() {
  if (AudioManager* audio = AudioManager::TryInstance()) {
    audio->ChangeSoundVolume(soundBeforeAd_);
    audio->ChangeMusicVolume(musicBeforeAd_);
  }
  haveAds = false;
}

void AdPay::ShowInterstitialAd_FakeReward(const CallBack<>& call) {
  // The request is dropped, not kept for later: its call never runs. The same goes for the case
  // below where no advert is ready.
  if (haveAds) return;
  if (!RuvoAds::Instance().IsIntersititalReady()) {
    HintNoAds();
    return;
  }
  startFullScreenAd();
  // Queued ahead of the caller's action, so that action runs with the sound back and haveAds
  // false, and may itself ask for another advert.
  closeInterstitialAdsCall.push_back([this] { endFullScreenAd(); });
  closeInterstitialAdsCall.push_back([call] {
    if (call) call();
  });
  // Shown only after both actions are queued, because the kit may report the advert closed at
  // once.
  RuvoAds::Instance().ShowInterstitial();
}

void AdPay::ShowRewardedVideo(const CallBack<bool>& onAdClose) {
  if (haveAds) return;
  if (!RuvoAds::Instance().IsVideoReady()) {
    HintNoAds();
    return;
  }
  startFullScreenAd();
  // Ignores the result: the sound has to come back whether or not the reward was earned.
  closeRewardAdsCall.push_back([this](bool) { endFullScreenAd(); });
  closeRewardAdsCall.push_back([onAdClose](bool earned) {
    if (onAdClose) onAdClose(earned);
  });
  RuvoAds::Instance().ShowVideo();
}

// Wraps the callback for the bool version. A video closed without its reward calls nothing, so a
// caller that must continue either way needs the other overload.
void AdPay::ShowRewardedVideo(const CallBack<>& onAdClose) {
  ShowRewardedVideo(CallBack<bool>([onAdClose](bool earned) {
    if (earned && onAdClose) onAdClose();
  }));
}

void AdPay::giveUpOnAd(const std::string& why) {
  engine::log::warn("AdPay: the advert on screen is taken as closed ({})", why);
  gotReward = false;
  // Both queues are emptied into locals before anything runs, since an action may start a new
  // advert and queue its own. Both are handled because haveAds does not tell which kind was on
  // screen.
  std::deque<CallBack<>> interstitial = std::move(closeInterstitialAdsCall);
  closeInterstitialAdsCall.clear();
  std::deque<CallBack<bool>> reward = std::move(closeRewardAdsCall);
  closeRewardAdsCall.clear();
  for (auto& a : interstitial) a();
  for (auto& a : reward) a(false);
  // An advert whose actions were already run by a close report leaves nothing queued.
  if (haveAds) endFullScreenAd();
}

// ---------------------------------------------------------------------------- banner

void AdPay::ShowBannerAd(bool isShow, BannerPosition position) {
  if (!bannerInited) {
    // The first call creates the banner, and a new banner is on screen.
    bannerInited = true;
    bannerShown = true;
    RuvoAds::Instance().ShowBanner(position, 0.5f);
    return;
  }
  bannerShown = isShow;
  // HideBanner takes the opposite sense, so isShow = true passes false. The position counts only
  // in the creating call; later moves go through SetBannerPosition().
  RuvoAds::Instance().HideBanner(!isShow);
}

void AdPay::SetBannerPosition(BannerPosition position) { RuvoAds::Instance().SetBannerPosition(position); }

// ---------------------------------------------------------------------------- start-up chain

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
  // Worked out again because platform_GuoNei may have changed since awake().
  adPlatform = AdPlatformName(platform_GuoNei);
  // The answer may come after this service is gone; the handle then turns it into nothing.
  RuvoPlugin::PrivacyManager::Instance().Init(privacyType, [self = engine::Handle<AdPay>(this)](bool traceable) {
    if (AdPay* a = self.get()) a->OnPrivacyComplete(traceable);
  });
}

void AdPay::runSplashActions() {
  if (splashCompleted_) return;  // the kit reports its splash once; a second report runs nothing
  // Taken out before running: an action may add another, or start the chain again.
  std::vector<CallBack<>> actions = std::move(splashCompleteActions_);
  splashCompleteActions_.clear();
  // Set before the loop, so an action that calls OnSplashCallback() gets the warning instead of
  // being queued and never run.
  splashCompleted_ = true;
  for (const CallBack<>& a : actions) a();
}

void AdPay::addHandlers() {
  // OnPrivacyComplete() can be called more than once, and the handlers are to be added a single
  // time.
  if (handlersAdded_) return;
  handlersAdded_ = true;
  RuvoAds& ads = RuvoAds::Instance();
  ads.onSplashCompleteCallback.add(this, [this] {
    runSplashActions();
    using engine::platform::ScreenOrientationCode;
    if (auto* o = engine::platform::services().orientation.get()) {
      o->setOrientation(ScreenOrientationCode::AutoRotation);
      // With isLandscape true this is {true, true, false, false}; with false, the reverse.
      o->setAutoRotations({isLandscape, isLandscape, !isLandscape, !isLandscape});
    }
    engine::log::info("开屏结束，可以进入游戏");
  });
  ads.onInterstitialClosedCallback.add(this, [this] {
    engine::log::info("Interstitial closed");
    // Moved out first: an action that starts another interstitial pushes to the member queue,
    // which must not change while it is being looped over.
    std::deque<CallBack<>> actions = std::move(closeInterstitialAdsCall);
    closeInterstitialAdsCall.clear();
    for (auto& a : actions) a();
  });
  ads.onRewardCallback.add(this, [this] {
    engine::log::info("获得激励视频奖励");
    // Only noted here. The caller hears of it at the close report, so the reward has to be
    // reported before the close.
    gotReward = true;
  });
  ads.onVideoClosedCallback.add(this, [this] {
    engine::log::info("激励视频关闭了，获得奖励了吗？{}", gotReward ? "Yes" : "No");
    const bool earned = gotReward;
    std::deque<CallBack<bool>> actions = std::move(closeRewardAdsCall);
    closeRewardAdsCall.clear();
    for (auto& a : actions) a(earned);
    // Reset so that the next video does not inherit this one's reward.
    gotReward = false;
  });
  // An advert that fails on screen ends here rather than never (see the header comment).
  ads.onErrorCallback.add(this, [this](const std::string& message) {
    // Errors reported while no full-screen advert is up have nothing to end and are ignored.
    if (haveAds) giveUpOnAd("the kit reported: " + message.substr(0, 200));
  });
}

void AdPay::OnPrivacyComplete(bool traceable) {
  // Handlers go in before Init, so that reports raised during initialisation are heard.
  addHandlers();
  RuvoAds::Instance().Init(traceable, adPlatform, false);
}

// ---------------------------------------------------------------------------- pages, sound, notice

void AdPay::ShowPrivacy() { RuvoPlugin::PrivacyManager::Instance().ShowPrivacy(); }
void AdPay::ShowAbout() { RuvoPlugin::PrivacyManager::Instance().ShowAbout(); }

void AdPay::ChangeAudioVolume(float volume) {
  AudioManager* audio = AudioManager::TryInstance();
  if (!audio) return;
  audio->ChangeSoundVolume(volume);
  audio->ChangeMusicVolume(volume);
}

void AdPay::HintNoAds() {
  // The dialog's callback is shared, so one left by an earlier dialog is cleared to keep this
  // notice from running it.
  MyAlert::CallBack = {};
  if (DontDestory::Iszh())
    MyAlert::ShowAlertDialog({"", "啊哦！当前无可用广告，稍等再试试吧！", "确定"});
  else
    MyAlert::ShowAlertDialog({"", "Ah-oh! No ads available for now. Please try again later.", "OK"});
}

DH_REGISTER_COMPONENT(AdPay);

}  // namespace game
