// The world tap button driven by real pointer input: press, release and click through the
// main camera, the half-unit click distance, the switch-off and the UI in front.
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

TEST_F(Button, AClickNeedsTheReleaseWithinHalfAUnitOfThePress) {
  struct Case {
    float dx, dy;
    bool click;
  };
  makeButton(3, 1);
  // The finger on the button scrolls the room too (see below); held still here, so that the
  // click point can be read in the world.
  moveCam()->canUse = false;
  const engine::Vec2 down = at(3, 1);
  // The collider is a unit square: presses inside it, releases wherever.
  for (Case c : {Case{0, 0, true}, Case{0.49f, 0, true}, Case{0, -0.49f, true}, Case{0.5f, 0, false},
                 Case{-0.5f, 0, false}, Case{0.35f, 0.35f, true}, Case{0.36f, 0.36f, false}, Case{4, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    log.clear();
    tapMoved(down, c.dx, c.dy);
    std::vector<std::string> want = {"down", "up"};
    if (c.click) want.push_back("click");
    EXPECT_EQ(log, want);
    if (c.click) {
      EXPECT_NEAR(button->touchPos.x, 3 + c.dx, 1e-4f);
      EXPECT_NEAR(button->touchPos.y, 1 + c.dy, 1e-4f);
      EXPECT_FLOAT_EQ(button->touchPos.z, 1.5f) << "the button's own depth";
    }
    EXPECT_EQ(button->mousePos, down);
  }
}

TEST_F(Button, TheClickDistanceIsMeasuredOnTheScreenEvenWhenTheRoomScrollsUnderIt) {
  // Both points go through the camera as it stands at the release, so a finger that slid
  // off the button scrolled the room but clicked nothing.
  makeButton(3, 1);
  tapMoved(at(3, 1), 0.6f, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  EXPECT_NEAR(camX(), -0.6f, 1e-3f) << "the room followed the finger";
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
