// The native services of the desktop and the hand-over of plugin reports to the main thread:
// reports wait for the main thread's drain and keep their order; the no-adverts kit answers
// every request as closed at once and never reaches a listener that is gone; store pages are
// opened only for real package ids; a window remembers the orientation it was asked for.
#include "engine/platform/services.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/desktop_platform.hpp"
#include "engine/platform/desktop_services.hpp"

namespace engine::platform {
namespace {

TEST(MainThreadQueue, ReportsFromOtherThreadsRunOnlyAtTheDrainInTheOrderPosted) {
  MainThreadQueue q;
  std::vector<int> ran;
  std::thread plugin([&] {
    // The number is captured by value, because the loop variable is gone by the time the report
    // runs.
    for (int i = 0; i < 100; ++i) q.post([&ran, i] { ran.push_back(i); });
  });
  // Joining first means all 100 posts are done and the list can be read without a race.
  plugin.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs on the plugin's thread";
  // drain() returns how many reports it ran.
  EXPECT_EQ(q.drain(), 100u);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[size_t(i)], i);
}

TEST(MainThreadQueue, AFailingReportDoesNotStopTheOthersAndWorkPostedWhileDrainingWaits) {
  MainThreadQueue q;
  std::vector<std::string> ran;
  q.post([&] { ran.push_back("a"); });
  q.post([] { throw std::runtime_error("plugin said no"); });
  q.post([&] {
    ran.push_back("c");
    q.post([&] { ran.push_back("later"); });
  });
  // The drain takes "a", the throwing report and "c". The report posted by the third waits for the
  // next drain. If a drain ran until the queue was empty, a report that posts itself again would
  // keep it from ending.
  EXPECT_NO_THROW(q.drain());
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
  // One is left, the new report. The one that threw has been removed and is not tried again.
  EXPECT_EQ(q.pending(), 1u);
  q.drain();
  EXPECT_EQ(ran.back(), "later");
}

// Writes each callback as a word into one list, so the order between different callbacks can be
// compared, not just how often each came.
struct Recorder : AdsListener {
  std::vector<std::string> heard;
  void OnSplashComplete() override { heard.push_back("splash"); }
  void OnInterstitialShow() override { heard.push_back("interstitialShow"); }
  void OnInterstitialClosed() override { heard.push_back("interstitialClosed"); }
  void OnRewarded() override { heard.push_back("rewarded"); }
  void OnRewardedClosed() override { heard.push_back("rewardedClosed"); }
};

TEST(NoAds, EveryRequestIsAnsweredAsClosedOnTheNextDrainAndNothingIsShown) {
  // This queue is shared by the whole process. Draining it first keeps reports left by an earlier
  // test out of the results below.
  mainThread().drain();
  NoAdsPlugin ads;
  auto listener = std::make_shared<Recorder>();
  ads.init(AdsInit{false, "bbk", false, 3, ""}, listener);
  EXPECT_TRUE(listener->heard.empty()) << "reports never run inside the call that caused them";
  mainThread().drain();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"splash"}));
  EXPECT_FALSE(ads.lastInit().traceable);
  EXPECT_EQ(ads.lastInit().platform, "bbk");

  // Forgets the splash report, so the next comparison covers the two show requests alone.
  listener->heard.clear();
  ASSERT_TRUE(ads.isInterstitialReady());
  ads.showInterstitial();
  ASSERT_TRUE(ads.isRewardVideoReady());
  ads.showRewardVideo();
  mainThread().drain();
  // The reward is granted before the close is reported, although no advert ran. "interstitialShow"
  // is absent because nothing was shown.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"interstitialClosed", "rewarded", "rewardedClosed"}));
  EXPECT_FALSE(ads.isAppBackground());
}

TEST(NoAds, AReportForAListenerThatIsGoneIsDropped) {
  mainThread().drain();
  NoAdsPlugin ads;
  auto listener = std::make_shared<Recorder>();
  ads.init(AdsInit{}, listener);
  ads.showInterstitial();
  // Gives up the test's own hold on the listener while two reports are still queued, one from
  // init() and one from showInterstitial().
  listener.reset();
  // The result counts reports run, not listeners reached, so both are included.
  EXPECT_EQ(mainThread().drain(), 2u);  // ran, and reached no one
}

// Installs a desktop platform whose launcher notes the link and claims success, so no program
// starts. The launcher refers to the fixture, so TearDown() has to take that platform out again
// before the fixture goes.
class StorePages : public ::testing::Test {
 protected:
  void SetUp() override {
    DesktopPlatform::Options o;
    o.launcher = [this](const std::vector<std::string>& argv) {
      // The program name comes first in the arguments and the link last.
      opened.push_back(argv.back());
      // A result with an empty error means success.
      return OpenUrlResult{};
    };
    previous_ = setCurrent(std::make_unique<DesktopPlatform>(o));
  }
  void TearDown() override { setCurrent(std::move(previous_)); }
  std::vector<std::string> opened;

 private:
  std::unique_ptr<Platform> previous_;
};

TEST_F(StorePages, APageOpensOnlyForAPackageId) {
  // The opener is given no platform. It goes through the process-wide one, which is how its links
  // reach the recorder.
  UrlStoreOpener store;
  EXPECT_TRUE(store.openStorePage("com.dollhouse.game", "com.huawei.appmarket", false).ok());
  EXPECT_TRUE(store.openStorePage("com.dollhouse.game", "", true).ok());
  // The second argument leaves the link unchanged: a named store and an empty name give the same
  // address. The flag adds the reviews parameter.
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.dollhouse.game",
                                              "market://details?id=com.dollhouse.game&showAllReviews=true"}));
  opened.clear();
  for (const char* bad : {"", "game", "com.dollhouse.game&x=1", "com..game", "1com.game", "com.game/../x"})
    EXPECT_FALSE(store.openStorePage(bad, "", false).ok()) << bad;
  EXPECT_TRUE(opened.empty());
}

TEST_F(StorePages, AWindowFollowsItsShapeUntilAskedForAnOrientationAndThenRemembersIt) {
  // Until an orientation is asked for, the answer comes from the current platform's size: 1920 by
  // 1080 gives LandscapeLeft and 600 by 1000 gives Portrait.
  DesktopOrientation o;
  current().setScreenSize(1920, 1080);
  EXPECT_EQ(o.orientation(), ScreenOrientationCode::LandscapeLeft);
  current().setScreenSize(600, 1000);
  EXPECT_EQ(o.orientation(), ScreenOrientationCode::Portrait);
  o.setOrientation(ScreenOrientationCode::AutoRotation);
  // The window is still 600 by 1000, so this value comes from the request and no longer from the
  // shape.
  EXPECT_EQ(o.orientation(), ScreenOrientationCode::AutoRotation);
  o.setAutoRotations({true, true, false, false});
  EXPECT_EQ(o.autoRotations(), (AutoRotations{true, true, false, false}));
  current().setScreenSize(1920, 1080);
}

TEST(Services, TheDesktopHasNoAdvertsAndLeavesTheAlertAndConsentToTheGame) {
  NativeServices& s = services();
  ASSERT_TRUE(s.ads);
  // The cast checks the concrete kit, since a non-null pointer alone would also accept one that
  // shows adverts.
  EXPECT_NE(dynamic_cast<NoAdsPlugin*>(s.ads.get()), nullptr);
  EXPECT_TRUE(s.store);
  EXPECT_TRUE(s.orientation);
}

}  // namespace
}  // namespace engine::platform
