// What the readers cost on the inputs that used to hurt: the deepest nesting each one
// accepts, one level too many (refused), a million levels (refused before any of it is
// built), and sizes that used to be quadratic (a long bone list, a big picture map, a big
// scene). Every figure should grow with the input's length, never with its square.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/armature_data.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/script.hpp"
#include "game/frame/MyDataInfo.hpp"
#include "tests/support/hostile_json.hpp"

namespace {

using engine::kMaxJsonDepth;

// Writes JSON whose brackets nest 2 + 2 × levels deep: two for the outer object and its list, then
// an object and a "children" list per level. The openings are written first and the matching "]}"
// pairs after, so no recursion is needed even here. Callers derive their depth limits from this
// formula.
std::string nestedChildren(int levels) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s + "]}";
}

// Width without depth: the objects are siblings, so only the count grows. The std::string around
// the comma choice is needed because two C string pointers cannot be added.
std::string flatScene(int count) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < count; ++i) s += std::string(i ? "," : "") + R"({"name": "n", "transform": {"position": [1, 2, 3]}})";
  return s + "]}";
}

// Nests 3 + 2 × levels deep; the extra one over nestedChildren is the "wait" object at the core,
// which gives the innermost list a step.
std::string nestedParallel(int levels) {
  std::string s = R"({"steps": [)";
  for (int i = 0; i < levels; ++i) s += R"({"type": "parallel", "steps": [)";
  s += R"({"type": "wait", "frames": 1})";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s + "]}";
}

// With `chain`, bone i names bone i - 1 as its parent and bone 0 stays the root: b0, b1 under b0,
// b2 under b1. The JSON itself stays flat either way, so a long chain tests the depth of the
// parent links, not of the brackets.
std::string bones(int count, bool chain) {
  std::string s = R"({"format": "dollhouse-armature", "version": 1, "bones": [)";
  for (int i = 0; i < count; ++i) {
    s += std::string(i ? "," : "") + R"({"name": "b)" + std::to_string(i) + "\"";
    if (chain && i) s += R"(, "parent": "b)" + std::to_string(i - 1) + "\"";
    s += "}";
  }
  return s + "]}";
}

// Scene levels: the deepest accepted, one too many, and the stack-breaking million.
enum Kind { Deepest = 0, OneTooMany = 1, Million = 2 };

std::string sceneText(int kind) {
  // Solves 2 + 2 × levels <= limit. If the limit were 64, this gives 31 levels and a depth of
  // exactly 64; one more level gives 66.
  const int deepest = (kMaxJsonDepth - 2) / 2;
  if (kind == Million) return R"({"objects": )" + engine::test::nestedArrays(1'000'000) + "}";
  return nestedChildren(kind == Deepest ? deepest : deepest + 1);
}

void BM_SceneNesting(benchmark::State& state) {
  const std::string text = sceneText(static_cast<int>(state.range(0)));
  bool ok = false;
  for (auto _ : state) {
    // A fresh world per pass, so its construction and destruction are part of the time. The text
    // is built before the loop and is not.
    engine::World w;
    w.addSceneProvider([&](const std::string&) { return engine::makeJsonSceneBuilder("B.json", text); });
    // loadScene returns an error text, empty on success. The outcome only reaches the label, so a
    // changed limit shows up there and does not stop the run.
    ok = w.loadScene("B").empty();
  }
  state.SetLabel(ok ? "accepted" : "refused");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SceneNesting)->Arg(Deepest)->Arg(OneTooMany)->Arg(Million)->Unit(benchmark::kMillisecond);

