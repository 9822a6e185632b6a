// Cost of one frame of the tween runner with many tweens running at once: the game moves
// almost everything with tweens, and a busy room may have hundreds going. The figure that
// matters is the time per frame (one world step with nothing but tweens in it), reported
// also per tween.
//
//   BM_MoveTweens/N     N objects, each with an endless yoyo local move (out-quad)
//   BM_WorldMoveTweens/N the same with world-position moves of children of a moved parent
//   BM_MixedTweens/N    a mix: local moves, single-axis moves, rotations, scales, value
//                       tweens through a getter and setter, and sequences of two moves
//   BM_PathTweens/N/c   N objects on endless yoyo paths of four waypoints, turned to face
//                       the way they go; c = 0 straight legs, c = 1 Catmull-Rom curves

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/motion/tween.hpp"
#include "engine/motion/tween_runner.hpp"

namespace {

using namespace engine;

/// Adds the tween count and the time per tween (in seconds, printed with an SI prefix).
void report(benchmark::State& state, int tweens) {
  state.counters["tweens"] = tweens;
  state.counters["per_tween"] =
      benchmark::Counter(tweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MoveTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World w;
  w.setFixedDelta(1.f / 60);
  for (int i = 0; i < n; ++i) {
    GameObject* go = w.createObject("thing");
    go->transform().setLocalPosition({float(i % 100), float(i / 100), 0});
    tween::moveLocal(go->transform(), Vec3{float(i % 100) + 3, float(i / 100) + 1, 0}, 0.5f + (i % 7) * 0.1f)
        .setLoops(-1, LoopType::Yoyo);
  }
  w.step(0);
  for (auto _ : state) w.step(0);
  if (w.service<TweenRunner>().activeCount() != size_t(n)) state.SkipWithError("tweens died");
  report(state, n);
}
BENCHMARK(BM_MoveTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WorldMoveTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World w;
  w.setFixedDelta(1.f / 60);
  GameObject* room = w.createObject("room");
  room->transform().setLocalPosition({5, 1, 0});
  for (int i = 0; i < n; ++i) {
    GameObject* go = w.createObject("thing", room);
    tween::move(go->transform(), Vec3{float(i % 100), float(i / 100), 0}, 0.5f + (i % 7) * 0.1f)
        .setLoops(-1, LoopType::Yoyo);
  }
  w.step(0);
  for (auto _ : state) w.step(0);
  report(state, n);
}
BENCHMARK(BM_WorldMoveTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MixedTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World w;
  w.setFixedDelta(1.f / 60);
  auto values = std::make_unique<std::vector<float>>(size_t(n), 0.f);
  int made = 0;
  for (int i = 0; made < n; ++i) {
    GameObject* go = w.createObject("thing");
    Transform& t = go->transform();
    const float d = 0.4f + (i % 5) * 0.15f;
    switch (i % 6) {
      case 0: tween::moveLocal(t, Vec3{3, 1, 0}, d).setLoops(-1, LoopType::Yoyo); break;
      case 1: tween::moveLocalX(t, 2, d).setEase(Ease::OutBounce).setLoops(-1); break;
      case 2: tween::rotateLocal(t, Vec3{0, 0, 40}, d).setEase(Ease::InOutQuad).setLoops(-1, LoopType::Yoyo); break;
      case 3: tween::pulse(t, 0.9f, d); break;
      case 4: {
        float* v = &(*values)[size_t(made)];
        tween::to<float>(go, [v] { return *v; }, [v](float x) { *v = x; }, 1.f, d).setLoops(-1, LoopType::Yoyo);
        break;
      }
      default:
        // A sequence counts as the two tweens it runs.
        tween::sequence(w)
            .append(tween::moveLocalY(t, 1, d))
            .append(tween::moveLocalY(t, 0, d).setEase(Ease::InOutQuad))
            .setLoops(-1);
        ++made;
        break;
    }
    ++made;
  }
  w.step(0);
  for (auto _ : state) w.step(0);
  report(state, n);
}
BENCHMARK(BM_MixedTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PathTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PathOptions o;
  o.type = state.range(1) ? PathType::CatmullRom : PathType::Linear;
  o.orientToPath = true;
  World w;
  w.setFixedDelta(1.f / 60);
  for (int i = 0; i < n; ++i) {
    GameObject* go = w.createObject("rider");
    const float x = float(i % 100), y = float(i / 100);
    go->transform().setLocalPosition({x, y, 0});
    tween::pathLocal(go->transform(), {{x + 2, y + 1, 0}, {x + 3, y - 1, 0}, {x + 5, y, 0}, {x + 6, y + 2, 0}},
                     1.f + (i % 5) * 0.2f, o)
        .setLoops(-1, LoopType::Yoyo);
  }
  w.step(0);
  for (auto _ : state) w.step(0);
  if (w.service<TweenRunner>().activeCount() != size_t(n)) state.SkipWithError("tweens died");
  report(state, n);
}
BENCHMARK(BM_PathTweens)->Args({1000, 0})->Args({1000, 1})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
