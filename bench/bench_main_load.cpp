// Loading the house: the "Main" scene with every room, its furniture, toys and all the dolls,
// warm (the art already rasterized once in this process and in the disk cache), game logic
// and scene building only (no display). Saved progress goes to a fresh temporary folder.
//
// Figures: time per load ("Time"), the objects of the loaded house and its dolls.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/render_service.hpp"
#include "game/characters/Character.hpp"
#include "game/frame/PlayerPrefs.hpp"

namespace {

std::string tempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dh-bench-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  return ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

void BM_LoadMainWarm(benchmark::State& state) {
  engine::log::setDebugEnabled(false);
  const std::string folder = tempFolder();
  if (folder.empty()) {
    state.SkipWithError("no temporary folder for the saved progress");
    return;
  }
  engine::platform::current().setDataFolderOverride(folder + "/data");
  engine::Resources::instance().setRoot(DH_ASSETS_DIR);
  auto load = [](engine::World& w) {
    w.service<engine::RenderService>().setAutoDraw(false);
    engine::addJsonSceneProvider(w);
    return w.loadScene("Main");
  };
  {
    engine::World warmUp;
    if (std::string err = load(warmUp); !err.empty()) {
      state.SkipWithError(err.c_str());
      return;
    }
  }
  size_t objects = 0, dolls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<engine::World>();
    state.ResumeTiming();
    std::string err = load(*w);
    state.PauseTiming();
    if (!err.empty()) {
      state.SkipWithError(err.c_str());
      break;
    }
    objects = w->objectCount();
    dolls = 0;
    w->forEachObject([&](engine::GameObject& go) { dolls += go.getComponent<game::Character>() ? 1 : 0; });
    w.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = double(objects);
  state.counters["dolls"] = double(dolls);
  game::PlayerPrefs::Close();
  engine::platform::current().setDataFolderOverride("");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_LoadMainWarm)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
