// The world tap button driven by real pointer input: press, release and click through the
// main camera, the switch-off and the UI in front. The tap slop is in tap_test.cpp.
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "touch_fixture.hpp"

namespace touchtest {
namespace {

class Button : public TouchTest {
 protected:
  void makeButton(float x, float y) {
    buttonObj = world().createObject("Lamp");
    buttonObj->transform().setPosition({x, y, 1.5f});
    button = buttonObj->addComponent<game::MyCollButton>();
    button->OnMouseDown_.add([this] { log.push_back("down"); });
    button->OnMouseUp_.add([this] { log.push_back("up"); });
    button->OnMouseClick.add([this] { log.push_back("click"); });
    step();  // starts: the collider is added
  }
  /// A press on the button and a release `dx`, `dy` world units away, frame by frame.
  void tapMoved(engine::Vec2 down, float dx, float dy) {
    input().press(1, down);
    step();
    const engine::Vec2 up = down + engine::Vec2{dx * kPixelsPerUnit, dy * kPixelsPerUnit};
    input().move(1, up);
    step();
    input().release(1, up);
    step();
  }
  engine::GameObject* buttonObj = nullptr;
  game::MyCollButton* button = nullptr;
  std::vector<std::string> log;
};

TEST_F(Button, TheClickDistanceIsMeasuredOnTheScreenEvenWhenTheRoomScrollsUnderIt) {
  // Both points go through the camera as it stands at the release, so a finger that slid
  // off the button scrolled the room but clicked nothing.
  makeButton(3, 1);
  tapMoved(at(3, 1), 0.6f, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  EXPECT_NEAR(camX(), -0.6f, 1e-3f) << "the room followed the finger";
}

TEST_F(Button, TwoFingersLandingApartOnTheButtonAreOnePressMeasuredEachFromItsOwn) {
  // A child's two fingers land on a wide button 0.8 units apart: neither has travelled, so
  // the press is a tap; the two fingers are one press, reported once.
  makeButton(3, 1);
  buttonObj->getComponent<engine::BoxCollider>()->setSize({2, 1, 1});
  input().press(1, at(2.6f, 1));
  input().press(2, at(3.4f, 1));
  step();
  input().release(1, at(2.6f, 1));
  input().release(2, at(3.4f, 1));
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
  // A finger that really slid is no tap, but the other one, still, is.
  log.clear();
  input().press(1, at(2.6f, 1));
  input().press(2, at(3.4f, 1));
  step();
  input().move(1, at(3.3f, 1));
  step();
  input().release(1, at(3.3f, 1));
  input().release(2, at(3.4f, 1));
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(Button, WhenItCannotClickThePressIsSilentAndOnlyTheReleaseIsReported) {
  makeButton(3, 1);
  button->canClick = false;
  tapMoved(at(3, 1), 0, 0);
  EXPECT_EQ(log, std::vector<std::string>{"up"});
  EXPECT_EQ(clickSounds(), 0);
  button->canClick = true;
  tapMoved(at(3, 1), 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"up", "down", "up", "click"}));
  EXPECT_EQ(clickSounds(), 1);
}

TEST_F(Button, AUiElementInFrontTakesThePressButTheClickSoundStillPlays) {
  uiPanel();
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignoreUI" : "UI in front");
    makeButton(0, 0);
    button->ignoreUI = ignore;
    log.clear();
    tapMoved(at(0, 0), 0, 0);
    EXPECT_GT(clickSounds(), 0);
    EXPECT_EQ(log, ignore ? (std::vector<std::string>{"down", "up", "click"}) : std::vector<std::string>{});
    EXPECT_EQ(moveCam()->fingerID, -1) << "a finger on the UI never scrolls";
    world().destroy(buttonObj);
    step(framesFor(1));
  }
  // Beside the panel the same button clicks as usual.
  makeButton(3, 1);
  log.clear();
  tapMoved(at(3, 1), 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(Button, TheBoxItAddsCoversItsPicture) {
  engine::GameObject* go = world().createObject("Lamp");
  auto* sr = go->addComponent<engine::SpriteRenderer>();
  auto tex = engine::Texture2D::fromPremultiplied(300, 100, std::vector<uint32_t>(300 * 100, 0xffffffffu));
  ASSERT_NE(tex, nullptr);
  sr->setSprite(engine::Sprite::create(tex, engine::Vec2{0.5f, 0}));
  go->addComponent<game::MyCollButton>();
  step();
  auto* box = go->getComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  const engine::Vec2 size = sr->getSprite()->size();
  EXPECT_FLOAT_EQ(box->size().x, size.x);
  EXPECT_FLOAT_EQ(box->size().y, size.y);
  EXPECT_FLOAT_EQ(box->center().y, size.y / 2) << "a picture standing on its pivot";
}

TEST_F(Button, ATapOnTheButtonNeverPicksUpAThingBehindIt) {
  // The box it adds is solid to the pick-up ray: the finger taps the button and scrolls.
  thing("toy", 3, 1, 5);
  makeButton(3, 1);
  tapMoved(at(3, 1), 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_TRUE(events.empty()) << events.front();
  EXPECT_EQ(frame()->fingerCount, 0);
}

TEST_F(Button, APressOnTheButtonIsNoTouchOnATouchableThingAndScrolls) {
  // A tap button's collider is no TouchItem: the finger that taps it also scrolls.
  makeButton(3, 1);
  input().press(1, at(3, 1));
  step();
  EXPECT_EQ(log, std::vector<std::string>{"down"});
  EXPECT_EQ(moveCam()->fingerID, 1);
  input().release(1, at(3, 1));
  step();
}

}  // namespace
}  // namespace touchtest
