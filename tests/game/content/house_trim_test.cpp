// The ceiling trim of the shipped house: a beam with scallops along the top of the view,
// drawn in every themed room and hidden in the Apartment (the hall has its own ceiling). Its
// one visibility owner is the `HideInApartment` on its holder; the other things of the main
// scene that show or hide per room keep doing so beside it, and nothing flips it back in the
// frames after a switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/frames.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/fixtures/HideInApartment.hpp"
#include "game/fixtures/OpenLight.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/startup/startup_fixture.hpp"

namespace {

using engine::GameObject;
using game::SceneNameType;
using testsupport::framesFor;
using testsupport::kFrame;

class HouseTrim : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(openHouseAtApartment());
    holder = world().find("Main Camera/HouseTrim");
    ASSERT_NE(holder, nullptr);
    engine::Transform* t = holder->transform().find("Trim");
    ASSERT_NE(t, nullptr);
    trim = &t->gameObject();
    for (const char* path : {"BackCanvas/Back_Btn", "HouseUI/BigMap_Btn", "Main Camera/MainWeather"}) {
      others.push_back(world().find(path));
      ASSERT_NE(others.back(), nullptr) << path;
    }
  }

  /// Switches to `room` and checks, on every frame of the next second, that the trim is
  /// shown exactly outside the Apartment and that the other per-room things agree with
  /// their own rules (the back button and map button as the navigation has them, the
  /// weather backdrop in the Apartment only).
  void goAndHold(SceneNameType room, bool in = true) {
    dd()->LoadSceneFakeAsync(room, in);
    step(framesFor(3.0) + 2);
    ASSERT_EQ(game::MonoSingleton<game::MyGlobal>::Instances()->ActiveScene_Enum, room) << engine::enumName(room);
    const bool apt = room == SceneNameType::Apartment;
    for (int f = 0; f < framesFor(1.0); ++f) {
      SCOPED_TRACE(std::string(engine::enumName(room)) + " frame " + std::to_string(f));
      ASSERT_TRUE(holder->activeInHierarchy()) << "the holder stays awake to hear the next switch";
      ASSERT_EQ(trim->activeInHierarchy(), !apt);
      ASSERT_EQ(others[0]->activeSelf(), !apt && room != SceneNameType::NumPaint) << "back button";
      ASSERT_EQ(others[1]->activeSelf(), apt) << "map button";
      ASSERT_EQ(others[2]->activeSelf(), apt) << "weather backdrop";
      step();
    }
  }

  GameObject* holder = nullptr;
  GameObject* trim = nullptr;
  std::vector<GameObject*> others;
};

TEST_F(HouseTrim, HiddenInTheApartmentAtStart) {
  EXPECT_FALSE(trim->activeInHierarchy());
  auto* hide = holder->getComponent<game::HideInApartment>();
  ASSERT_NE(hide, nullptr);
  ASSERT_EQ(hide->objs.size(), 1u);
  EXPECT_EQ(hide->objs[0].get(), trim);
}

TEST_F(HouseTrim, ShowsInEveryThemedRoomAndHidesBackInTheApartment) {
  // Out and back for each room, then room to room without the hall between.
  for (SceneNameType room : {SceneNameType::Princess_Room, SceneNameType::Sports_Room, SceneNameType::Ins_Room,
                             SceneNameType::Ocean_Room, SceneNameType::Space_Room, SceneNameType::Royal_Room,
                             SceneNameType::Ice_Room, SceneNameType::Bopu_Room}) {
    goAndHold(room);
    if (HasFatalFailure()) return;
    goAndHold(SceneNameType::Apartment, false);
    if (HasFatalFailure()) return;
  }
  goAndHold(SceneNameType::Ocean_Room);
  goAndHold(SceneNameType::Ice_Room);
  goAndHold(SceneNameType::NumPaint);
  // and back the way it came (a switch back returns to the room it came from)
  goAndHold(SceneNameType::Ice_Room, false);
  goAndHold(SceneNameType::Ocean_Room, false);
  goAndHold(SceneNameType::Apartment, false);
}

TEST_F(HouseTrim, HangsAlongTheTopOfTheViewAndCatchesNoFinger) {
  goAndHold(SceneNameType::Ocean_Room);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  auto* sprite = trim->getComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  // Scroll the room: the trim goes with the view.
  for (float x : {0.f, 7.5f, 19.f}) {
    engine::Vec3 p = cam->transform().position();
    p.x = x;
    cam->transform().setPosition(p);
    const engine::Bounds b = sprite->bounds();
    const float top = p.y + cam->orthographicSize;
    EXPECT_NEAR(b.max().y, top, 0.02f) << "at the view's top edge, x " << x;
    EXPECT_GT(b.min().y, top - 0.8f) << "a thin strip, clear of the lamps and shelves";
    const float halfWide = cam->orthographicSize * 2.9f;  // the widest phone screens
    EXPECT_LT(b.min().x, p.x - halfWide);
    EXPECT_GT(b.max().x, p.x + halfWide);
  }
  EXPECT_TRUE(holder->getComponentsInChildren<engine::Collider>(true).empty())
      << "taps aimed at a ceiling lamp pass through the trim";
}

TEST_F(HouseTrim, ATapOnTheTrimWhereALampHangsSwitchesTheLamp) {
  // The lamps hang from the beam: their cords run up under the trim, and a finger there
  // reaches the lamp.
  goAndHold(SceneNameType::Princess_Room);
  engine::GameObject* lampObj = world().find("Princess_Room/Lamp");
  ASSERT_NE(lampObj, nullptr);
  auto* lamp = lampObj->getComponent<game::OpenLight>();
  ASSERT_NE(lamp, nullptr);
  engine::Camera* cam = engine::Camera::main();
  engine::Vec3 p = cam->transform().position();
  p.x = lampObj->transform().position().x;
  cam->transform().setPosition(p);
  step();
  const engine::Bounds trimBox = trim->getComponent<engine::SpriteRenderer>()->bounds();
  const bool before = lamp->IsOn();
  tap(screenOf({lampObj->transform().position().x, trimBox.center.y, 0}));
  step(framesFor(0.5));
  EXPECT_NE(lamp->IsOn(), before);
}

}  // namespace
