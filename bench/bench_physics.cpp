// Cost of the collider index when things move every frame: each benchmark iteration is one
// frame in which some colliders move, then a batch of queries runs (camera rays through the
// screen, nearest hit over 2D and 3D colliders; and 2D rays straight down, all hits), as the
// touch frame and the drop search do.
//
// Figures: time per frame ("Time", moves included) and per query ("per_query": the frame's
// time over its 10 queries, so the moves and the shape rebuilds they cause are spread over
// them; BM_MoveOnly gives the cost of the moves alone).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

using namespace engine;

struct Room {
  World world;
  std::vector<Transform*> things;
  PhysicsWorld& physics = world.service<PhysicsWorld>();

  explicit Room(int count) {
    // A wide room: boxes for things that are picked up, flat boxes for shelves and vessels.
    for (int i = 0; i < count; ++i) {
      GameObject* go = world.createObject("thing" + std::to_string(i));
      float x = float((i * 37) % 1000) * 0.1f, y = float((i * 53) % 200) * 0.1f - 10.f;
      go->transform().setPosition({x, y, y});
      if (i % 2 == 0)
        go->addComponent<BoxCollider>()->setSize({0.8f, 0.8f, 20});
      else
        go->addComponent<BoxCollider2D>()->setSize({1.5f, 0.6f});
      things.push_back(&go->transform());
    }
  }
  void move(int moving, int frame) {
    for (int i = 0; i < moving; ++i) {
      Vec3 p = things[size_t(i)]->position();
      p.x += 0.01f * std::sin(float(frame + i));
      p.y += 0.01f * std::cos(float(frame + i));
      things[size_t(i)]->setPosition(p);
    }
  }
};

enum class Queries { Mixed, CameraRays, DownRays };

/// One iteration = one frame: `moving` colliders move, then 10 queries run.
void runFrames(benchmark::State& state, int count, int moving, Queries kind) {
  Room room(count);
  std::vector<RaycastHit2D> hits2D;
  int frame = 0;
  size_t found = 0;
  for (auto _ : state) {
    room.move(moving, frame);
    for (int q = 0; q < 10; ++q) {
      float x = float((frame * 7 + q * 211) % 1000) * 0.1f;
      float y = float((frame * 3 + q * 97) % 200) * 0.1f - 10.f;
      bool camera = kind == Queries::CameraRays || (kind == Queries::Mixed && q % 2 == 0);
      if (camera)
        found += room.physics.raycast(Ray{{x, y, -100}, {0, 0, 1}}) ? 1 : 0;
      else
        found += room.physics.raycast2DAll({x, y}, {0, -1}, hits2D);
    }
    ++frame;
  }
  benchmark::DoNotOptimize(found);
  state.counters["per_query"] =
      benchmark::Counter(double(state.iterations()) * 10, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["colliders"] = count;
  state.counters["moving"] = moving;
}

/// Every collider moves every frame; 5 camera rays and 5 downward 2D rays a frame.
void BM_AllMovingTenQueries(benchmark::State& state) {
  int n = int(state.range(0));
  runFrames(state, n, n, Queries::Mixed);
}
BENCHMARK(BM_AllMovingTenQueries)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// 2,000 colliders (half 3D boxes, half 2D boxes), some moving every frame: 10 camera rays
/// a frame (nearest hit over all 2,000).
void BM_CameraRays2000(benchmark::State& state) { runFrames(state, 2000, int(state.range(0)), Queries::CameraRays); }
BENCHMARK(BM_CameraRays2000)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

/// The same room: 10 downward 2D rays a frame (all hits among the 1,000 2D colliders).
void BM_DownRays2000(benchmark::State& state) { runFrames(state, 2000, int(state.range(0)), Queries::DownRays); }
BENCHMARK(BM_DownRays2000)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

/// Moving alone, no query: what the frame costs before anyone asks.
void BM_MoveOnly(benchmark::State& state) {
  Room room(2000);
  int frame = 0;
  for (auto _ : state) room.move(int(state.range(0)), frame++);
}
BENCHMARK(BM_MoveOnly)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
