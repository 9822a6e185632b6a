// Room darkness: lamp steps with their floor at 0, each room's level kept across a switch,
// night added on top in every room, and the darkness never catching touches.
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/frame/MyGlobalLight.hpp"
#include "room_fixture.hpp"

namespace roomtest {
namespace {

using S = SceneNameType;

// Takes the darkness image through lamp steps, nightfall and room switches and compares its alpha
// with the expected sum: 0.05 for each lamp step in the room, plus 0.3 at night. build sets up the
// house, canvas and light; ChangeLight and ChangeSunLight then start a fade to a new target, and
// settle must run before the end value can be read from the image. eachSceneLight keeps the lamp
// part of a room, without the night.
class Darkness : public RoomTest {
 protected:
  void build(float startAlpha = 0) {
    buildHouse();
    engine::GameObject* canvas = world().createObject("Canvas", camObj);
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* dark = world().createObject("Dark", canvas);
    // Held inactive until the image and its starting colour are set, so the light finds both when
    // it wakes.
    dark->setActive(false);
    img = dark->addComponent<engine::UiImage>();
    img->color = engine::Color{0, 0, 0, startAlpha};
    light = dark->addComponent<game::MyGlobalLight>();
    dark->setActive(true);
    step(2);  // starts, and the registry's first announcement
  }
  /// Steps past the 0.2 s fade.
  void settle() { step(frames(0.25)); }

  engine::UiImage* img = nullptr;
  game::MyGlobalLight* light = nullptr;
};

TEST_F(Darkness, LampStepsFadeInAFifthOfASecondAndStopAtClear) {
  build();
  EXPECT_FALSE(img->raycastTarget) << "the darkness must not catch touches";
  light->ChangeLight(true, 1);
  light->ChangeLight(true, 1);
  light->ChangeLight(false, 1);
  // Two steps on and one off: 0.05 + 0.05 - 0.05. The target changes at once, while the image
  // follows over 12 frames.
  EXPECT_NEAR(light->endFade, 0.05f, 1e-6f);
  step(1);
  EXPECT_LT(img->alpha(), 0.05f) << "still fading";
  settle();
  EXPECT_NEAR(img->alpha(), 0.05f, 1e-6f);
  // 0.05 - 3 * 0.05 would be -0.10.
  light->ChangeLight(false, 3);
  EXPECT_FLOAT_EQ(light->endFade, 0.f) << "removing darkness below 0 stops at 0";
  settle();
  EXPECT_FLOAT_EQ(img->alpha(), 0.f);
}

TEST_F(Darkness, ARoomLeftDarkIsDarkAgainOnReturnAndAnUnvisitedRoomIsClear) {
  build();
  light->ChangeLight(true, 2);
  light->ChangeLight(false, 1);
  settle();
  switchTo(S::Princess_Room);
  settle();
  EXPECT_FLOAT_EQ(img->alpha(), 0.f) << "the Princess room was never darkened";
  switchTo(S::Apartment, false);
  settle();
  EXPECT_NEAR(img->alpha(), 0.05f, 1e-6f);
  EXPECT_NEAR(light->eachSceneLight[S::Apartment].a, 0.05f, 1e-6f);
}

TEST_F(Darkness, NightFollowsThePlayerIntoEveryRoomOnTopOfItsLamps) {
  build();
  light->ChangeLight(true, 1);  // one lamp off in the Apartment
  game::DontDestory::isDay = false;
  light->ChangeSunLight(true);
  settle();
  EXPECT_NEAR(img->alpha(), 0.35f, 1e-6f);
  switchTo(S::Ocean_Room);
  settle();
  EXPECT_NEAR(img->alpha(), 0.3f, 1e-6f) << "a room never visited shows only the night";
  // 0.35 shown less 0.3 for the night leaves 0.05. Stored with the night in it, the return would
  // show 0.65.
  EXPECT_NEAR(light->eachSceneLight[S::Apartment].a, 0.05f, 1e-6f) << "stored without the night share";
  switchTo(S::Apartment, false);
  settle();
  EXPECT_NEAR(img->alpha(), 0.35f, 1e-6f);
  game::DontDestory::isDay = true;
  light->ChangeSunLight(false);
  settle();
  EXPECT_NEAR(img->alpha(), 0.05f, 1e-6f);
}

TEST_F(Darkness, LeavingMidwayThroughNightfallNeverStoresNegativeDarkness) {
  build();
  game::DontDestory::isDay = false;
  light->ChangeSunLight(true);
  step(1);  // the fade to night has only begun
  // Called after a single frame, when the image is still far from 0.3: taking the full night share
  // off its alpha would give a number below 0.
  light->OnGetMyData();
  EXPECT_GE(light->eachSceneLight[S::Apartment].a, 0.f);
  light->OnLoadSceneDone(S::Apartment);
  settle();
  EXPECT_NEAR(img->alpha(), 0.3f, 1e-6f);
}

TEST_F(Darkness, TouchesGoThroughTheDarknessToTheButtonsBelow) {
  world().service<engine::UiSystem>().setScreenOverride(engine::Rect{0, 0, 1920, 1080});
  build(0.4f);
  engine::RectTransform& full = engine::requireRectTransform(img->gameObject());
  full.setAnchors({0, 0}, {1, 1});
  full.setSizeDelta({0, 0});
  engine::GameObject* button = world().createObject("MapButton", world().find("Main Camera/Canvas"));
  ASSERT_EQ(button->transform().parent(), img->gameObject().transform().parent());
  engine::RectTransform& br = engine::requireRectTransform(*button);
  // At the centre of the 1920 x 1080 screen the button covers x 860 to 1060 and y 440 to 640, so
  // (100, 100) meets only the darkness.
  br.setSizeDelta({200, 200});
  button->addComponent<engine::UiImage>();
  world().service<engine::UiSystem>().updateCanvases();
  EXPECT_FALSE(game::DontDestory::IsPointerOverGameObject({100, 100})) << "only the darkness is there";
  EXPECT_TRUE(game::DontDestory::IsPointerOverGameObject({960, 540})) << "the button is";
}

}  // namespace
}  // namespace roomtest
