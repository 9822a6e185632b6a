// Memory of dressing through the whole house: "Main" is loaded and drawn on the offscreen
// display, and in each of the eight
// themed rooms in turn (switched to as a door does) a doll standing there is dressed in the
// room's first suit on its rack, its old suit falling to the floor. Counters: "peak_MB" the
// process's peak resident memory at the end, "clothes_loaded" the clothes pictures held after
// the last room (the pictures of the rooms left behind are let go at each switch), "rooms"
// the rooms where a doll was dressed.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/display.hpp"
#include "game/characters/Character.hpp"
#include "game/clothes/ClothesDrop.hpp"
#include "game/clothes/SetClothes.hpp"
#include "game/clothes/YijiaClothes.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/frame/PlayerPrefs.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

double peakMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

void BM_DressInEveryRoom(benchmark::State& state) {
  using game::SceneNameType;
  for (auto _ : state) {
    engine::test::TempDir dir{"dh-bench-clothes"};
    engine::platform::current().setDataFolderOverride(dir.path() + "/data");
    engine::Audio::setDefaultConfig({});
    game::DontDestory::ResetProcessState();
    // Drawn on the offscreen display, as the game runs headless: pictures become textures.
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
    int dressed = 0;
    double loaded = 0;
    {
      engine::World world;
      auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
          display->beginFrame();
          world.step(0);
          display->endFrame();
        }
      };
      world.setFixedDelta(1.f / 60);
      engine::addJsonSceneProvider(world);
      if (std::string err = world.loadScene("Main"); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
      }
      frames(5 * 60);
      game::MyGlobal* global = game::MonoSingleton<game::MyGlobal>::Instances();
      for (SceneNameType room : {SceneNameType::Princess_Room, SceneNameType::Sports_Room, SceneNameType::Ins_Room,
                                 SceneNameType::Ocean_Room, SceneNameType::Space_Room, SceneNameType::Royal_Room,
                                 SceneNameType::Ice_Room, SceneNameType::Bopu_Room}) {
        game::MonoSingleton<game::DontDestory>::Instances()->LoadSceneFakeAsync(room, true);
        frames(4 * 60);
        engine::Transform* shown = global->ActiveScene_Tf();
        if (!shown) continue;
        game::Character* doll = shown->gameObject().getComponentInChildren<game::Character>();
        game::YijiaClothes* rack = shown->gameObject().getComponentInChildren<game::YijiaClothes>();
        game::SetClothes* onRack = rack ? rack->getComponent<game::SetClothes>() : nullptr;
        if (!doll || !onRack || !onRack->Wears() || !doll->Clothes()) continue;
        game::clothes::Dress(*doll->Clothes(), onRack->clothesName);
        frames(2 * 60);
        ++dressed;
      }
      loaded = global->LoadedClothes();
    }
    game::PlayerPrefs::Close();
    engine::platform::current().setDataFolderOverride("");
    state.counters["rooms"] = dressed;
    state.counters["clothes_loaded"] = loaded;
    state.counters["peak_MB"] = peakMB();
  }
}
BENCHMARK(BM_DressInEveryRoom)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  engine::log::setDebugEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
