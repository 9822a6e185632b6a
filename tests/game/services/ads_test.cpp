// Consent and the advertising kit: the first launch shows the privacy card and waits for
// "Agree", the answer is stored and honoured on later launches (and reaches the kit as "not
// traceable"), the privacy button shows the policy again; full-screen adverts mute the game,
// end in their callbacks and, when the kit reports an error or never reports closing, give
// the sound back and let later requests through; the splash's turn to portrait is undone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/PlayerPrefs.hpp"
#include "game/frame/frame_fixture.hpp"
#include "game/services/AdPay.hpp"
#include "game/services/AlertPanel.hpp"
#include "game/services/MyAlert.hpp"
#include "game/services/PrivacyPolocy.hpp"
#include "game/services/PrivacyScreen.hpp"
#include "game/services/RuvoAds.hpp"

namespace game {
namespace {

namespace ep = engine::platform;

// A kit whose reports the test sends itself.
struct FakeKit : ep::AdsPlugin {
  // Held weakly, so the fake does not keep the listener alive; init fills it in, and until then
  // there is nothing to report to.
  std::weak_ptr<ep::AdsListener> listener;
  // Keeps a copy of what each init call was given, so a test can show that none came before
  // consent and exactly one after it.
  std::vector<ep::AdsInit> inits;
  bool interstitialReady = true, videoReady = true;
  int interstitialsShown = 0, videosShown = 0;
  void init(const ep::AdsInit& in, std::weak_ptr<ep::AdsListener> l) override {
    inits.push_back(in);
    listener = l;
  }
  void showProtocol() override {}
  bool isAppBackground() override { return false; }
  bool isInterstitialReady() override { return interstitialReady; }
  bool isRewardVideoReady() override { return videoReady; }
  // Showing just counts. No closing is reported from here, so an advert stays open until the test
  // sends a report or the game's own timeout runs out.
  void showInterstitial() override { ++interstitialsShown; }
  void showRewardVideo() override { ++videosShown; }
  void showBanner(int, float) override {}
  void hideBanner(bool) override {}
  void setBannerPosition(int) override {}
  void removeBanner() override {}
  void removeAds() override {}
  void cacheAds() override {}
  // Dereferences the locked pointer without a check: call it only after init has run and while the
  // listener still has an owner elsewhere, since the temporary lock ends with the calling
  // statement.
  ep::AdsListener& l() { return *listener.lock(); }
};

// Stands in for the device's screen: a requested orientation takes effect at once and is also
// logged in order, repeats included, so a test can compare the whole sequence of turns.
struct FakeOrientation : ep::OrientationService {
  ep::ScreenOrientationCode now = ep::ScreenOrientationCode::LandscapeLeft;
  ep::AutoRotations allowed;
  std::vector<int> set;
  ep::ScreenOrientationCode orientation() const override { return now; }
  void setOrientation(ep::ScreenOrientationCode c) override {
    set.push_back(int(c));
    now = c;
  }
  ep::AutoRotations autoRotations() const override { return allowed; }
  void setAutoRotations(const ep::AutoRotations& a) override { allowed = a; }
};

// The services table, the consent state and the notice plugin outlive a single world, so they are
// reset both before and after a test; otherwise one test's fake kit or answer would leak into the
// next.
class Ads : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Eight frames make one second, and 0.125 is exact in binary, so frame counts worked out from
    // seconds do not drift.
    world().setFixedDelta(0.125f);
    // Copied before a test puts its fakes in; TearDown writes the copy back once the base fixture
    // has been torn down.
    saved_ = ep::services();
    RuvoAds::Reset();
    RuvoPlugin::PrivacyManager::Reset();
    MyAlert::ResetPlugin();
    PrivacyScreen::SetAgreedBySetting(false);
    // Fixes the language so that the notice's text can be compared word for word.
    engine::platform::current().setLanguageOverride("en");
    DontDestory::ResetProcessState();
    ep::mainThread().drain();
  }
  void TearDown() override {
    FrameTest::TearDown();
    ep::services() = saved_;
    RuvoAds::Reset();
    RuvoPlugin::PrivacyManager::Reset();
    MyAlert::ResetPlugin();
    engine::platform::current().setLanguageOverride("");
    DontDestory::ResetProcessState();
    ep::mainThread().drain();
  }

