// One frame of a furnished room with ten fingers each carrying a toy: game logic only (no
// display, so nothing is drawn). The room holds shelves with point lines, things resting on
// them, a trash can, flat 2D decorations and two characters with hands, heads and mouths;
// every finger sweeps its toy to and fro across the shelves, so every frame each toy asks the
// dispatcher for a hand under it and, over none, for a trash can under it.
//
// Figures: time per frame ("Time"), the colliders in the room and the toys held.
//
// BM_FingersAndThings/f/k runs the same room with f fingers (1, 2, 5, 10) and k copies of its
// furniture (shelves with their things and the decorations, copied side by side beyond the
// view): how a frame's logic grows with fingers and with things in the room.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/CantEatTitle.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/CharacterHand.hpp"
#include "game/fixtures/Toys.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/MyGroundLine.hpp"
#include "game/interaction/MyTitle.hpp"
#include "game/interaction/TouchFrame.hpp"
#include "game/interaction/Trash.hpp"
#include "game/interaction/Vessel.hpp"

#include "furnished_room.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kFingers = 10;

struct FurnishedRoom : benchroom::FurnishedRoomBase {
  void character(const std::string& name, Vec3 at) {
    GameObject* c = world.createObject(name, room);
    c->setActive(false);
    c->transform().setPosition(at);
    box(c, {1.2f, 3, 1});
    c->addComponent<engine::SortingGroup>();
    c->addComponent<game::Character>();
    for (auto [armName, x] : {std::pair{"LArm", -0.8f}, std::pair{"RArm", 0.8f}}) {
      GameObject* arm = world.createObject(armName, c);
      arm->transform().setLocalPosition({x, 0.3f, 0});
      box(arm, {0.6f, 0.6f, 1});
      auto* t = arm->addComponent<game::MyTitle>();
      t->Mytitle = game::_MyTitleEnum::characters_hand;
      t->maxCount = 1;
      arm->addComponent<game::CharacterHand>();
    }
    GameObject* head = world.createObject("Head", c);
    head->transform().setLocalPosition({0, 1.2f, 0});
    box(head, {1, 1, 1});
    head->addComponent<game::MyTitle>()->Mytitle = game::_MyTitleEnum::characters_Tou;
    GameObject* mouth = world.createObject("Mouth", c);
    mouth->transform().setLocalPosition({0, 0.9f, 0});
    box(mouth, {0.3f, 0.2f, 1});
    mouth->addComponent<game::MyTitle>()->Mytitle = game::_MyTitleEnum::character_Mouth;
    mouth->addComponent<game::CantEatTitle>();
    c->setActive(true);
  }

  explicit FurnishedRoom(int fingers = kFingers, int copies = 1) : FurnishedRoomBase(copies) {
    character("ren", {-4, -1.5f, -1.5f});
    character("mao", {5, -1.5f, -1.5f});

    // Ten toys on the floor, one under each finger.
    for (int f = 0; f < fingers; ++f) held.push_back(toy("held" + std::to_string(f), fingerStart(f), room));
    world.step(0);
    world.step(0);
    for (int f = 0; f < fingers; ++f) input().press(f + 1, screenOf(fingerStart(f)));
    world.step(0);
  }

  int heldCount() const { return heldToys(); }
};

void BM_TenFingersDragToys(benchmark::State& state) {
  engine::log::setDebugEnabled(false);
  FurnishedRoom r;
  if (r.heldCount() != kFingers) {
    state.SkipWithError("not every finger holds its toy");
    return;
  }
  int frame = 0;
  int64_t overHand = 0;
  for (auto _ : state) {
    ++frame;
    for (int f = 0; f < kFingers; ++f) r.input().move(f + 1, r.screenOf(FurnishedRoom::fingerAt(f, frame)));
    r.world.step(0);
    for (const game::Toys* t : r.held) overHand += t->hand_Tf ? 1 : 0;
  }
  state.counters["colliders"] = double(r.colliders);
  // Share of toy-frames spent over a hand: the sweep does reach the characters.
  state.counters["over_hand"] = double(overHand) / double(frame * kFingers);
  state.counters["held"] = double(r.heldCount());
  state.counters["objects"] = double(r.world.objectCount());
}
BENCHMARK(BM_TenFingersDragToys)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FingersAndThings(benchmark::State& state) {
  engine::log::setDebugEnabled(false);
  const int fingers = int(state.range(0)), copies = int(state.range(1));
  FurnishedRoom r(fingers, copies);
  if (r.heldCount() != fingers) {
    state.SkipWithError("not every finger holds its toy");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int f = 0; f < fingers; ++f) r.input().move(f + 1, r.screenOf(FurnishedRoom::fingerAt(f, frame)));
    r.world.step(0);
  }
  state.counters["colliders"] = double(r.colliders);
  state.counters["held"] = double(r.heldCount());
}
BENCHMARK(BM_FingersAndThings)
    ->Args({1, 1})->Args({2, 1})->Args({5, 1})->Args({10, 1})
    ->Args({10, 2})->Args({10, 4})->Args({10, 8})
    ->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
