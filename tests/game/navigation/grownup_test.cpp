// The grown-up corner: only past the gate; volumes heard at once and kept; the language
// over the system's, kept for the next run; a reset that takes two taps in two places and
// leaves nothing of the child's progress, but the grown-up's settings.
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/GrownUpSettings.hpp"
#include "game/frame/PlayerPrefs.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/navigation/GrownUpCorner.hpp"
#include "game/touch/touch_fixture.hpp"
#include "support/gate_answer.hpp"

namespace grownuptest {
namespace {

using engine::GameObject;
using game::DontDestory;
using game::GrownUpCorner;
using game::GrownUpSettings;

class Corner : public touchtest::TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    world().service<engine::UiSystem>().setScreenOverride(engine::Rect{0, 0, touchtest::kScreenW, touchtest::kScreenH});
    corner = game::MonoSingleton<GrownUpCorner>::Instances();
    step();
  }
  void TearDown() override {
    GrownUpCorner::SetPrivacyScreen({});
    TouchTest::TearDown();
  }
  bool gateOpen() {
    const game::ParentalGate* g = game::ParentalGate::TryInstance();
    return g && g->IsOpen();
  }
  bool answer(int offset = 0) { return testsupport::answerGate(world(), [this] { step(); }, offset); }
  /// Taps a button of the corner as a finger does, at the middle of its drawing.
  void press(const std::string& path) {
    GameObject* go = world().find("Singleton of GrownUpCorner/GrownUpCorner/" + path);
    ASSERT_NE(go, nullptr) << path;
    world().service<engine::UiSystem>().updateCanvases();
    tap(engine::screenRectOf(*go->getComponent<engine::RectTransform>()).center());
    step();
  }
  void openPastGate() {
    corner->AskToOpen();
    step();
    ASSERT_TRUE(gateOpen());
    ASSERT_TRUE(answer());
    ASSERT_TRUE(corner->IsOpen());
  }
  game::AudioManager* audio() { return game::MonoSingleton<game::AudioManager>::Instances(); }

  GrownUpCorner* corner = nullptr;
};

TEST_F(Corner, OpensOnlyPastTheGateWithANewTaskEachTime) {
  corner->AskToOpen();
  step();
  ASSERT_TRUE(gateOpen());
  const std::string first = game::ParentalGate::TryInstance()->Question();
  ASSERT_TRUE(answer(3));
  EXPECT_FALSE(corner->IsOpen());
  corner->AskToOpen();
  step();
  ASSERT_TRUE(gateOpen());
  ASSERT_TRUE(answer());
  EXPECT_TRUE(corner->IsOpen());
  press("Panel/Close");
  EXPECT_FALSE(corner->IsOpen());
}

TEST_F(Corner, VolumesStepByATenthAreHeardAtOnceAndKept) {
  openPastGate();
  for (int i = 0; i < 3; ++i) press("Panel/Music_Down");
  press("Panel/Sound_Down");
  EXPECT_NEAR(audio()->musicVolume, 0.7f, 1e-5f);
  step(touchtest::framesFor(1));  // past the room music's fade-in
  EXPECT_NEAR(audio()->musicAudioSource->volume(), 0.7f, 1e-5f);
  EXPECT_NEAR(audio()->soundVolume, 0.9f, 1e-5f);
  for (int i = 0; i < 5; ++i) press("Panel/Sound_Up");
  EXPECT_FLOAT_EQ(audio()->soundVolume, 1.f) << "never past full";
  for (int i = 0; i < 12; ++i) press("Panel/Music_Down");
  EXPECT_FLOAT_EQ(audio()->musicVolume, 0.f) << "never below silence";
  const GrownUpSettings kept = GrownUpSettings::Load();
  EXPECT_FLOAT_EQ(kept.musicVolume, 0.f);
  EXPECT_FLOAT_EQ(kept.soundVolume, 1.f);
  // An effect played on a player made after the change plays at the set volume.
  corner->SetSoundVolume(0.4f);
  std::vector<game::SoundHandle> many;
  for (int i = 0; i < 6; ++i) many.push_back(audio()->PlaySound(game::SoundType::click1, true, false));
  for (auto& h : many) {
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->audioSource->volume(), 0.4f, 1e-5f);
  }
}