  AdPay* ads() { return MonoSingleton<AdPay>::Instances(); }
  PrivacyScreenView* card() { return world().findObjectOfType<PrivacyScreenView>(true); }
  std::shared_ptr<FakeKit> useFakeKit() {
    auto kit = std::make_shared<FakeKit>();
    // Must come before the chain starts, because the chain initialises whichever kit is in the
    // table at that time.
    ep::services().ads = kit;
    return kit;
  }
  /// Starts the chain as the title screen does, counting the splash.
  void startChain() {
    // Registered before InitPrivacy, so the callback is already in place if a stored agreement
    // lets the chain run straight on to the kit.
    ads()->OnSplashCallback([this] { ++splashes; });
    ads()->InitPrivacy();
    step();
  }
  /// The chain up to an initialised kit, the policy agreed earlier.
  std::shared_ptr<FakeKit> readyKit() {
    auto kit = useFakeKit();
    // With the agreement stored no card holds the chain up, so startChain reaches the kit's init.
    // That sets the listener the splash report on the fake needs.
    PrivacyScreen::StoreAgreement();
    startChain();
    kit->l().OnSplashComplete();
    return kit;
  }

  int splashes = 0;

 private:
  ep::NativeServices saved_;
};

TEST_F(Ads, TheFirstLaunchWaitsForAgreeThenTheAnswerIsKeptForTheNextLaunch) {
  auto kit = useFakeKit();
  startChain();
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->page(), PrivacyScreenView::Page::Consent);
  EXPECT_TRUE(DontDestory::IsPointerOverGameObject({20, 20})) << "the card covers the title";
  // One second of frames without an answer: the chain has to wait for the tap and must not go on
  // by itself.
  step(8);
  EXPECT_TRUE(kit->inits.empty()) << "no kit before consent";
  EXPECT_EQ(splashes, 0);

  card()->ReadMore();
  EXPECT_EQ(card()->page(), PrivacyScreenView::Page::Policy);
  // Both languages are expected in the one text, although the fixture has set the language to
  // English.
  const std::string policy = PrivacyScreen::FullPolicy();
  EXPECT_NE(policy.find("隐私政策"), std::string::npos);
  EXPECT_NE(policy.find("Privacy policy"), std::string::npos);
  card()->Agree();  // not on this page
  EXPECT_EQ(card()->page(), PrivacyScreenView::Page::Policy);
  card()->Back();
  // Pressed through the real button found by its path, so the button's wiring is tested along with
  // the Agree method.
  engine::GameObject* agree = world().find("PrivacyScreen/Card/Panel/Consent/Agree");
  ASSERT_NE(agree, nullptr);
  agree->getComponent<engine::Button>()->click();
  EXPECT_EQ(card()->page(), PrivacyScreenView::Page::Hidden);
  ASSERT_EQ(kit->inits.size(), 1u);
  EXPECT_FALSE(kit->inits[0].traceable) << "this game tracks nothing";
  EXPECT_EQ(kit->inits[0].platform, "bbk");
  kit->l().OnSplashComplete();
  EXPECT_EQ(splashes, 1);
  EXPECT_TRUE(PrivacyScreen::Agreed());

  // The next launch: no card, the chain goes straight on.
  restartWorld();
  // The restarted world needs its frame length set again. The stored preferences are left alone,
  // which is how the answer reaches this second launch.
  world().setFixedDelta(0.125f);
  RuvoPlugin::PrivacyManager::Reset();
  kit = useFakeKit();
  splashes = 0;
  startChain();
  EXPECT_TRUE(card() == nullptr || card()->page() == PrivacyScreenView::Page::Hidden);
  ASSERT_EQ(kit->inits.size(), 1u);
}

TEST_F(Ads, AStoredAnswerThatCannotBeReadShowsTheCardAgain) {
  // These include broken JSON, valid JSON that is not an object, and an object whose answer is a
  // string; none of them may count as consent.
  for (const char* stored : {"", "{not json", "[]", R"({"agreed":"yes"})"}) {
    SCOPED_TRACE(stored);
    ASSERT_TRUE(PlayerPrefs::SetString(PrivacyScreen::kConsentKey, stored));
    // A new capture for each value, so a message logged for an earlier one cannot satisfy the
    // check.
    frametest::LogCapture log;
    EXPECT_FALSE(PrivacyScreen::Agreed());
    EXPECT_TRUE(log.contains("cannot be read"));
  }
  // The last unreadable value is still stored here, so the chain itself has to fall back to
  // asking.
  startChain();
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->page(), PrivacyScreenView::Page::Consent);
}

