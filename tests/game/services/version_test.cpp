// The store version lookup against a real server on 127.0.0.1: asked only when a setting
// names the server and the game has a store id, the version read from the answer kept in
// the saved document, and the update reminder for a newer version.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/world.hpp"
#include "engine/platform/web.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/frame/frame_fixture.hpp"
#include "game/services/MyAlert.hpp"
#include "game/services/MyVersionChecker.hpp"
#include "game/services/ServerData.hpp"
#include "support/local_http.hpp"

namespace game {
namespace {

// Checks the lookup in two layers: first the functions that read and compare version texts, which
// need no world or server, then a whole lookup run by a checker object in a stepped world. For the
// second layer the fixture serves `answer`, notes the id it was asked for and restores the global
// settings afterwards. Results are read from the saved document and from the reminder counter,
// which keeps counting across the lookups of one test.
TEST(VersionLookup, TheFirstVersionKeyOfTheAnswerIsTaken) {
  // The outer 2.3.1 wins over the nested 9, and spaces around the colon are allowed. The key must
  // match in full, so "versions" does not count. A value that is a number, lacks its closing quote
  // or holds other characters gives an empty text as a whole: "1.0; DROP TABLE" is not cut down to
  // 1.0.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"resultCount":1,"results":[{"version":"2.3.1","x":{"version":"9"}}]})", "2.3.1"},
      {R"({"version" :  "1.0"})", "1.0"},
      {R"({"version":""})", ""},
      {R"({"versions":"1.0"})", ""},
      {R"({"results":[]})", ""},
      {R"({"version":"1.0; DROP TABLE"})", ""},
      {R"({"version":"1.0)", ""},
      {R"({"version":12})", ""},
  };
  for (const auto& [answer, version] : cases) EXPECT_EQ(MyVersionChecker::VersionIn(answer), version) << answer;
}

TEST(VersionLookup, NewerComparesTheNumbersInTurn) {
  EXPECT_TRUE(MyVersionChecker::IsNewer("0.2.0", "0.1.0"));
  // Parts are compared as numbers: the second part decides with 10 against 9, although "10" sorts
  // before "9" as text.
  EXPECT_TRUE(MyVersionChecker::IsNewer("0.10", "0.9.9"));
  // A missing part counts as zero. 1.0 is read as 1.0.0, so 1.0.1 is newer than it, while 1.0.0
  // and 1.0 are equal.
  EXPECT_TRUE(MyVersionChecker::IsNewer("1.0.1", "1.0"));
  EXPECT_FALSE(MyVersionChecker::IsNewer("1.0", "1.0.0"));
  EXPECT_FALSE(MyVersionChecker::IsNewer("0.1.0", "0.1.0"));
  EXPECT_FALSE(MyVersionChecker::IsNewer("0.0.9", "0.1"));
  // Twenty nines are more than an unsigned 64-bit number can hold, so plain parsing would
  // overflow. The pair is expected to come out as not newer.
  EXPECT_FALSE(MyVersionChecker::IsNewer("99999999999999999999", "99999999999999999998")) << "no overflow";
}

// Unlike the reminder's end-to-end fixture, this one leaves server address, store id and current
// version to each test, because their absence is itself a case.
class Version : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    saved_ = Versions();
    savedPromo_ = Promo();
    Promo().firstRetrySeconds = 1.f;
    world().setFixedDelta(0.1f);
    http.server.Get("/lookup", [this](const httplib::Request& q, httplib::Response& r) {
      // The id is taken from the parsed query, so a test can check what really reached the server.
      lastId = q.get_param_value("id");
      r.set_content(answer, "application/json");
    });
    ASSERT_TRUE(http.start());
    HintNewVersion::ResetReminders();
    MyAlert::ResetPlugin();
  }
  void TearDown() override {
    FrameTest::TearDown();
    Versions() = saved_;
    Promo() = savedPromo_;
    HintNewVersion::ResetReminders();
    MyAlert::ResetPlugin();
    MyAlert::CallBack = {};
  }
  // Starts a lookup on a new checker object and runs until the checker is gone.
  bool lookUp() {
    engine::GameObject* go = world().createObject("Checker");
    auto* c = go->addComponent<MyVersionChecker>();
    engine::Handle<engine::GameObject> h(go);
    // The result is kept and the loop runs either way, because a checker that refuses to ask must
    // remove itself just like one that got its answer.
    bool asked = c->StartLookup();
    for (int i = 0; i < 600 && h.get() && !h->isDestroyed(); ++i) {
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(!h.get() || h->isDestroyed()) << "the checker removes itself";
    return asked;
  }

  testsupport::LocalHttp http;
  std::string answer = R"({"results":[{"version":"0.2.0"}]})";
  std::string lastId;
  VersionSettings saved_;
  PromoSettings savedPromo_;
};

