// What sound costs at start and per touch:
//  - indexing the assets and listing the catalogue's 78 clips (the shared folder plus one
//    language folder) with their names and lengths, as the sound manager does at start; from
//    assets/Sounds* when the sound tool has made them, else from 78 copies of the test clips;
//  - starting and stopping 100 short sounds on the clock backend (every touch plays a click).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"

namespace fs = std::filesystem;

namespace {

constexpr size_t kCatalogue = 78;

// A private scratch folder, removed afterwards.
struct TempDir : engine::test::TempDir {
  TempDir() : engine::test::TempDir("dh-bench-audio") {}
};

/// The assets folder to list, and the two folders of the catalogue in it.
struct Catalogue {
  std::string root;
  std::string shared = "Sounds";
  std::string language = "Sounds_en";
  bool real = false;
};

Catalogue& catalogue() {
  static TempDir temp;
  static Catalogue c = [] {
    Catalogue cat;
    const fs::path assets = DH_ASSETS_DIR;
    if (fs::is_directory(assets / "Sounds") && fs::is_directory(assets / "Sounds_en")) {
      cat.root = assets.string();
      cat.real = true;
      return cat;
    }
    // 78 clips made of the test fixtures, split like the real folders.
    const fs::path fixtures = fs::path(DH_ASSETS_DIR).parent_path() / "tests/engine/audio/fixtures/Sounds";
    const char* files[] = {"beep.wav", "chime.ogg", "tick.wav", "drum.wav"};
    fs::create_directories(fs::path(temp.path()) / "Sounds");
    fs::create_directories(fs::path(temp.path()) / "Sounds_en");
    for (size_t i = 0; i < kCatalogue; ++i) {
      const fs::path src = fixtures / files[i % 4];
      const char* folder = i < 67 ? "Sounds" : "Sounds_en";
      fs::copy_file(src, fs::path(temp.path()) / folder / ("clip" + std::to_string(i) + src.extension().string()),
                    fs::copy_options::overwrite_existing);
    }
    cat.root = temp.path();
    return cat;
  }();
  return c;
}

size_t listCatalogue(const Catalogue& c, double& totalLength) {
  engine::Resources& res = engine::Resources::instance();
  size_t n = 0;
  totalLength = 0;
  for (const std::string& folder : {c.shared, c.language}) {
    for (auto& clip : res.loadAll<engine::AudioClip>(folder)) {
      totalLength += clip->length();
      ++n;
    }
  }
  return n;
}

// Indexing the whole assets folder, then listing the catalogue: the cost at start.
void BM_IndexAndListCatalogue(benchmark::State& state) {
  const Catalogue& c = catalogue();
  engine::Resources& res = engine::Resources::instance();
  res.setRoot(c.root);
  size_t n = 0;
  double length = 0;
  for (auto _ : state) {
    res.rescan();  // also empties the cache
    n = listCatalogue(c, length);
    benchmark::DoNotOptimize(length);
  }
  state.counters["clips"] = static_cast<double>(n);
  state.counters["seconds_of_sound"] = length;
  state.counters["real_assets"] = c.real ? 1 : 0;
  state.counters["clips_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_IndexAndListCatalogue)->Unit(benchmark::kMillisecond);

// Listing alone, with the index already built: reading 78 headers.
void BM_ListCatalogueHeaders(benchmark::State& state) {
  const Catalogue& c = catalogue();
  engine::Resources& res = engine::Resources::instance();
  res.setRoot(c.root);
  size_t n = 0;
  double length = 0;
  for (auto _ : state) {
    res.clearCache();
    n = listCatalogue(c, length);
    benchmark::DoNotOptimize(length);
  }
  state.counters["clips"] = static_cast<double>(n);
  state.counters["us_per_clip"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListCatalogueHeaders)->Unit(benchmark::kMillisecond);

/// 100 sources on one world with the clock backend, each with a clip of the shared folder.
struct Speakers {
  engine::World world;
  std::vector<engine::AudioSource*> sources;
  bool ok = false;

  Speakers(float frameStep, bool loop) {
    engine::Resources::instance().setRoot(catalogue().root);
    engine::Audio::setDefaultConfig({});
    auto clips = engine::Resources::instance().loadAll<engine::AudioClip>(catalogue().shared);
    if (clips.empty()) return;
    world.setFixedDelta(frameStep);
    for (size_t i = 0; i < 100; ++i) {
      auto* s = world.createObject("speaker")->addComponent<engine::AudioSource>();
      s->setPlayOnAwake(false);
      s->setLoop(loop);
      s->setClip(clips[i % clips.size()]);
      sources.push_back(s);
    }
    world.step(0);
    ok = true;
  }
};

// 100 short sounds started and stopped on the clock backend, each on its own source.
void BM_StartStop100Sounds(benchmark::State& state) {
  Speakers sp(1.f / 60, false);
  if (!sp.ok) {
    state.SkipWithError("no clips");
    return;
  }
  for (auto _ : state) {
    for (auto* s : sp.sources) s->play();
    for (auto* s : sp.sources) s->stop();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_StartStop100Sounds)->Unit(benchmark::kMicrosecond);

// One frame with 100 looping voices: the backend's per-frame work (and the frame's own).
void BM_Frame100Voices(benchmark::State& state) {
  Speakers sp(1.f / 600, true);
  if (!sp.ok) {
    state.SkipWithError("no clips");
    return;
  }
  for (auto* s : sp.sources) s->play();
  for (auto _ : state) sp.world.step(0);
  state.counters["voices"] = static_cast<double>(sp.world.service<engine::Audio>().activeVoiceCount());
}
BENCHMARK(BM_Frame100Voices)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::log::setDebugEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