TEST_F(Ads, ThePrivacyButtonShowsThePolicyAgainAndOkClosesIt) {
  // Agreed beforehand, so the policy page seen below comes from the button and not from a first
  // launch.
  PrivacyScreen::StoreAgreement();
  engine::GameObject* go = world().createObject("PrivacyButton");
  go->addComponent<engine::UiImage>();
  auto* button = go->addComponent<engine::Button>();
  go->addComponent<PrivacyPolocy>();
  step(2);
  button->click();
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->page(), PrivacyScreenView::Page::PolicyAgain);
  engine::GameObject* ok = world().find("PrivacyScreen/Card/Panel/Policy/OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->activeInHierarchy());
  // The same policy panel serves two uses: Back returns to the consent page on a first launch,
  // while OK closes the card when the policy is merely read again.
  EXPECT_FALSE(world().find("PrivacyScreen/Card/Panel/Policy/Back")->activeInHierarchy());
  ok->getComponent<engine::Button>()->click();
  EXPECT_EQ(card()->page(), PrivacyScreenView::Page::Hidden);
}

TEST_F(Ads, AFullScreenAdvertMutesTheGameEndsInItsCallbackAndGivesTheGrownUpsVolumeBack) {
  AudioManager* audio = MonoSingleton<AudioManager>::Instances();
  // The two volumes differ from each other and from the full volume of 1, so a swap or a reset to
  // the default would show.
  audio->ChangeSoundVolume(0.5f);
  audio->ChangeMusicVolume(0.25f);
  auto kit = readyKit();
  int closed = 0;
  ads()->ShowInterstitialAd_FakeReward([&] { ++closed; });
  EXPECT_TRUE(ads()->haveAds);
  EXPECT_FLOAT_EQ(audio->soundVolume, 0.f);
  EXPECT_FLOAT_EQ(audio->musicVolume, 0.f);
  // Adds 10 where the first callback adds 1, so a final count of 1 proves that the first ran once
  // and the refused one never did.
  ads()->ShowInterstitialAd_FakeReward([&] { closed += 10; });
  EXPECT_EQ(kit->interstitialsShown, 1) << "one advert at a time";
  kit->l().OnInterstitialClosed();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads()->haveAds);
  EXPECT_FLOAT_EQ(audio->soundVolume, 0.5f);
  EXPECT_FLOAT_EQ(audio->musicVolume, 0.25f);

  // Rewarded videos: a result caller hears whether it was earned; a plain one only when it was.
  std::vector<std::string> heard;
  ads()->ShowRewardedVideo(CallBack<bool>([&](bool earned) { heard.push_back(earned ? "earned" : "not earned"); }));
  // Closed without OnRewarded before it means not earned: the bool caller gets false, and the
  // plain caller below is not called. That is why three videos leave two entries.
  kit->l().OnRewardedClosed();
  ads()->ShowRewardedVideo(CallBack<>([&] { heard.push_back("plain"); }));
  kit->l().OnRewardedClosed();
  ads()->ShowRewardedVideo(CallBack<>([&] { heard.push_back("plain earned"); }));
  kit->l().OnRewarded();
  kit->l().OnRewardedClosed();
  EXPECT_EQ(heard, (std::vector<std::string>{"not earned", "plain earned"}));
  EXPECT_FLOAT_EQ(audio->musicVolume, 0.25f);
}

