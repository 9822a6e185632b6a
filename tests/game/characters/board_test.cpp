// The character board: opening and closing it, its automatic close, the shared press count
// and its gate, and a room change closing it at once.

#include "character_fixture.hpp"
#include "engine/ui/button.hpp"
#include "game/characters/BanShi.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/services/AdPay.hpp"

namespace handstest {
namespace {

// Builds the board anew for each test: a root with the open button, and a sliding panel that
// carries the close button and "Ban". The tests invoke the buttons' onClick directly, so no finger
// or hit test is involved, and then step the frames that the slide needs.
class Board : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    GameObject* go = world().createObject("BanShi");
    // Kept inactive until the buttons, the panel and its position are in place, so that the board
    // starts up with its children already there.
    go->setActive(false);
    board = go->addComponent<game::BanShi>();
    openBtn = world().createObject("Open_Btn", go)->addComponent<engine::Button>();
    panel = world().createObject("Panel", go);
    // The board takes this height as start_V3 and then parks the panel 2000 lower, which gives the
    // -2300 the tests expect when it is closed.
    panel->transform().setLocalPosition({0, -300, 0});
    closeBtn = world().createObject("Close_Btn", panel)->addComponent<engine::Button>();
    world().createObject("Ban", panel);
    go->setActive(true);
    step();
  }
  float panelY() const { return panel->transform().localPosition().y; }
  float cameraY() const { return engine::Camera::main()->transform().position().y; }
  // A running total held by a singleton, so a test has to compare it with the value it read at its
  // own start.
  int interstitials() { return game::MonoSingleton<game::AdPay>::Instances()->interstitialRequests(); }

  game::BanShi* board = nullptr;
  engine::Button* openBtn = nullptr;
  engine::Button* closeBtn = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(Board, ItWaitsOutOfSightOpensUpAndClosesByItselfAfterTenIdleSeconds) {
  EXPECT_FLOAT_EQ(board->start_V3.y, -300.f);
  EXPECT_FLOAT_EQ(panelY(), -2300.f) << "out of sight";
  openBtn->onClick.invoke();
  step(framesFor(0.5) + 1);
  EXPECT_NEAR(panelY(), -300.f + 223.f, 1e-3);
  EXPECT_FALSE(openBtn->gameObject().activeSelf());
  EXPECT_NEAR(cameraY(), -1.3f, 1e-3) << "the room stays in view above the board";
  EXPECT_EQ(playing("openBanshi"), 1);

  // Used after 6 s: the ten seconds start again.
  step(framesFor(6.0));
  board->CloseBanshi_Coro();
  // By now more than 6 + 9 = 15 s have passed since the opening, so the board can still be open
  // only if the call above restarted the wait.
  step(framesFor(9.0));
  EXPECT_TRUE(board->IsOpen());
  // One more second completes the ten, and the remaining 0.6 s and two frames cover the slide
  // down.
  step(framesFor(1.0) + framesFor(0.6) + 2);
  EXPECT_FALSE(board->IsOpen());
  EXPECT_FLOAT_EQ(panelY(), -2300.f);
  EXPECT_TRUE(openBtn->gameObject().activeSelf());
  EXPECT_NEAR(cameraY(), 0.f, 1e-3);
  EXPECT_TRUE(closeBtn->isInteractable());
}

TEST_F(Board, TheCloseButtonWaitsUntilThePanelIsDown) {
  openBtn->onClick.invoke();
  step(framesFor(0.5) + 1);
  closeBtn->onClick.invoke();
  EXPECT_FALSE(closeBtn->isInteractable()) << "no second close while it slides";
  step(framesFor(0.1) + framesFor(0.25));
  // Caught in mid-slide: below the open height of -300 + 223 = -77, but not yet down at -300.
  EXPECT_LT(panelY(), -77.f);
  EXPECT_GT(panelY(), -300.f);
  step(framesFor(0.3));
  EXPECT_FLOAT_EQ(panelY(), -2300.f);
  EXPECT_TRUE(closeBtn->isInteractable());
}

TEST_F(Board, TheFourthPressOfEitherButtonIsTheFirstToGoThroughTheGate) {
  const int before = interstitials();
  struct Press {
    engine::Button* button;
    // Total requests since the start of the test, not those of this press: the fourth press makes
    // it 1 and the fifth 2.
    int gated;
  } presses[] = {{openBtn, 0}, {closeBtn, 0}, {openBtn, 0}, {closeBtn, 1}, {openBtn, 2}};
  for (const Press& p : presses) {
    p.button->onClick.invoke();
    // Long enough for the slide to end before the next press.
    step(framesFor(0.8));
    EXPECT_EQ(interstitials() - before, p.gated) << "press " << board->clickOpenBtnCount;
  }
  EXPECT_TRUE(board->IsOpen()) << "the gated press still opens it";
}

TEST_F(Board, ARoomChangeClosesItAtOnceAndOffersItOnlyWhereThereIsAGroundLine) {
  openBtn->onClick.invoke();
  step(framesFor(0.5) + 1);
  dd()->LoadSceneFakeAsync(game::SceneNameType::Apartment, true);  // the test house's Apartment has no ground line
  step(framesFor(3.0) + 1);
  EXPECT_FALSE(board->IsOpen());
  EXPECT_FLOAT_EQ(panelY(), -2300.f);
  EXPECT_NEAR(cameraY(), 0.f, 1e-3);
  EXPECT_FALSE(openBtn->gameObject().activeSelf());
  dd()->LoadSceneFakeAsync(game::SceneNameType::Princess_Room, false);
  step(framesFor(3.0) + 1);
  EXPECT_TRUE(openBtn->gameObject().activeSelf());
}

}  // namespace
}  // namespace handstest
