// Time to write and to read back a 64 KiB value in the preferences store (the saved game is
// one JSON text under one key), with the store's real settings: WAL and full sync, in a
// temporary folder on the machine's disk.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"
#include "engine/data/preferences.hpp"

namespace {

// A private scratch folder, removed afterwards.
struct TempDir : engine::test::TempDir {
  TempDir() : engine::test::TempDir("dh-bench-prefs") {}
};

constexpr size_t kValueSize = 64 * 1024;

void BM_PreferencesWrite(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  TempDir dir;
  engine::Preferences prefs;
  if (auto s = prefs.open(dir.path()); !s) {
    state.SkipWithError(s.error().c_str());
    return;
  }
  // Alternate two values so that every write really changes the stored text.
  const std::string values[2] = {std::string(size, 'A'), std::string(size, 'B')};
  size_t i = 0;
  for (auto _ : state) {
    auto s = prefs.setString("data", values[i++ & 1]);
    if (!s) {
      state.SkipWithError(s.error().c_str());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_PreferencesWrite)->Arg(kValueSize)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_PreferencesRead(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  TempDir dir;
  engine::Preferences prefs;
  if (auto s = prefs.open(dir.path()); !s) {
    state.SkipWithError(s.error().c_str());
    return;
  }
  if (auto s = prefs.setString("data", std::string(size, 'A')); !s) {
    state.SkipWithError(s.error().c_str());
    return;
  }
  for (auto _ : state) {
    std::string v = prefs.getString("data");
    if (v.size() != size) {
      state.SkipWithError("read back a value of the wrong size");
      break;
    }
    benchmark::DoNotOptimize(v.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_PreferencesRead)->Arg(kValueSize)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
