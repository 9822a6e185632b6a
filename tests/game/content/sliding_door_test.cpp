// The play-house window on the Apartment's wall as the house ships it: the real main scene
// and room templates, tapped through the real input. Its two shutters start shut over the
// heart, slide apart on a tap with the heart shown at once, and slide shut on the next tap,
// the heart going when the left shutter arrives.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/doors/doors_fixture.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/navigation/Apartment_Door.hpp"

namespace doorstest {
namespace {

using engine::GameObject;

class ShippedSlidingDoor : public DoorsTest {
 protected:
  void SetUp() override {
    DoorsTest::SetUp();
    useSceneFiles();
    ASSERT_EQ(world().loadScene("Main"), "");
    step(framesFor(3.0) + 2);  // the first overlay is gone
    ASSERT_EQ(game::MonoSingleton<game::MyGlobal>::Instances()->ActiveScene_Enum, SceneNameType::Apartment);
    root = world().find("Apartment/SlidingDoor");
    ASSERT_NE(root, nullptr);
    door = root->getComponent<game::Apartment_Door>();
    ASSERT_NE(door, nullptr);
    box = root->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << "a 3D box: the pointer's ray finds it";
    ASSERT_NE(root->getComponent<game::MyCollButton>(), nullptr);
    left = door->leftDoor.get();
    right = door->rightDoor.get();
    heart = door->heart.get();
    ASSERT_TRUE(left && right && heart) << "every part of the door is set";
    for (GameObject* part : {left, right, heart}) {
      EXPECT_EQ(part->transform().parent(), &root->transform()) << part->name();
      ASSERT_NE(part->getComponent<engine::SpriteRenderer>(), nullptr) << part->name();
    }
  }

  float lx() const { return left->transform().localPosition().x; }
  float rx() const { return right->transform().localPosition().x; }
  engine::Bounds drawn(GameObject* go) const { return go->getComponent<engine::SpriteRenderer>()->bounds(); }
  int order(GameObject* go) const { return go->getComponent<engine::SpriteRenderer>()->sortingOrder; }

  /// Brings the window into view (as a child would by scrolling) and taps the middle of
  /// its collider.
  void tapDoor() {
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    engine::Vec3 p = cam->transform().position();
    p.x = root->transform().position().x;
    cam->transform().setPosition(p);
    tapAt(box->bounds().center);
  }

