// The privacy card reads the device's kind of Chinese: Taiwan and Hong Kong get traditional
// characters, the mainland simplified ones, everyone else English; and a language a grown-up
// picks in the corner shows the next time the card opens, without a restart.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/desktop_platform.hpp"
#include "engine/ui/text.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/frame_fixture.hpp"
#include "game/services/PrivacyScreen.hpp"

namespace game {
namespace {

// Runs the privacy card over a desktop platform whose reported language the tests choose. A test
// sets a locale with useLocale(), opens the view through card() and reads the drawn texts back
// with shown(). The language state in DontDestory belongs to the process and not to the world, so
// it is cleared on both sides of a test and after a change of locale.
class PrivacyLanguage : public frametest::FrameTest {
 protected:
  void SetUp() override {
    // setCurrent hands back the platform it replaces; it is kept here because TearDown has to put
    // it back for the tests that follow.
    previous_ = engine::platform::setCurrent(std::make_unique<engine::platform::DesktopPlatform>());
    engine::platform::current().setLanguageOverride("en_US");
    DontDestory::ResetProcessState();
    FrameTest::SetUp();
  }
  void TearDown() override {
    // The order mirrors SetUp: the world goes while the platform it ran on is still current, then
    // the language state is cleared, and the earlier platform returns last.
    FrameTest::TearDown();
    DontDestory::ResetProcessState();
    engine::platform::setCurrent(std::move(previous_));
  }
  void useLocale(const char* locale) {
    engine::platform::current().setLanguageOverride(locale);
    DontDestory::ResetProcessState();
  }
  PrivacyScreenView* card() {
    // The object must be called "PrivacyScreen", as shown() finds its texts by a path that starts
    // there. Later calls give the same view, so a test can close the card and open it again.
    if (!view_.get()) view_ = engine::Handle<PrivacyScreenView>(world().createObject("PrivacyScreen")->addComponent<PrivacyScreenView>());
    return view_.get();
  }
  // Reads the text on the object itself or, failing that, on the first direct child that has one,
  // as with a button and its caption. A missing object or text comes back as a message in
  // brackets, so a failed comparison names the path instead of crashing.
  std::string shown(const std::string& path) {
    engine::GameObject* go = world().find("PrivacyScreen/Card/Panel/" + path);
    if (!go) return "(no " + path + ")";
    auto* t = go->getComponent<engine::Text>();
    if (!t) {
      for (int i = 0; i < go->transform().childCount() && !t; ++i)
        t = go->transform().child(i)->gameObject().getComponent<engine::Text>();
    }
    return t ? t->text : "(no text on " + path + ")";
  }

 private:
  std::unique_ptr<engine::platform::Platform> previous_;
  engine::Handle<PrivacyScreenView> view_;
};

TEST_F(PrivacyLanguage, EachKindOfChineseGetsItsOwnCharacters) {
  struct Case {
    const char* locale;
    const char* title;
    const char* summaryPart;
    const char* policyPart;
    const char* readMore;
  } cases[] = {
      {"zh_CN", "隐私政策", "本游戏没有广告", "游戏中没有广告", "查看详情"},
      {"zh_TW", "隱私政策", "本遊戲沒有廣告", "遊戲中沒有廣告", "查看詳情"},
      {"zh_HK", "隱私政策", "本遊戲沒有廣告", "遊戲中沒有廣告", "查看詳情"},
      {"en_GB", "Privacy", "shows no adverts", "It shows no adverts", "Read more"},
      {"fr_FR", "Privacy", "shows no adverts", "It shows no adverts", "Read more"},
  };
  // zh_TW and zh_HK must give the same traditional texts, and fr_FR, which has no texts of its
  // own, must fall back to the English ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    useLocale(c.locale);
    const std::string lang = DontDestory::MyLanguage();
    EXPECT_EQ(PrivacyScreen::Title(lang), c.title);
    EXPECT_NE(PrivacyScreen::Summary(lang).find(c.summaryPart), std::string::npos) << PrivacyScreen::Summary(lang);
    const std::string policy = PrivacyScreen::FullPolicy(lang);
    EXPECT_NE(policy.find(c.policyPart), std::string::npos);
    EXPECT_NE(policy.find("Privacy policy"), std::string::npos) << "the English policy is always there too";
    EXPECT_EQ(PrivacyScreen::ReadMoreCaption(lang), c.readMore);
  }
  // Traditional readers do not get the simplified policy, nor the other way round.
  EXPECT_EQ(PrivacyScreen::FullPolicy("ChineseTraditional").find("隐私政策"), std::string::npos);
  EXPECT_EQ(PrivacyScreen::FullPolicy("ChineseSimplified").find("隱私政策"), std::string::npos);
}

TEST_F(PrivacyLanguage, TheCardShowsTheDevicesTraditionalTexts) {
  useLocale("zh_TW");
  card()->Show(PrivacyScreenView::Page::Consent);
  step();
  EXPECT_EQ(shown("Consent/Title"), "隱私政策");
  EXPECT_EQ(shown("Consent/ReadMore"), "查看詳情");
  card()->ReadMore();
  step();
  EXPECT_NE(shown("Policy/Text").find("應用程式商店"), std::string::npos);
}

TEST_F(PrivacyLanguage, ALanguageChosenInTheCornerShowsWhenTheCardOpensAgain) {
  card()->Show(PrivacyScreenView::Page::PolicyAgain);
  step();
  EXPECT_EQ(shown("Policy/OK"), "OK");
  card()->Back();
  step();

  ASSERT_TRUE(DontDestory::SetLanguageChoice("zh"));
  card()->Show(PrivacyScreenView::Page::PolicyAgain);
  EXPECT_EQ(shown("Policy/OK"), "好的") << "the same frame: the new card has taken the place of the old";
  step();
  EXPECT_EQ(world().find("PrivacyScreen/Card (old)"), nullptr) << "the old card is gone";
  EXPECT_NE(shown("Policy/Text").find("隐私政策"), std::string::npos);
  // Back() depends on how the policy was reached: from PolicyAgain it hides the card, while from
  // Policy, opened by ReadMore(), it returns to the consent page.
  card()->Back();
  EXPECT_EQ(card()->page(), PrivacyScreenView::Page::Hidden);

  // Back to English: the consent page follows too, and its buttons still work.
  ASSERT_TRUE(DontDestory::SetLanguageChoice("en"));
  card()->Show(PrivacyScreenView::Page::Consent);
  step();
  EXPECT_EQ(shown("Consent/Title"), "Privacy");
  card()->ReadMore();
  EXPECT_EQ(card()->page(), PrivacyScreenView::Page::Policy);
  card()->Back();
  EXPECT_EQ(card()->page(), PrivacyScreenView::Page::Consent);
}

}  // namespace
}  // namespace game
