#pragma once
// A room for the hand, head, mouth and toy tests: the small test house with the
// Princess_Room shown, stepped at 60 frames a second, a flat floor at y -2, and a 1000 x 500
// pixel screen whose main camera (at x 0, orthographic size 4) makes 62.5 pixels to a unit;
// fingers are fed through the Input service. Plus builders for characters (arms, head with
// "GlassesPos", mouth, a face player), toys, foods and shelves.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/armature.hpp"
#include "engine/anim/armature_data.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/CantEatTitle.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/CharacterHand.hpp"
#include "game/characters/FoodTitle.hpp"
#include "game/fixtures/Toys.hpp"
#include "game/frame/DontDestory.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/startup/startup_fixture.hpp"
#include "game/interaction/HitSth.hpp"
#include "game/interaction/MyGroundLine.hpp"
#include "game/interaction/MyTitle.hpp"
#include "game/interaction/Vessel.hpp"

namespace handstest {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using game::_MyTitleEnum;
using game::CharacterFace;
using game::FoodEnum;

inline constexpr float kFrame = 1.f / 60.f;

/// Frames for `seconds` at 60 a second (rounded up, so the time has passed).
inline int framesFor(double seconds) { return int(std::ceil(seconds * 60.0 - 1e-6)); }

/// The four faces as a one-bone armature: each animation is named like its face.
inline std::shared_ptr<engine::ArmatureData> faceData() {
  static std::shared_ptr<engine::ArmatureData> d = engine::parseArmature(R"({
    "name": "face",
    "bones": [{"name": "root"}],
    "animations": [
      {"name": "moren", "duration": 1, "playCount": 0},
      {"name": "xiao", "duration": 0.5, "playCount": 1},
      {"name": "chi", "duration": 0.5, "playCount": 1},
      {"name": "shuijiao", "duration": 1, "playCount": 0}
    ]})",
                                                                         "face.anim.json");
  return d;
}

struct CharacterParts {
  GameObject* go = nullptr;
  game::Character* character = nullptr;
  GameObject* lArm = nullptr;
  GameObject* rArm = nullptr;
  GameObject* head = nullptr;
  GameObject* mouth = nullptr;
  GameObject* glassesPos = nullptr;
  game::CharacterHand* lHand = nullptr;
  game::CharacterHand* rHand = nullptr;
  game::MyTitle* lTitle = nullptr;
  game::MyTitle* rTitle = nullptr;
  game::MyTitle* headTitle = nullptr;
  game::MyTitle* mouthTitle = nullptr;
  game::CantEatTitle* cantEat = nullptr;
  engine::AnimationPlayer* face = nullptr;

  engine::Collider* coll(GameObject* part) const { return part->getComponent<engine::Collider>(); }
  /// The face animation started last ("" before any).
  std::string faceShown() const { return face ? face->lastAnimationName() : std::string(); }
};