TEST_F(Ads, AnAdvertThatFailsOrNeverClosesGivesTheSoundBackAndLetsTheNextOneThrough) {
  AudioManager* audio = MonoSingleton<AudioManager>::Instances();
  auto kit = readyKit();
  std::vector<std::string> heard;

  // An error report on screen.
  ads()->ShowRewardedVideo(CallBack<bool>([&](bool earned) { heard.push_back(earned ? "earned" : "error"); }));
  // An error ends the advert as a closing would, and the caller hears false, written down here as
  // "error".
  kit->l().OnError("network");
  EXPECT_FALSE(ads()->haveAds);
  EXPECT_FLOAT_EQ(audio->soundVolume, 1.f);
  EXPECT_EQ(heard, (std::vector<std::string>{"error"}));

  // No report at all: given up after the timeout, not before.
  ads()->ShowInterstitialAd_FakeReward([&] { heard.push_back("timeout"); });
  // Stops 8 frames, one second, short of the timeout; the 16 frames further down end one second
  // past it. The margin keeps the test from depending on the exact frame.
  step(int(AdPay::kAdCloseTimeout / 0.125) - 8);
  EXPECT_TRUE(ads()->haveAds);
  EXPECT_FLOAT_EQ(audio->musicVolume, 0.f);
  step(16);
  EXPECT_FALSE(ads()->haveAds);
  EXPECT_FLOAT_EQ(audio->musicVolume, 1.f);
  EXPECT_EQ(heard.back(), "timeout");
  kit->l().OnInterstitialClosed();  // a late report runs nothing twice
  // Still "error" and "timeout": the callback was used up when the advert was given up.
  EXPECT_EQ(heard.size(), 2u);

  ads()->ShowInterstitialAd_FakeReward([&] { heard.push_back("next"); });
  // Two, not three, because the first advert of this test was a rewarded video.
  EXPECT_EQ(kit->interstitialsShown, 2) << "the next request went through";
  kit->l().OnInterstitialClosed();
  EXPECT_EQ(heard.back(), "next");
  kit->l().OnError("late error");  // with nothing on screen: ignored
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Ads, WithNoAdvertReadyTheNoticeIsShownAndTheCallerHearsNothing) {
  auto kit = readyKit();
  kit->interstitialReady = false;
  int closed = 0;
  ads()->ShowInterstitialAd_FakeReward([&] { ++closed; });
  EXPECT_FALSE(ads()->haveAds);
  AlertPanelView* alert = world().findObjectOfType<AlertPanelView>(true);
  ASSERT_NE(alert, nullptr);
  ASSERT_TRUE(alert->IsOpen());
  EXPECT_EQ(alert->Shown(), (std::vector<std::string>{"", "Ah-oh! No ads available for now. Please try again later.", "OK"}));
  alert->Tap(0);
  EXPECT_FALSE(alert->IsOpen());
  // The reward callback belongs to an advert that was shown; closing the notice must not set it
  // off.
  EXPECT_EQ(closed, 0);
}

TEST_F(Ads, TheDesktopKitShowsNothingAndEveryAdvertEndsOnTheNextFrame) {
  // No fake is installed here, so the chain and the adverts run on the kit already in the services
  // table.
  PrivacyScreen::StoreAgreement();
  startChain();
  step();
  EXPECT_EQ(splashes, 1);
  int closed = 0;
  ads()->ShowInterstitialAd_FakeReward([&] { ++closed; });
  bool earned = false;
  step();
  ads()->ShowRewardedVideo(CallBack<bool>([&](bool e) { earned = e; }));
  step();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(earned) << "nothing is held back behind an advert";
  EXPECT_FALSE(ads()->haveAds);
  ads()->ShowBannerAd(false, BannerPosition::TOP);
  EXPECT_TRUE(ads()->bannerShown) << "the first banner call shows it";
}

TEST_F(Ads, APortraitDeviceWhoseAutoRotationAllowsOnlyLandscapeGoesToLandscapeLeftFirstAfterTheSplash) {
  auto turn = std::make_shared<FakeOrientation>();
  turn->now = ep::ScreenOrientationCode::AutoRotation;
  turn->allowed = {true, true, false, false};
  // Put in place before readyKit, since the turn to portrait happens while the chain initialises
  // the kit.
  ep::services().orientation = turn;
  auto kit = readyKit();
  using C = ep::ScreenOrientationCode;
  // Init: turned upright for the splash; after it: landscape left, then back to the sensor
  // (and the game's own landscape set-up, auto-rotation within the landscapes).
  EXPECT_EQ(turn->set, (std::vector<int>{int(C::Portrait), int(C::LandscapeLeft), int(C::AutoRotation), int(C::AutoRotation)}));
  EXPECT_EQ(turn->allowed, (ep::AutoRotations{true, true, false, false}));
  // The kit is told the orientation from before the splash; reading it after the turn would have
  // given Portrait.
  EXPECT_EQ(kit->inits[0].srcOrientation, int(C::AutoRotation));
  EXPECT_EQ(splashes, 1);
}

}  // namespace
}  // namespace game
