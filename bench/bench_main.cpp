// "Main", the whole house (its eleven rooms, the managers and the loading overlay), as the
// game runs it. What each figure holds:
//
//   BM_LoadMainColdDisk/w   loading "Main" as on a first-ever start: the process-wide
//                           resource cache emptied and an empty picture cache on disk, so
//                           every picture is rasterized from its SVG. Time: the load and the
//                           first frame drawn on the offscreen GL display, up to a 1 x 1
//                           read-back (the Apartment on screen). w = 0: every picture is
//                           rasterized on the loading thread; w = 1: on worker threads, one
//                           fewer than the cores, the shown room's first (its pictures are
//                           waited for when drawn). "rasterized" is how many were done by
//                           the end of that frame; the rest go on in the background.
//   BM_LoadMainWarmDisk     the same on a later start: the disk cache filled by an earlier
//                           run, the in-memory caches emptied.
//   BM_MainLogicAtRest      one frame of game logic of the house at rest: no display (so
//                           nothing is drawn), nobody touching, nothing moved by us. The cost
//                           of the frame hooks, routines and tweens the house runs by itself.
//   BM_MainFrameBusiestRoom one whole frame of the room with the most renderers, on the
//                           offscreen GL display, with every movable thing in it wobbling
//                           (as under a child's fingers). Counters split it: "logic_ms" the
//                           world step without drawing, "draw_ms" our draw side (culling,
//                           sorting, building and submitting the draw calls), "raster_ms"
//                           the machine's rasterizer finishing the frame (a 1 x 1 read-back).
//
// The loads use manual timing: building and tearing down the temporary folders is not theirs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/svg.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/frame/PlayerPrefs.hpp"
#include "game/interaction/Goods.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct House {
  std::unique_ptr<engine::World> world;
  std::string error;
  double loadSeconds = 0;

  /// Loads "Main" with its data (and so its picture cache) in `dataFolder`; with a display,
  /// the first frame is drawn on it and waited for.
  explicit House(const std::string& dataFolder, engine::Display* display = nullptr) {
    engine::platform::current().setDataFolderOverride(dataFolder);
    engine::Audio::setDefaultConfig({});
    game::DontDestory::ResetProcessState();
    auto t0 = Clock::now();
    world = std::make_unique<engine::World>();
    world->setFixedDelta(1.f / 60);
    engine::addJsonSceneProvider(*world);
    error = world->loadScene("Main");
    if (error.empty() && display) {
      display->beginFrame();
      world->step(0);
      benchmark::DoNotOptimize(display->readPixel(0, 0));
      display->endFrame();
    } else if (error.empty()) {
      world->step(0);
    }
    loadSeconds = secondsSince(t0);
  }
  ~House() {
    engine::finishSvgBackground();  // pictures still on their way to the data folder
    world.reset();
    game::PlayerPrefs::Close();
    engine::platform::current().setDataFolderOverride("");
  }
};

std::unique_ptr<engine::Display> openBenchDisplay() {
  engine::DisplayOptions o;
  o.headless = true;
  o.width = 1920;
  o.height = 1080;
  o.renderer = engine::RendererChoice::OpenGL;
  return engine::Display::create(o);
}