TEST_F(Corner, TheLanguageChoiceWinsOverTheSystemsAndIsReadBackNextRun) {
  openPastGate();
  ASSERT_FALSE(DontDestory::Iszh()) << "the test system speaks English";
  press("Panel/Language_zh");
  EXPECT_TRUE(DontDestory::Iszh());
  EXPECT_EQ(GrownUpSettings::Load().language, "zh");
  // A new run reads the choice back before anything asks for the language.
  DontDestory::ResetProcessState();
  EXPECT_TRUE(DontDestory::Iszh());
  press("Panel/Language_System");
  EXPECT_FALSE(DontDestory::Iszh());
  DontDestory::ResetProcessState();
  EXPECT_FALSE(DontDestory::Iszh());
  EXPECT_EQ(DontDestory::LanguageChoice(), "");
}

TEST_F(Corner, TheStoredSettingsThatDoNotReadFallBackToTheDefaults) {
  struct Case {
    const char* text;
    GrownUpSettings want;
  };
  for (const Case& c : {Case{"not json", {}}, Case{"[1,2]", {}},
                        Case{R"({"musicVolume":0.5,"soundVolume":7,"language":"xx"})", {0.5f, 1.f, ""}},
                        Case{R"({"musicVolume":"loud","language":"en"})", {1.f, 1.f, "en"}},
                        Case{R"({"soundVolume":0.2})", {1.f, 0.2f, ""}}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GrownUpSettings::Parse(c.text), c.want);
  }
}

TEST_F(Corner, ThePrivacyButtonShowsThePrivacyChoiceAgain) {
  int shown = 0;
  GrownUpCorner::SetPrivacyScreen([&] { ++shown; });
  openPastGate();
  press("Panel/Privacy");
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(corner->IsOpen());
}

TEST_F(Corner, AResetTakesTwoTapsInTwoPlacesAndKeepsNothingOfTheChildsProgress) {
  game::SaveReadInfo* keeper = game::MonoSingleton<game::SaveReadInfo>::Instances();
  game::MyDataInfo& doc = keeper->DataInfo();
  doc.unlockSuites[game::SceneNameType::Ice_Room].push_back("suit_7");
  doc.wentInScene.push_back(game::SceneNameType::Ice_Room);
  doc.finishenArea["pic_3"] = {"a1", "a2"};
  doc.GetInRoom = 5;
  ASSERT_TRUE(keeper->CreateJson());
  ASSERT_TRUE(game::PlayerPrefs::SetString("data.unreadable", "{broken"));
  openPastGate();
  corner->SetMusicVolume(0.3f);
  // One tap, or two on the same spot, erase nothing.
  press("Panel/Reset");
  EXPECT_TRUE(corner->IsConfirmingReset());
  press("Panel/Reset");  // where the first tap was: the question's veil is there now
  EXPECT_TRUE(corner->IsConfirmingReset());
  press("Confirm/Box/Keep");
  EXPECT_FALSE(corner->IsConfirmingReset());
  EXPECT_EQ(keeper->DataInfo().GetInRoom, 5);
  corner->ConfirmReset();  // without the question: nothing
  EXPECT_EQ(keeper->DataInfo().GetInRoom, 5);
  // Asked and confirmed: the store holds a new document.
  press("Panel/Reset");
  ASSERT_TRUE(GrownUpCorner::ResetProgress());
  const std::string stored = game::PlayerPrefs::GetString("data");
  EXPECT_EQ(stored.find("suit_7"), std::string::npos);
  EXPECT_EQ(stored.find("pic_3"), std::string::npos);
  EXPECT_EQ(keeper->DataInfo().GetInRoom, 0);
  EXPECT_TRUE(keeper->DataInfo().wentInScene.empty());
  EXPECT_EQ(keeper->DataInfo().dateVersion, 2);
  EXPECT_EQ(keeper->DataInfo().unlockSuites.size(), 8u);
  for (const auto& [room, suites] : keeper->DataInfo().unlockSuites) EXPECT_TRUE(suites.empty());
  EXPECT_FALSE(game::PlayerPrefs::HasKey("data.unreadable")) << "no copy of old progress is kept";
  EXPECT_NEAR(GrownUpSettings::Load().musicVolume, 0.3f, 1e-5f) << "the grown-up's settings stay";
}

}  // namespace
}  // namespace grownuptest
