// The house at rest: one frame of "Main" with its eleven rooms, the managers and the loading
// overlay gone, game logic only (no display, so nothing is drawn; sound on the clock
// backend). Also the cost of loading "Main" from its scene file.
#include <benchmark/benchmark.h>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/platform/platform.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/PlayerPrefs.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

struct House {
  engine::test::TempDir dir{"dh-bench-main"};
  std::unique_ptr<engine::World> world;
  std::string error;

  House() {
    engine::platform::current().setDataFolderOverride(dir.path() + "/data");
    engine::Audio::setDefaultConfig({});
    game::DontDestory::ResetProcessState();
    world = std::make_unique<engine::World>();
    world->setFixedDelta(1.f / 60);
    engine::addJsonSceneProvider(*world);
    error = world->loadScene("Main");
  }
  ~House() {
    world.reset();
    game::PlayerPrefs::Close();
    engine::platform::current().setDataFolderOverride("");
  }
};

void BM_MainFrameAtRest(benchmark::State& state) {
  House h;
  if (!h.error.empty()) {
    state.SkipWithError(h.error.c_str());
    return;
  }
  // Past the overlay (3 s) and the registry's first announcements.
  for (int i = 0; i < 5 * 60; ++i) h.world->step(0);
  for (auto _ : state) h.world->step(0);
  size_t objects = 0;
  h.world->forEachObject([&](engine::GameObject&) { ++objects; });
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_MainFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_LoadMain(benchmark::State& state) {
  for (auto _ : state) {
    House h;
    if (!h.error.empty()) {
      state.SkipWithError(h.error.c_str());
      return;
    }
    h.world->step(0);
  }
}
BENCHMARK(BM_LoadMain)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  engine::log::setDebugEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