void BM_LoadMainColdDisk(benchmark::State& state) {
  auto display = openBenchDisplay();
  if (!display) {
    state.SkipWithError("no display");
    return;
  }
  engine::setSvgWorkers(state.range(0) ? -1 : 0);
  double total = 0;
  int rasterized = 0, neededEarly = 0;
  for (auto _ : state) {
    engine::test::TempDir dir{"dh-bench-main"};
    engine::Resources::instance().clearCache();
    engine::svgStats() = {};
    House h(dir.path() + "/data", display.get());
    rasterized = engine::svgStats().rasterized;
    neededEarly = engine::svgStats().neededEarly;
    engine::finishSvgBackground();  // untimed: not into the next start's time
    if (!h.error.empty()) {
      state.SkipWithError(h.error.c_str());
      return;
    }
    state.SetIterationTime(h.loadSeconds);
    total += h.loadSeconds;
  }
  state.counters["rasterized"] = rasterized;
  state.counters["needed_early"] = neededEarly;  // pictures the first frame waited for
  state.counters["workers"] = engine::svgWorkers();
  engine::setSvgWorkers(0);
  state.counters["cold_ms"] = total / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_LoadMainColdDisk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_LoadMainWarmDisk(benchmark::State& state) {
  auto display = openBenchDisplay();
  if (!display) {
    state.SkipWithError("no display");
    return;
  }
  engine::test::TempDir dir{"dh-bench-main"};
  engine::Resources::instance().clearCache();
  {
    House fill(dir.path() + "/data");  // a first start fills the disk cache
    engine::finishSvgBackground();
  }
  for (auto _ : state) {
    engine::Resources::instance().clearCache();
    engine::svgStats() = {};
    House h(dir.path() + "/data", display.get());
    if (!h.error.empty()) {
      state.SkipWithError(h.error.c_str());
      return;
    }
    state.SetIterationTime(h.loadSeconds);
    state.counters["rasterized"] = int(engine::svgStats().rasterized);  // 0: all from the disk
    state.counters["cache_hits"] = int(engine::svgStats().cacheHits);
  }
}
BENCHMARK(BM_LoadMainWarmDisk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_MainLogicAtRest(benchmark::State& state) {
  engine::test::TempDir dir{"dh-bench-main"};
  House h(dir.path() + "/data");
  if (!h.error.empty()) {
    state.SkipWithError(h.error.c_str());
    return;
  }
  // Past the overlay (3 s) and the registry's first announcements.
  for (int i = 0; i < 5 * 60; ++i) h.world->step(0);
  for (auto _ : state) h.world->step(0);
  state.counters["objects"] = static_cast<double>(h.world->objectCount());
}
BENCHMARK(BM_MainLogicAtRest)->Unit(benchmark::kMicrosecond);

void BM_MainFrameBusiestRoom(benchmark::State& state) {
  engine::test::TempDir dir{"dh-bench-main"};
  engine::DisplayOptions o;
  o.headless = true;
  o.width = 1920;
  o.height = 1080;
  o.renderer = engine::RendererChoice::OpenGL;
  auto display = engine::Display::create(o);
  if (!display) {
    state.SkipWithError("no display");
    return;
  }
  House h(dir.path() + "/data");
  if (!h.error.empty()) {
    state.SkipWithError(h.error.c_str());
    return;
  }
  engine::World& w = *h.world;
  auto frame = [&] {
    display->beginFrame();
    w.step(0);
    display->endFrame();
  };
  for (int i = 0; i < 4 * 60; ++i) frame();  // past the overlay

  // The room with the most renderers.
  auto* global = game::MonoSingleton<game::MyGlobal>::Instances();
  using game::SceneNameType;
  SceneNameType busiest = SceneNameType::Apartment;
  engine::GameObject* room = nullptr;
  size_t most = 0;
  for (SceneNameType t : {SceneNameType::Princess_Room, SceneNameType::Sports_Room, SceneNameType::Ins_Room,
                          SceneNameType::Ocean_Room, SceneNameType::Space_Room, SceneNameType::Royal_Room,
                          SceneNameType::Ice_Room, SceneNameType::Bopu_Room}) {
    for (const auto& hdl : global->sceneObj) {
      engine::GameObject* go = hdl.get();
      if (!go || go->name() != engine::enumName(t)) continue;
      size_t n = go->getComponentsInChildren<engine::Renderer>(true).size();
      if (n > most) {
        most = n;
        busiest = t;
        room = go;
      }
    }
  }
  if (!room) {
    state.SkipWithError("no themed room found");
    return;
  }
  game::MonoSingleton<game::DontDestory>::Instances()->LoadSceneFakeAsync(busiest, true);
  for (int i = 0; i < 4 * 60; ++i) frame();  // the switch and its fades
  if (global->ActiveScene_Enum != busiest) {
    state.SkipWithError("the switch into the busiest room did not finish");
    return;
  }

  std::vector<engine::Transform*> movable;
  std::vector<engine::Vec3> home;
  for (game::Goods* g : room->getComponentsInChildren<game::Goods>()) {
    movable.push_back(&g->transform());
    home.push_back(g->transform().position());
  }
  auto& render = w.service<engine::RenderService>();
  render.setAutoDraw(false);
  double logic = 0, draw = 0, raster = 0;
  int64_t frames = 0;
  size_t drawn = 0, calls = 0;
  for (auto _ : state) {
    const float t = float(frames) / 60.f;
    for (size_t i = 0; i < movable.size(); ++i)
      movable[i]->setPosition(home[i] + engine::Vec3{0.05f * std::sin(t * 7 + float(i)), 0.05f * std::cos(t * 5 + float(i)), 0});
    auto t0 = Clock::now();
    display->beginFrame();
    w.step(0);
    auto t1 = Clock::now();
    render.drawFrame();
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(display->readPixel(0, 0));
    auto t3 = Clock::now();
    drawn = display->stats().renderersDrawn;
    calls = display->stats().drawCalls;
    display->endFrame();
    double l = std::chrono::duration<double>(t1 - t0).count(), d = std::chrono::duration<double>(t2 - t1).count(),
           r = std::chrono::duration<double>(t3 - t2).count();
    logic += l;
    draw += d;
    raster += r;
    state.SetIterationTime(l + d + r);
    ++frames;
  }
  render.setAutoDraw(true);
  const double n = frames ? double(frames) : 1;
  state.counters["logic_ms"] = logic / n * 1e3;
  state.counters["draw_ms"] = draw / n * 1e3;
  state.counters["raster_ms"] = raster / n * 1e3;
  state.counters["renderers"] = double(drawn);
  state.counters["draw_calls"] = double(calls);
  state.counters["moving"] = double(movable.size());
  state.SetLabel(engine::enumName(busiest));
}
BENCHMARK(BM_MainFrameBusiestRoom)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
  engine::log::setDebugEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
