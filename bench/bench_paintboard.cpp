// The free drawing board's cost per pointer event: one drag event of a finger moving 10
// screen pixels (as a quick child's stroke does between two frames) at the default step of
// 0.5 px paints 21 dabs and sends the texture once. Measured for the board's sizes of brush
// (radius 5, 18, 42 texture pixels) on the shipped board's 1200 x 720 texture. Counters:
// "dabs_per_event" (21), "us_per_dab".
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/paint/Paint.hpp"

namespace {

void BM_DragEvent(benchmark::State& state) {
  engine::World world;
  world.setFixedDelta(1.f / 60);
  world.service<engine::UiSystem>().setScreenOverride(engine::Rect{0, 0, 1920, 1080});
  engine::GameObject* canvas = world.createObject("Canvas");
  canvas->addComponent<engine::Canvas>();
  engine::GameObject* b = world.createObject("Board", canvas);
  engine::requireRectTransform(*b).setSizeDelta({1200, 720});
  b->addComponent<engine::RawImage>();
  auto* paint = b->addComponent<game::Paint>();
  world.step(1.f / 60);
  world.service<engine::UiSystem>().updateCanvases();
  paint->brushSize = static_cast<int>(state.range(0));
  paint->choosedColor = {0.2f, 0.6f, 1, 1};

  engine::UiPointerEvent e;
  e.fingerId = 1;
  e.position = {400, 540};
  paint->onUiPointerDown(e);
  float x = 400;
  const long before = paint->dabCount();
  long events = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    x += 10;
    if (x > 1500) x = 400;  // back along the board without a long jump: a new stroke
    if (x == 400) {
      paint->onUiPointerUp(e);
      e.position = {x, 540};
      paint->onUiPointerDown(e);
    }
    e.position = {x, 540};
    paint->onDrag(e);
    ++events;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double dabs = double(paint->dabCount() - before);
  state.counters["dabs_per_event"] = dabs / double(events);
  state.counters["us_per_dab"] = dabs > 0 ? seconds * 1e6 / dabs : 0;
}
BENCHMARK(BM_DragEvent)->Arg(5)->Arg(18)->Arg(42)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