class HandsTest : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::platform::current().setScreenSize(1000, 500);
    buildHouse(game::SceneNameType::Princess_Room);
    world().setFixedDelta(kFrame);
    useSceneFiles();  // pointer routing through the main camera
    input().setScreenSize({1000, 500});
    cam->orthographicSize = 4;
    camObj->transform().setPosition({0, 0, -10});
    // A flat floor at y = kGroundY across the room.
    Transform* line = roomTf()->find("GroundLine");
    ASSERT_NE(line, nullptr);
    world().createObject("G0", &line->gameObject())->transform().setPosition({-10, kGroundY, 0});
    world().createObject("G1", &line->gameObject())->transform().setPosition({10, kGroundY, 0});
    game::MonoSingleton<game::MyGroundLine>::Instances()->InitGroundLine(*line);
  }

  /// Height of the test room's floor.
  static constexpr float kGroundY = -2.f;

  engine::Input& input() { return world().service<engine::Input>(); }
  /// A finger goes down on the world point (x, y) and a frame runs.
  void press(int finger, Vec3 at) {
    input().press(finger, screenOf(at));
    step();
  }
  /// The finger moves to the world point and a frame runs.
  void drag(int finger, Vec3 to) {
    input().move(finger, screenOf(to));
    step();
  }
  /// The finger moves to the world point in `frames` even steps, a frame each.
  void dragAlong(int finger, Vec3 from, Vec3 to, int frames) {
    for (int i = 1; i <= frames; ++i) drag(finger, from + (to - from) * (float(i) / float(frames)));
  }
  /// The finger lifts at the world point and a frame runs.
  void lift(int finger, Vec3 at) {
    input().release(finger, screenOf(at));
    step();
  }

  Transform* roomTf() { return &room(game::SceneNameType::Princess_Room)->transform(); }
  game::HitSth* hit() { return game::MonoSingleton<game::HitSth>::Instances(); }

  static engine::BoxCollider* box(GameObject* go, Vec3 size) {
    auto* b = go->addComponent<engine::BoxCollider>();
    b->setSize(size);
    return b;
  }

  static game::MyTitle* title(GameObject* go, _MyTitleEnum t, int maxCount) {
    auto* m = go->addComponent<game::MyTitle>();
    m->Mytitle = t;
    m->maxCount = maxCount;
    return m;
  }

  /// A character standing at `pos` in the room: arms at ±0.8 (0.6 wide), head 1.2 up
  /// (1 wide, "GlassesPos" 0.1 above its origin), mouth 0.9 up (0.3 x 0.2). Arms and head
  /// hold one thing. Built inactive, then activated (so it registers once, whole).
  CharacterParts makeCharacter(const std::string& name, Vec3 pos, bool withFace = true, GameObject* parent = nullptr) {
    CharacterParts p;
    p.go = world().createObject(name, parent ? parent : &roomTf()->gameObject());
    p.go->setActive(false);
    p.go->transform().setPosition(pos);
    box(p.go, {1.2f, 3.f, 1.f});
    p.go->addComponent<engine::SortingGroup>();
    p.character = p.go->addComponent<game::Character>();

    auto arm = [&](const char* armName, float x, game::CharacterHand*& hand, game::MyTitle*& t) {
      GameObject* a = world().createObject(armName, p.go);
      a->transform().setLocalPosition({x, 0.3f, 0});
      box(a, {0.6f, 0.6f, 1.f});
      t = title(a, _MyTitleEnum::characters_hand, 1);
      hand = a->addComponent<game::CharacterHand>();
      return a;
    };
    p.lArm = arm("LArm", -0.8f, p.lHand, p.lTitle);
    p.rArm = arm("RArm", 0.8f, p.rHand, p.rTitle);

    p.head = world().createObject("Head", p.go);
    p.head->transform().setLocalPosition({0, 1.2f, 0});
    box(p.head, {1.f, 1.f, 1.f});
    p.headTitle = title(p.head, _MyTitleEnum::characters_Tou, 1);
    p.glassesPos = world().createObject("GlassesPos", p.head);
    p.glassesPos->transform().setLocalPosition({0, 0.1f, 0});
    if (withFace) {
      GameObject* faceObj = world().createObject("Face", p.head);
      faceObj->addComponent<engine::Armature>()->data.asset = faceData();
      p.face = faceObj->addComponent<engine::AnimationPlayer>();
      p.face->autoPlay = false;
    }

    p.mouth = world().createObject("Mouth", p.go);
    p.mouth->transform().setLocalPosition({0, 0.9f, 0});
    box(p.mouth, {0.3f, 0.2f, 1.f});
    p.mouthTitle = title(p.mouth, _MyTitleEnum::character_Mouth, -1);
    p.cantEat = p.mouth->addComponent<game::CantEatTitle>();

    world().createObject("Body", p.go);
    p.go->setActive(true);
    return p;
  }

  /// A toy of `size` at `pos` in the room (optionally under `parent`), with the toy defaults,
  /// a sprite renderer for its drawing order, and edge scrolling.
  game::Toys* makeToy(const std::string& name, Vec3 pos, Vec3 size = {0.5f, 0.5f, 20.f}, GameObject* parent = nullptr) {
    GameObject* go = world().createObject(name, parent ? parent : &roomTf()->gameObject());
    go->setActive(false);
    go->transform().setPosition(pos);
    go->addComponent<engine::SpriteRenderer>();
    box(go, size);
    auto* toy = go->addComponent<game::Toys>();
    toy->EditorDefaults();
    go->getComponent<engine::BoxCollider>()->setSize(size);  // keep the test's own size
    go->setActive(true);
    return toy;
  }

  /// A food of `kind`: a draggable thing with a food title, ready for the mouth tests.
  GameObject* makeFood(const std::string& name, FoodEnum kind, Vec3 pos, Vec3 size = {0.4f, 0.4f, 20.f}) {
    GameObject* go = world().createObject(name, &roomTf()->gameObject());
    go->setActive(false);
    go->transform().setPosition(pos);
    go->addComponent<engine::SpriteRenderer>();
    box(go, size);
    auto* g = go->addComponent<game::Goods>();
    g->canHitCharacter = true;
    g->canRebuild = true;
    go->addComponent<game::FoodTitle>()->foodType = kind;
    go->setActive(true);
    return go;
  }

  /// A shelf vessel: a 2D box `size` centred at `pos`, resting point 0 at its top left and 1
  /// at its top right (the standing range), one height point on the top.
  game::Vessel* makeShelf(const std::string& name, Vec3 pos, Vec2 size, _MyTitleEnum t = _MyTitleEnum::shelf) {
    GameObject* go = world().createObject(name, &roomTf()->gameObject());
    go->setActive(false);
    go->transform().setPosition(pos);
    auto* b = go->addComponent<engine::BoxCollider2D>();
    b->setSize(size);
    auto* v = go->addComponent<game::Vessel>();
    v->Mytitle = t;
    v->XPointCount = 2;
    v->YPointCount = 1;
    world().createObject("P0", go)->transform().setLocalPosition({-size.x / 2, size.y / 2, 0});
    world().createObject("P1", go)->transform().setLocalPosition({size.x / 2, size.y / 2, 0});
    go->setActive(true);
    return v;
  }

  static std::size_t registered(_MyTitleEnum t, const engine::Collider* c) {
    std::size_t n = 0;
    auto it = game::DontDestory::AllTitleColl.find(t);
    if (it == game::DontDestory::AllTitleColl.end()) return 0;
    for (const auto& h : it->second)
      if (h.get() == c) ++n;
    return n;
  }
  static std::size_t registeredFood(FoodEnum k, const engine::Collider* c) {
    std::size_t n = 0;
    auto it = game::DontDestory::AllFoodTitleColl.find(k);
    if (it == game::DontDestory::AllFoodTitleColl.end()) return 0;
    for (const auto& h : it->second)
      if (h.get() == c) ++n;
    return n;
  }

  /// Local z angle in (-180, 180].
  static float signedZ(const Transform& t) {
    float z = t.localEulerAngles().z;
    return z > 180.f ? z - 360.f : z;
  }
};

}  // namespace handstest