TEST_F(Version, NothingIsAskedWithoutAServerOrAStoreId) {
  Versions().lookupServer.clear();
  Versions().storeId = "123456";
  EXPECT_FALSE(lookUp());
  Versions().lookupServer = "http://127.0.0.1:" + std::to_string(http.port());
  Versions().storeId.clear();
  EXPECT_FALSE(lookUp());
  // Put into the address unchanged, this id would add a second query parameter, so it is refused
  // as a whole.
  Versions().storeId = "12&x=1";
  EXPECT_FALSE(lookUp()) << "a store id is digits";
  // Counted at the server, so it covers all three attempts, whatever StartLookup returned.
  EXPECT_EQ(http.requests(), 0);
}

TEST_F(Version, ANewerStoreVersionIsKeptAndRemindsAGrownUp) {
  Versions().lookupServer = "http://127.0.0.1:" + std::to_string(http.port());
  Versions().storeId = "123456";
  Versions().currentVersion = "0.1.0";
  ASSERT_TRUE(lookUp());
  EXPECT_EQ(lastId, "123456");
  auto* save = MonoSingleton<SaveReadInfo>::Instances();
  EXPECT_EQ(save->DataInfo().storeVersion_ios, "0.2.0");
  // The line above reads the document in memory; this one reads the stored text, so a version that
  // was set but not saved would fail here.
  EXPECT_NE(stored("data").find("\"storeVersion_ios\":\"0.2.0\""), std::string::npos) << "written to the store";
  EXPECT_EQ(HintNewVersion::Reminders(), 1);
  EXPECT_EQ(HintNewVersion::LastTexts().update, "Update");

  // The same version again: kept, no reminder. An answer without a version: nothing kept.
  Versions().currentVersion = "0.2.0";
  ASSERT_TRUE(lookUp());
  // Still the one reminder from the first lookup, as 0.2.0 is not newer than 0.2.0.
  EXPECT_EQ(HintNewVersion::Reminders(), 1);
  answer = R"({"results":[]})";
  // A marker value: had the answer without a version overwritten the field, even with an empty
  // text, 0.0.1 would be gone.
  save->DataInfo().storeVersion_ios = "0.0.1";
  ASSERT_TRUE(lookUp());
  EXPECT_EQ(save->DataInfo().storeVersion_ios, "0.0.1");
}

TEST_F(Version, TheReminderTextsFollowTheLanguage) {
  EXPECT_EQ(HintNewVersion::TextsFor(true).title, "新版本发布啦");
  EXPECT_EQ(HintNewVersion::TextsFor(true).update, "去更新");
  EXPECT_EQ(HintNewVersion::TextsFor(false).message, "A new version is available.Please update now.");
  // False means that the button opened nothing. Neither 0 nor the first button may lead to the
  // store.
  EXPECT_FALSE(HintNewVersion::OnButton(0));
  EXPECT_FALSE(HintNewVersion::OnButton(MyAlert::kFirstButton)) << "later: nothing";
}

}  // namespace
}  // namespace game
