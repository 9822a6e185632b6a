// The furnished room the finger benchmarks share: a camera, the registry with one room
// shown, a ground line, shelves in four rows with two things on each, flat decorations that
// rays meet on their way down, and a trash can with its lid. Game logic only: nothing is
// drawn. Each benchmark adds its own carriers (characters, dolls) and carried toys.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/fixtures/Toys.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/frame/PlayerPrefs.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/interaction/Trash.hpp"
#include "game/interaction/Vessel.hpp"
#include "tests/support/temp_dir.hpp"

namespace benchroom {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

struct FurnishedRoomBase {
  // A save of the room's own, never the machine's: what a save holds changes what entering
  // the room does (the rating card on a save's second room visit lies over every finger that
  // does not ignore cards), so a shared save made one run in a few fail its own check.
  engine::test::TempDir saveDir{"dh-bench-room"};
  struct SaveInFolder {
    explicit SaveInFolder(const std::string& folder) { engine::platform::current().setDataFolderOverride(folder); }
    ~SaveInFolder() {  // after the world, which saves as it goes
      game::PlayerPrefs::Close();
      engine::platform::current().setDataFolderOverride("");
    }
  } saveInFolder{saveDir.path() + "/data"};
  engine::World world;
  engine::Camera* cam = nullptr;
  GameObject* room = nullptr;
  std::vector<game::Toys*> held;
  int colliders = 0;

  engine::Input& input() { return world.service<engine::Input>(); }

  Vec2 screenOf(Vec3 p) const {
    Vec3 s = cam->worldToScreenPoint(p);
    return {s.x, s.y};
  }

  engine::BoxCollider* box(GameObject* go, Vec3 size) {
    auto* b = go->addComponent<engine::BoxCollider>();
    b->setSize(size);
    ++colliders;
    return b;
  }

  game::Vessel* shelf(Vec3 at, Vec2 size) {
    GameObject* go = world.createObject("shelf", room);
    go->setActive(false);
    go->transform().setPosition(at);
    go->addComponent<engine::BoxCollider2D>()->setSize(size);
    ++colliders;
    auto* v = go->addComponent<game::Vessel>();
    v->Mytitle = game::_MyTitleEnum::shelf;
    v->XPointCount = 2;
    v->YPointCount = 2;
    world.createObject("P0", go)->transform().setLocalPosition({-size.x / 2, size.y / 2, 0});
    world.createObject("P1", go)->transform().setLocalPosition({size.x / 2, size.y / 2 + 0.1f, 0});
    go->setActive(true);
    return v;
  }

  game::Toys* toy(const std::string& name, Vec3 at, GameObject* parent) {
    GameObject* go = world.createObject(name, parent);
    go->setActive(false);
    go->transform().setPosition(at);
    go->addComponent<engine::SpriteRenderer>();
    box(go, {0.5f, 0.5f, 20});
    auto* t = go->addComponent<game::Toys>();
    t->EditorDefaults();
    t->DragRotateZ = 15;
    go->setActive(true);
    return t;
  }

  /// Builds the room with `copies` copies of its furniture (shelves with their things and
  /// the decorations), laid side by side beyond the view.
  explicit FurnishedRoomBase(int copies = 1) {
    world.setFixedDelta(1.f / 60);
    engine::platform::current().setScreenSize(1920, 1080);
    input().setScreenSize({1920, 1080});
    world.service<engine::RenderService>().setAutoDraw(false);

    GameObject* camObj = world.createObject("Main Camera");
    camObj->transform().setPosition({0, 0, -10});
    cam = camObj->addComponent<engine::Camera>();
    cam->isMain = true;
    cam->orthographicSize = 5;
    input().setRayProvider([this](Vec2 screen) -> std::optional<engine::Ray> { return cam->screenPointToRay(screen); });

    // A house played a while: its rating card is behind it, so nothing covers the room.
    game::MonoSingleton<game::SaveReadInfo>::Instances()->DataInfo().GetInRoom = kRatingOffered;

    // The registry with one room shown.
    GameObject* globalObj = world.createObject("MyGlobal");
    globalObj->setActive(false);
    auto* global = globalObj->addComponent<game::MyGlobal>();
    global->ActiveScene_Enum = game::SceneNameType::Princess_Room;
    room = world.createObject("Princess_Room");
    world.createObject("Left", room)->transform().setPosition({-20, 0, 0});
    world.createObject("Right", room)->transform().setPosition({20, -4.5f, 0});
    GameObject* line = world.createObject("GroundLine", room);
    for (int i = 0; i <= 8; ++i)
      world.createObject("G", line)->transform().setPosition({-20.f + 5.f * float(i), -3.f + 0.2f * float(i % 2), 0});
    global->sceneObj.emplace_back(room);
    globalObj->setActive(true);

    // Shelves in four rows across the view and beyond, each with two things on it.
    int n = 0;
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 12 * copies; ++col) {
        const float x = -17.f + 3.f * float(col % 12) + 40.f * float(col / 12), y = -2.f + 1.5f * float(row);
        game::Vessel* s = shelf({x, y, 0}, {2.4f, 0.2f});
        for (int k = 0; k < 2; ++k) toy("rest" + std::to_string(n++), {x - 0.6f + 1.2f * float(k), y + 0.35f, y}, &s->gameObject());
        s->itemCount = 2;
      }
    }
    // Flat decorations (rugs, frames) that rays meet on their way down.
    for (int i = 0; i < 120 * copies; ++i) {
      GameObject* d = world.createObject("deco", room);
      d->transform().setPosition({-19.f + 0.33f * float(i % 120) + 40.f * float(i / 120), -2.6f + 0.05f * float(i % 7), 0});
      d->addComponent<engine::BoxCollider2D>()->setSize({0.3f, 0.3f});
      ++colliders;
    }
    // A trash can with its lid.
    GameObject* can = world.createObject("trash", room);
    can->setActive(false);
    can->transform().setPosition({7.5f, -2.5f, 0});
    can->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
    ++colliders;
    can->addComponent<game::Trash>();
    world.createObject("Mouth", can)->transform().setLocalPosition({0, 0.3f, 0});
    world.createObject("Gaizi", can);
    can->setActive(true);
  }

  /// The room-visit count past the one that offers the rating card.
  static constexpr int kRatingOffered = 3;

  static Vec3 fingerStart(int f) { return {-7.f + 1.5f * float(f), 3.8f, -3}; }

  /// Where finger f is in frame `frame`: sweeping 3 units to and fro over the shelves and
  /// up and down across two rows, through the hands and over the trash can.
  static Vec3 fingerAt(int f, int frame) {
    const float t = float(frame) / 60.f;
    Vec3 s = fingerStart(f);
    return {s.x + 1.5f * std::sin(t * 2.f + float(f)), -1.5f + 2.5f * std::cos(t * 1.3f + float(f) * 0.7f), 0};
  }

  int heldToys() const {
    int n = 0;
    for (const game::Toys* t : held) n += t->touchOn ? 1 : 0;
    return n;
  }
};

}  // namespace benchroom
