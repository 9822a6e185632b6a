// The Android platform class on the host, linked against the JDK's jni.h with no Java VM:
// what it does by itself (which links reach an intent) and how it fails when Java cannot be
// reached (before JNI_OnLoad, or with the activity not handed over yet). What it asks of
// Java on a device is not run here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/android/android_platform.hpp"
#include "engine/platform/android/jni_bridge.hpp"

namespace engine::platform::android {
namespace {

TEST(AndroidPlatformHost, OnlyStorePagesAndHttpsPagesReachTheIntent) {
  std::vector<std::string> launched;
  AndroidPlatform p([&](const std::string& url) {
    launched.push_back(url);
    return OpenUrlResult{};
  });
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"market://details?id=com.dollhouse.game", true},
      {"market://details?id=com.dollhouse.game&showAllReviews=true", true},
      {"https://example.org/help", true},
      {"HTTPS://example.org/help", true},        // schemes are case-blind
      {"MARKET://details?id=com.x.y", true},
      {"http://example.org/", false},            // the shared check allows it; an intent must not
      {"market://search?q=dolls", false},        // a store search is not a page of one app
      {"market://detailsx?id=com.x.y", false},
      {"file:///data/data/com.dollhouse.game/files/prefs.sqlite3", false},
      {"", false},
  };
  for (const Case& c : cases) {
    launched.clear();
    const OpenUrlResult r = p.openUrl(c.url);
    EXPECT_EQ(r.ok(), c.opened) << c.url << ": " << r.error;
    EXPECT_EQ(launched.size(), c.opened ? 1u : 0u) << c.url;
  }
}

TEST(AndroidPlatformHost, WithoutJavaItFallsBackToEnglishAndReportsWhyThereIsNoFolder) {
  ASSERT_EQ(env(), nullptr) << "no Java VM in a host test";
  AndroidPlatform p;
  EXPECT_EQ(p.language(), "en");
  const PathResult folder = p.dataFolder();
  EXPECT_FALSE(folder.ok());
  EXPECT_NE(folder.error.find("activity"), std::string::npos) << folder.error;
  EXPECT_EQ(p.deviceModel(), "");
  // The default launcher needs the activity too: a clear refusal, not a crash.
  const OpenUrlResult r = p.openUrl("market://details?id=com.dollhouse.game");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("activity"), std::string::npos) << r.error;
  EXPECT_FALSE(unpackedAssetsFolder().ok());
  // Overrides are the shared base's, as on the desktop.
  EXPECT_TRUE(p.setLanguageOverride("zh-Hant-TW"));
  EXPECT_TRUE(p.isTraditionalChinese());
  p.setDataFolderOverride("/tmp/dollhouse-android-host");
  EXPECT_EQ(p.dataFolder().path, "/tmp/dollhouse-android-host");
}

}  // namespace
}  // namespace engine::platform::android
