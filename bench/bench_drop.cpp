// Cost of one release: the drop search of a thing let go over a room with 300 vessels, and
// what it sets off (the thing put into the chosen vessel and placed on its point lines, or
// dropped onto the ground line). Each iteration is one pick-up and release: the thing is
// taken out again (as a down handler does) before the next one.
//
// Layouts of the 300 vessels:
//   Spread   - 30 columns of 10 shelves across the room; the ray down meets 10 of them.
//   Stacked  - all 300 shelves in one column under the release point; the ray meets 300.
//   Inside   - 300 overlapping floor areas that all contain the release point: the
//              vessel is chosen by walking the thing's titles over the inside list.
//   Ground   - 300 shelves beside the release point: nothing under it, it falls to the
//              ground line.
// Figure: "Time" per iteration = the cost of one release; "hits" = vessels the ray met.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/MyGroundLine.hpp"
#include "game/interaction/Vessel.hpp"

namespace {

using namespace engine;
using game::_MyTitleEnum;

class BenchGoods : public game::Goods {};

enum class Layout { Spread, Stacked, Inside, Ground };

struct Room {
  World world;
  GameObject* root = nullptr;
  BenchGoods* thing = nullptr;
  std::vector<game::Vessel*> vessels;
  Vec2 releaseAt{};

  explicit Room(Layout layout) {
    world.setFixedDelta(1.f / 60.f);
    root = world.createObject("Room");
    GameObject* line = world.createObject("GroundLine", root);
    for (int i = 0; i < 5; ++i)
      world.createObject("P" + std::to_string(i), line)->transform().setPosition({-50.f + 25.f * float(i), -3, 0});
    game::MonoSingleton<game::MyGroundLine>::Instances()->InitGroundLine(line->transform());

    for (int i = 0; i < 300; ++i) {
      Vec3 pos;
      Vec2 size{2.f, 0.4f};
      _MyTitleEnum title = _MyTitleEnum::shelf;
      switch (layout) {
        case Layout::Spread: pos = {-45.f + 3.f * float(i / 10), float(i % 10), 0}; break;
        case Layout::Stacked: pos = {0, 0.5f * float(i), 0}; break;
        case Layout::Inside:
          pos = {0.01f * float(i), 0, 0};
          size = {20, 20};
          title = (i % 3 == 0) ? _MyTitleEnum::rock : (i % 3 == 1 ? _MyTitleEnum::dish : _MyTitleEnum::food);
          break;
        case Layout::Ground: pos = {10.f + 3.f * float(i % 10), float(i / 10), 0}; break;
      }
      GameObject* go = world.createObject("Vessel" + std::to_string(i), root);
      go->transform().setPosition(pos);
      go->addComponent<BoxCollider2D>()->setSize(size);
      auto* v = go->addComponent<game::Vessel>();
      v->Mytitle = title;
      v->XPointCount = 2;
      v->YPointCount = 1;
      world.createObject("L", go)->transform().setPosition(pos + Vec3{-size.x / 2, 0, 0});
      world.createObject("R", go)->transform().setPosition(pos + Vec3{size.x / 2, 0, 0});
      vessels.push_back(v);
    }
    switch (layout) {
      case Layout::Spread: releaseAt = {-45.f + 3.f * 15.f + 0.3f, 12}; break;
      case Layout::Stacked: releaseAt = {0.3f, 160}; break;
      case Layout::Inside: releaseAt = {1, 1}; break;
      case Layout::Ground: releaseAt = {0, 5}; break;
    }
    GameObject* go = world.createObject("Cup", root);
    go->transform().setPosition({releaseAt.x, releaseAt.y, 0});
    go->addComponent<BoxCollider>()->setSize({1, 1, 1});
    go->addComponent<SpriteRenderer>();
    thing = go->addComponent<BenchGoods>();
    thing->hitTitles = {_MyTitleEnum::food, _MyTitleEnum::shelf, _MyTitleEnum::chair, _MyTitleEnum::rock};
    world.step(0);
  }

  /// Picks the thing up again: out of its vessel, its moves and its fall notice stopped.
  void pickUp() {
    if (auto* v = thing->transform().parent()->gameObject().getComponent<game::Vessel>()) --v->itemCount;
    thing->MyOnTouchDown.raise();
    thing->KillTweens();
    thing->transform().setParent(&root->transform(), true);
    thing->transform().setPosition({releaseAt.x, releaseAt.y, 0});
  }
};

void runReleases(benchmark::State& state, Layout layout) {
  Room room(layout);
  const size_t hits = room.world.service<PhysicsWorld>().raycast2DAll(room.releaseAt, {0, -1}).size();
  int frame = 0;
  for (auto _ : state) {
    room.thing->HitVessel(room.releaseAt);
    benchmark::DoNotOptimize(room.thing->transform().parent());
    state.PauseTiming();
    room.pickUp();
    // Now and then a frame, so that finished tweens and routines are cleared as in the game.
    if (++frame % 64 == 0) room.world.step(0);
    state.ResumeTiming();
  }
  state.counters["hits"] = double(hits);
}

void BM_Release_Spread300(benchmark::State& s) { runReleases(s, Layout::Spread); }
void BM_Release_Stacked300(benchmark::State& s) { runReleases(s, Layout::Stacked); }
void BM_Release_Inside300(benchmark::State& s) { runReleases(s, Layout::Inside); }
void BM_Release_Ground300(benchmark::State& s) { runReleases(s, Layout::Ground); }

BENCHMARK(BM_Release_Spread300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Release_Stacked300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Release_Inside300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Release_Ground300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
