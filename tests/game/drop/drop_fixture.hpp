#pragma once
// A room for the drop tests: the small test house with the Princess_Room shown (room bounds
// x -10 .. 10, bottom y -3), stepped at 60 frames a second, a ground line that the tests
// lay out, and builders for draggable things, vessels and point children.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/room_fixture.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/HitSth.hpp"
#include "game/interaction/MyGroundLine.hpp"
#include "game/interaction/MyTitle.hpp"
#include "game/interaction/Vessel.hpp"

namespace droptest {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using game::_MyTitleEnum;
using game::SetFull;

inline constexpr float kFrame = 1.f / 60.f;

/// Frames for `seconds` at 60 a second.
inline int framesFor(double seconds) { return int(std::lround(seconds * 60.0)); }

/// A plain draggable thing: keeps its start pose and restores it when it comes back, as
/// every kind of thing does; counts its notices.
class TestGoods : public game::Goods {
 public:
  int fallNotices = 0;
  int inTrashNotices = 0;
  int rebuilds = 0;

  void start() override {
    Goods::start();
    startPos = transform().localPosition();
    startParent = engine::Handle<GameObject>(transform().parent() ? &transform().parent()->gameObject() : nullptr);
    startScale = transform().localScale();
    startSortingOrder = ThisSortingOrder();
    OnFallDown.add(this, [this] { ++fallNotices; });
    OnInTrash.add(this, [this] { ++inTrashNotices; });
  }

  void RebuildAndInVessel() override {
    ++rebuilds;
    GameObject* p = startParent.get();
    transform().setParent(p ? &p->transform() : nullptr, true);
    transform().setLocalPosition(startPos);
    transform().setLocalScale(startScale);
    ThisSortingOrder(startSortingOrder);
    Goods::RebuildAndInVessel();
  }
};

/// A vessel that counts the end of hovering.
class CountingVessel : public game::Vessel {
 public:
  int starts = 0;
  int ends = 0;
  void StartHitSth_Drag() override { ++starts; }
  void EndHitSth_Drag() override { ++ends; }
};

class DropTest : public roomtest::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    game::DontDestory::AllTitleColl.clear();
    game::DontDestory::AllFoodTitleColl.clear();
    buildHouse(game::SceneNameType::Princess_Room);
    world().setFixedDelta(kFrame);
    step();  // the registry announces the shown room a frame after it starts
    // A flat floor line at y = -1 across the room unless a test lays out another.
    setGround({{-10, -1, 0}, {10, -1, 0}});
  }

  void TearDown() override {
    game::DontDestory::AllTitleColl.clear();
    game::DontDestory::AllFoodTitleColl.clear();
    RoomTest::TearDown();
  }

  Transform* roomTf() { return &room(game::SceneNameType::Princess_Room)->transform(); }
  game::MyGroundLine* ground() { return game::MonoSingleton<game::MyGroundLine>::Instances(); }
  game::HitSth* hit() { return game::MonoSingleton<game::HitSth>::Instances(); }

  /// Replaces the shown room's ground points and hands the line to the manager.
  void setGround(const std::vector<Vec3>& points) {
    Transform* line = roomTf()->find("GroundLine");
    while (line->childCount() > 0) {
      Transform* old = line->child(0);
      old->setParent(nullptr, true);
      world().destroy(&old->gameObject());
    }
    for (size_t i = 0; i < points.size(); ++i)
      world().createObject("P" + std::to_string(i), &line->gameObject())->transform().setPosition(points[i]);
    ground()->InitGroundLine(*line);
  }

  /// A thing of `size` (its 3D box) at `pos` in the room, landing in `titles`; started.
  TestGoods* thing(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1},
                   std::vector<_MyTitleEnum> titles = {_MyTitleEnum::shelf, _MyTitleEnum::chair, _MyTitleEnum::rock},
                   Transform* parent = nullptr) {
    GameObject* go = world().createObject(name, parent ? &parent->gameObject() : &roomTf()->gameObject());
    go->transform().setPosition(pos);
    go->addComponent<engine::BoxCollider>()->setSize(size);
    go->addComponent<engine::SpriteRenderer>();
    auto* g = go->addComponent<TestGoods>();
    g->hitTitles = std::move(titles);
    step();
    return g;
  }

  /// A vessel of title `title` whose 2D box of `size` is centred at `pos`; its point children
  /// are at the given world positions (in order).
  template <class V = game::Vessel>
  V* vessel(const std::string& name, _MyTitleEnum title, Vec3 pos, Vec2 size, const std::vector<Vec3>& points = {},
            Transform* parent = nullptr) {
    GameObject* go = world().createObject(name, parent ? &parent->gameObject() : &roomTf()->gameObject());
    go->transform().setPosition(pos);
    go->addComponent<engine::BoxCollider2D>()->setSize(size);
    auto* v = go->addComponent<V>();
    v->Mytitle = title;
    for (size_t i = 0; i < points.size(); ++i)
      world().createObject("Point" + std::to_string(i), go)->transform().setPosition(points[i]);
    return v;
  }

  /// A shelf board from x0 to x1 at height y: two points bound x, one gives the height.
  game::Vessel* shelf(const std::string& name, float x0, float x1, float y, float boxHeight = 0.4f) {
    auto* v = vessel(name, _MyTitleEnum::shelf, {(x0 + x1) / 2, y, 0}, {x1 - x0, boxHeight}, {{x0, y, 0}, {x1, y, 0}});
    v->XPointCount = 2;
    v->YPointCount = 1;
    return v;
  }

  void step(int frames = 1) { RoomTest::step(frames); }
  void stepSeconds(double s) { step(framesFor(s)); }

  /// Steps until `pred` holds; the frames it took (-1 when not within `maxFrames`).
  int framesUntil(const std::function<bool()>& pred, int maxFrames = 600) {
    for (int i = 0; i <= maxFrames; ++i) {
      if (pred()) return i;
      step();
    }
    return -1;
  }

  static float y(const game::Goods* g) { return g->transform().position().y; }
  static float x(const game::Goods* g) { return g->transform().position().x; }
  static float z(const game::Goods* g) { return g->transform().position().z; }
  static Transform* parentOf(const game::Goods* g) { return g->transform().parent(); }
};

}  // namespace droptest
