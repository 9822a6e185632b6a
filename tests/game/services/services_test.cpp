// The services the house relies on today: the interstitial request answered at once, the
// banner's state without an advertising plugin, the store channel names, analytics kept on
// the device with real-time timings, and the rating prompt's texts by language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/frame_fixture.hpp"
#include "game/services/AdPay.hpp"
#include "game/services/GetHighPraise.hpp"
#include "game/services/MyFlurry.hpp"

namespace game {
namespace {

// MyFlurry's records and GetHighPraise's offers are static and outlive the world, so they are
// cleared both before and after each test.
class Services : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // 0.125 is exact in binary, so step counts turn into exact seconds and the timings can be
    // compared for equality.
    world().setFixedDelta(0.125f);
    MyFlurry::ClearRecords();
    GetHighPraise::ResetOffers();
    DontDestory::ResetProcessState();
  }
  void TearDown() override {
    FrameTest::TearDown();
    MyFlurry::ClearRecords();
    GetHighPraise::ResetOffers();
    DontDestory::ResetProcessState();
    engine::platform::current().setLanguageOverride("");
  }
  AdPay* ads() { return MonoSingleton<AdPay>::Instances(); }
};

TEST_F(Services, EachInterstitialRequestRunsItsCallbackOnceAndAtOnce) {
  int first = 0, second = 0;
  ads()->ShowInterstitial([&] { ++first; });
  // Checked with no step() in between, so the callback must have run inside the call.
  EXPECT_EQ(first, 1);
  ads()->ShowInterstitial([&] { ++second; });
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 1);
  ads()->ShowInterstitial({});  // an empty callback is allowed
  // The empty callback counts as a request too: three calls, three requests.
  EXPECT_EQ(ads()->interstitialRequests(), 3);
  step(4);
  EXPECT_EQ(first + second, 2) << "nothing runs later";
}

// The first call sets the banner up and shows it even when asked to hide it. From the second call
// on the flag is obeyed: false hides, true shows.
TEST_F(Services, TheFirstBannerCallShowsTheBannerWhateverItAsks) {
  ads()->ShowBannerAd(false, BannerPosition::TOP);
  EXPECT_TRUE(ads()->bannerInited);
  EXPECT_TRUE(ads()->bannerShown);
  ads()->ShowBannerAd(false, BannerPosition::TOP);
  EXPECT_FALSE(ads()->bannerShown);
  ads()->ShowBannerAd(true, BannerPosition::BOTTOM);
  EXPECT_TRUE(ads()->bannerShown);
}

TEST_F(Services, StoreChannelsAreNamedForThePlugins) {
  const std::pair<Platform_GuoNei, const char*> rows[] = {
      {Platform_GuoNei::bbk, "bbk"},   {Platform_GuoNei::huawei, "huawei"}, {Platform_GuoNei::oppo, "oppo"},
      {Platform_GuoNei::vivo, "vivo"}, {Platform_GuoNei::xiaomi, "xiaomi"}, {Platform_GuoNei::qihu, "360"},
      {Platform_GuoNei::ali, "ali"},   {Platform_GuoNei::qq, "qq"}};
  for (auto [channel, name] : rows) EXPECT_EQ(AdPay::AdPlatformName(channel), name);
  engine::GameObject* go = world().createObject("Ads");
  // The object stays inactive until platform_GuoNei is set, because adPlatform is worked out from
  // it when the component wakes; on an active object that could happen too early.
  go->setActive(false);
  auto* a = go->addComponent<AdPay>();
  a->platform_GuoNei = Platform_GuoNei::qihu;
  go->setActive(true);
  EXPECT_EQ(a->adPlatform, "360");
}

TEST_F(Services, TimingsMeasureRealTimeBetweenStartAndEnd) {
  MyFlurry::StartTime("公主房时长");
  step(10);  // 1.25 s
  MyFlurry::EndTime("公主房时长");
  // StartTime() leaves a record as well, so the end is the second entry. Ending also removes the
  // name from timer_Dic.
  ASSERT_EQ(MyFlurry::Recorded().size(), 2u);
  EXPECT_EQ(MyFlurry::Recorded()[1].kind, MyFlurry::Record::Kind::TimerEnd);
  EXPECT_DOUBLE_EQ(MyFlurry::Recorded()[1].seconds, 1.25);
  EXPECT_TRUE(MyFlurry::timer_Dic.empty());
}

TEST_F(Services, EndingATimingNeverStartedIsLoggedAndChangesNothing) {
  frametest::LogCapture log;
  MyFlurry::StartTime("a");
  MyFlurry::EndTime("never");
  EXPECT_TRUE(log.contains("fireBase 时间 键名不存在"));
  // The timing "a" is still running: an unknown name neither ends it nor adds an entry of its own.
  EXPECT_EQ(MyFlurry::timer_Dic.size(), 1u);
  EXPECT_EQ(MyFlurry::RecordedNames(MyFlurry::Record::Kind::TimerEnd), std::vector<std::string>{});
}

TEST_F(Services, StartingARunningTimingAgainRestartsIt) {
  MyFlurry::StartTime("t");
  step(4);
  MyFlurry::StartTime("t");
  step(2);
  MyFlurry::EndTime("t");
  // Two steps of 0.125 s. The four steps before the second start are dropped; counted from the
  // first start it would be 0.75.
  EXPECT_DOUBLE_EQ(MyFlurry::Recorded().back().seconds, 0.25);
}

TEST_F(Services, EventsAreKeptInOrder) {
  MyFlurry::LogEvent("公主房进入");
  MyFlurry::LogEvent("公主房退出");
  EXPECT_EQ(MyFlurry::RecordedNames(MyFlurry::Record::Kind::Event),
            (std::vector<std::string>{"公主房进入", "公主房退出"}));
}

TEST_F(Services, TheRatingPromptSpeaksTheDevicesLanguage) {
  struct Case {
    const char* locale;
    const char* title;
    const char* rate;
  };
  // The region matters for Chinese, where zh_CN and zh_TW differ in script, while "de" falls back
  // to the English texts.
  const Case cases[] = {{"zh_CN", "请给个好评吧", "给好评"},
                        {"zh_TW", "請給個好評吧", "給好評"},
                        {"en_GB", "Rate this game", "Rate it Now"},
                        {"de", "Rate this game", "Rate it Now"}};
  for (const Case& c : cases) {
    DontDestory::ResetProcessState();
    ASSERT_TRUE(engine::platform::current().setLanguageOverride(c.locale));
    const int before = GetHighPraise::OfferCount();
    GetHighPraise::HighPraise();
    // The count grows from round to round, so each one compares with the value read just before
    // its own prompt.
    EXPECT_EQ(GetHighPraise::OfferCount(), before + 1);
    EXPECT_EQ(GetHighPraise::LastTexts().title, c.title) << c.locale;
    EXPECT_EQ(GetHighPraise::LastTexts().rate, c.rate) << c.locale;
  }
  // TextsFor() takes the name of a language here, not a locale code such as "zh_CN".
  EXPECT_EQ(GetHighPraise::TextsFor("Chinese").later, "稍后提醒");
}

}  // namespace
}  // namespace game