  GameObject* root = nullptr;
  game::Apartment_Door* door = nullptr;
  engine::BoxCollider* box = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  GameObject* heart = nullptr;
};

constexpr float kEps = 1e-4f;

TEST_F(ShippedSlidingDoor, HangsOnTheWallClearOfTheRoomDoors) {
  const engine::Bounds b = box->bounds();
  EXPECT_GT(b.min().y, -2.f) << "on the wall, above the ground line";
  for (const char* r : {"Princess_Room", "Sports_Room", "Ins_Room", "Ocean_Room", "Space_Room", "Royal_Room",
                        "Ice_Room", "Bopu_Room"}) {
    GameObject* d = world().find(std::string("Apartment/Door_") + r);
    ASSERT_NE(d, nullptr) << r;
    const engine::Bounds db = d->getComponent<engine::BoxCollider>()->bounds();
    EXPECT_TRUE(b.max().x < db.min().x || b.min().x > db.max().x) << "a tap meant for one must not reach the other: " << r;
  }
  // The collider takes in both shutters wherever they slide: shut (now) and open (moved
  // by the distance between the two places).
  struct Leaf {
    GameObject* go;
    float openX, now;
  };
  for (const Leaf& leaf : {Leaf{left, door->leftDoorOpenPosX, lx()}, Leaf{right, door->rightDoorOpenPosX, rx()}}) {
    for (float dx : {0.f, leaf.openX - leaf.now}) {
      const engine::Bounds lb = drawn(leaf.go);
      EXPECT_GE(lb.min().x + dx, b.min().x - kEps) << leaf.go->name() << " moved by " << dx;
      EXPECT_LE(lb.max().x + dx, b.max().x + kEps) << leaf.go->name() << " moved by " << dx;
      EXPECT_GE(lb.min().y, b.min().y - kEps) << leaf.go->name();
      EXPECT_LE(lb.max().y, b.max().y + kEps) << leaf.go->name();
    }
  }
  // Shutters in front of the heart, the heart in front of the house it sits in.
  engine::Transform* frameT = root->transform().find("Frame");
  ASSERT_NE(frameT, nullptr);
  GameObject* frame = &frameT->gameObject();
  EXPECT_GT(order(left), order(heart));
  EXPECT_EQ(order(left), order(right));
  EXPECT_GT(order(heart), order(frame));
}

TEST_F(ShippedSlidingDoor, StartsShutWithTheShuttersOverTheHeart) {
  EXPECT_FALSE(door->isOpened);
  EXPECT_FALSE(heart->activeSelf());
  EXPECT_NEAR(lx(), door->leftDoorClosePosX, kEps);
  EXPECT_NEAR(rx(), door->rightDoorClosePosX, kEps);
  // The open places (where the scene put the shutters) are away from the shut ones, on
  // their own sides.
  EXPECT_LT(door->leftDoorOpenPosX, door->leftDoorClosePosX - 0.3f);
  EXPECT_GT(door->rightDoorOpenPosX, door->rightDoorClosePosX + 0.3f);
  // Shut, the shutters meet and hide the whole heart.
  const engine::Bounds l = drawn(left), r = drawn(right), h = drawn(heart);
  EXPECT_GE(l.max().x, r.min().x) << "no gap where the shutters meet";
  EXPECT_LE(l.min().x, h.min().x);
  EXPECT_GE(r.max().x, h.max().x);
  for (const engine::Bounds& leaf : {l, r}) {
    EXPECT_LE(leaf.min().y, h.min().y);
    EXPECT_GE(leaf.max().y, h.max().y);
  }
}

TEST_F(ShippedSlidingDoor, ATapSlidesTheShuttersApartAndTheNextSlidesThemShut) {
  const float shutL = door->leftDoorClosePosX, shutR = door->rightDoorClosePosX;
  const float openL = door->leftDoorOpenPosX, openR = door->rightDoorOpenPosX;

  tapDoor();
  EXPECT_TRUE(door->isOpened);
  EXPECT_TRUE(heart->activeInHierarchy()) << "the heart shows at once";
  EXPECT_FALSE(switching()) << "no room door took the tap";
  wait(0.25);
  EXPECT_LT(lx(), shutL - kEps) << "sliding, not jumping";
  EXPECT_GT(lx(), openL + kEps);
  EXPECT_GT(rx(), shutR + kEps);
  EXPECT_LT(rx(), openR - kEps);
  wait(0.25);
  EXPECT_NEAR(lx(), openL, kEps);
  EXPECT_NEAR(rx(), openR, kEps);
  // Open, neither shutter hides any of the heart.
  const engine::Bounds h = drawn(heart);
  EXPECT_LE(drawn(left).max().x, h.min().x);
  EXPECT_GE(drawn(right).min().x, h.max().x);
  wait(0.5);
  EXPECT_TRUE(heart->activeSelf()) << "stays while open";
  EXPECT_NEAR(lx(), openL, kEps);

  tapDoor();
  EXPECT_FALSE(door->isOpened);
  // The heart stays until the left shutter is home, and goes in that very frame.
  int frames = 0;
  while (std::fabs(lx() - shutL) > kEps && frames <= framesFor(1.0)) {
    ASSERT_TRUE(heart->activeSelf()) << "gone before the left shutter arrived, frame " << frames;
    step();
    ++frames;
  }
  EXPECT_NEAR(lx(), shutL, kEps);
  EXPECT_FALSE(heart->activeSelf());
  EXPECT_NEAR(rx(), shutR, kEps);
  EXPECT_NEAR(frames, framesFor(0.5), 2) << "a slide takes half a second";
}

}  // namespace
}  // namespace doorstest