void BM_SceneObjects(benchmark::State& state) {
  const std::string text = flatScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Held by pointer so that it can be destroyed while the timer is paused; a local world would
    // end inside the timed part.
    auto w = std::make_unique<engine::World>();
    w->addSceneProvider([&](const std::string&) { return engine::makeJsonSceneBuilder("B.json", text); });
    benchmark::DoNotOptimize(w->loadScene("B"));
    state.PauseTiming();  // the load is measured, not the world's end
    w.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
// Range fills in powers of the multiplier between its ends: 1000, 1024, 4096 and 16000 objects.
// Complexity() fits a growth curve over these, using the N set in the function.
BENCHMARK(BM_SceneObjects)->RangeMultiplier(4)->Range(1000, 16000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_TemplateNesting(benchmark::State& state) {
  // A template holds one node: each level is its object and its "children" list.
  const int kind = static_cast<int>(state.range(0));
  std::string text = engine::test::nestedArrays(1'000'000);
  if (kind != Million) {
    // Without the scene's two outer brackets the depth is 2 × levels, so half the limit is the
    // deepest: 32 levels for a limit of 64.
    const std::string scene = nestedChildren(kMaxJsonDepth / 2 + (kind == Deepest ? 0 : 1));
    const size_t head = std::string(R"({"objects": [)").size();
    // Cuts the single node out of the scene text by dropping the `{"objects": [` head and the two
    // closing characters "]}". This relies on nestedChildren's exact spelling, spaces included, so
    // change both together.
    text = scene.substr(head, scene.size() - head - 2);
  }
  bool ok = false;
  for (auto _ : state) {
    engine::World w;
    std::string err;
    ok = w.service<engine::TemplateLibrary>().loadFromText("b", "b.template.json", text, &err) != nullptr;
  }
  state.SetLabel(ok ? "accepted" : "refused");
}
BENCHMARK(BM_TemplateNesting)->Arg(Deepest)->Arg(OneTooMany)->Arg(Million)->Unit(benchmark::kMillisecond);

void BM_ScriptNesting(benchmark::State& state) {
  // Solves 3 + 2 × levels <= limit, rounding down. For a limit of 64 that is 30 levels, depth 63;
  // 31 levels reach 65.
  const int deepest = (kMaxJsonDepth - 3) / 2;
  const int kind = static_cast<int>(state.range(0));
  const std::string text = kind == Million ? R"({"steps": )" + engine::test::nestedArrays(1'000'000) + "}"
                                           : nestedParallel(kind == Deepest ? deepest : deepest + 1);
  bool ok = false;
  for (auto _ : state) {
    std::string err;
    ok = engine::InputScript::parse(text, "b.json", err).has_value();
  }
  state.SetLabel(ok ? "accepted" : "refused");
}
BENCHMARK(BM_ScriptNesting)->Arg(Deepest)->Arg(OneTooMany)->Arg(Million)->Unit(benchmark::kMicrosecond);

void BM_ArmatureChain(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  // The JSON depth limit is applied here to the number of bones in one parent chain, so no halving
  // is needed.
  const std::string text = kind == Million ? bones(100'000, true) : bones(kind == Deepest ? kMaxJsonDepth : kMaxJsonDepth + 1, true);
  bool ok = false;
  for (auto _ : state) {
    // Refusal arrives as an exception here, unlike in the other readers, so the refused figures
    // include the throw and the catch. Only LoadError counts as a refusal; another exception would
    // leave the benchmark.
    try {
      ok = engine::parseArmature(text, "b.anim.json") != nullptr;
    } catch (const engine::LoadError&) {
      ok = false;
    }
  }
  state.SetLabel(ok ? "accepted" : "refused");
}
// "Million" here is the chain of 100,000 bones that used to take 13 s.
BENCHMARK(BM_ArmatureChain)->Arg(Deepest)->Arg(OneTooMany)->Arg(Million)->Unit(benchmark::kMicrosecond);

void BM_ArmatureManyBones(benchmark::State& state) {
  // No parents, so this measures the length of the list alone and the chain limit does not come
  // into play.
  const std::string text = bones(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(engine::parseArmature(text, "b.anim.json"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ArmatureManyBones)->RangeMultiplier(4)->Range(1000, 64000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_SavedDocumentNesting(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  // The enclosing object takes one level itself, so the value inside may use one less than the
  // limit; a value at the full limit is one too many.
  const int depth = kind == Million ? 1'000'000 : (kind == Deepest ? kMaxJsonDepth - 1 : kMaxJsonDepth);
  // The sibling after the deep value is what made the old reader copy it.
  const std::string text = R"({"finishenArea": )" + engine::test::nestedObjectsWithSibling(depth) + R"(, "GetInRoom": 1})";
  bool read = false;
  for (auto _ : state) read = game::MyDataInfo::FromJson(text).has_value();
  state.SetLabel(read ? "accepted" : "refused");
}
BENCHMARK(BM_SavedDocumentNesting)->Arg(Deepest)->Arg(OneTooMany)->Arg(Million)->Unit(benchmark::kMicrosecond);

void BM_SavedDocumentPictures(benchmark::State& state) {
  game::MyDataInfo d = game::MyDataInfo::NewDocument();
  // The numbered keys are distinct, so the map really holds N entries and the N given to the
  // complexity fit is true.
  for (int i = 0; i < state.range(0); ++i) d.finishenArea["picture" + std::to_string(i)] = {"a", "b", "c"};
  // Written once, outside the timing, by the same ToJson that the loop measures, so the reader
  // gets text in the document's own format.
  const std::string text = d.ToJson();
  for (auto _ : state) {
    auto back = game::MyDataInfo::FromJson(text);
    benchmark::DoNotOptimize(back->ToJson());
  }
  state.SetComplexityN(state.range(0));
  state.SetLabel("read and write back");
}
BENCHMARK(BM_SavedDocumentPictures)->RangeMultiplier(4)->Range(1000, 256000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_JsonWideObject(benchmark::State& state) {
  std::string text = "{";
  // Distinct keys k0, k1, ... in one flat object: a reader that searched its earlier keys linearly
  // for every new one would show up as N squared.
  for (int i = 0; i < state.range(0); ++i) text += std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\":1";
  text += "}";
  for (auto _ : state) {
    std::string err;
    benchmark::DoNotOptimize(engine::readJson(text, "w.json", err));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_JsonWideObject)->RangeMultiplier(4)->Range(1000, 256000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
// Defines main(), so it has to stand outside the unnamed namespace to be the program's entry
// point.
BENCHMARK_MAIN();
