// Frame cost of the object model and the cost of loading a big scene file.
#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"

using namespace engine;

namespace {

// The angle moves by a fixed 0.016 s worth of speed per call and takes no account of the world's
// own delta, so after n updates at speed 1 it is 0.016 * n.
class Spinner : public Component {
 public:
  float angle = 0;
  float speed = 1;
  int hits = 0;
  void update() override { angle += speed * 0.016f; }
  // The generated scene sets "speed" by this string, so a rename here has to be made there too.
  static void declareFields(Fields& f) { f.field("angle", &Spinner::angle).field("speed", &Spinner::speed).field("hits", &Spinner::hits); }
};

class Label : public Component {
 public:
  std::string text;
  Color tint;
  Handle<GameObject> target;
  static void declareFields(Fields& f) { f.field("text", &Label::text).field("tint", &Label::tint).field("target", &Label::target); }
};

// Never finishes: when one wait ends the next begins, so a started routine stays in the waiting
// state.
Routine idle() {
  for (;;) co_await wait::seconds(1000.f);
}

}  // namespace
DH_REGISTER_COMPONENT(Spinner);
DH_REGISTER_COMPONENT(Label);

// 10,000 objects with an update hook and 1,000 routines waiting: one frame.
static void BM_FrameUpdatesAndRoutines(benchmark::State& state) {
  World w;
  w.setFixedDelta(1.f / 60);
  const int objects = static_cast<int>(state.range(0));
  const int routines = static_cast<int>(state.range(1));
  GameObject* root = w.createObject("root");
  std::vector<Spinner*> spinners;
  for (int i = 0; i < objects; ++i) spinners.push_back(w.createObject("o", root)->addComponent<Spinner>());
  // Routines are dealt round robin: 1,000 over 10,000 spinners gives the first 1,000 one each, and
  // a larger count wraps round. The modulo needs at least one object.
  for (int i = 0; i < routines; ++i) spinners[static_cast<size_t>(i) % spinners.size()]->startRoutine(idle());
  // The first step runs off the clock, so first-frame work stays out of the figure.
  w.step(0);
  for (auto _ : state) w.step(0);
  state.counters["objects"] = objects;
  state.counters["routines"] = routines;
}
BENCHMARK(BM_FrameUpdatesAndRoutines)->Args({10000, 1000})->Args({1000, 100})->Unit(benchmark::kMillisecond);

// Each room counts as 50 objects, itself and 49 children, so 5,000 gives 100 rooms. The division
// drops a remainder: 5,049 also gives 100.
static std::string generatedScene(int objects) {
  Json list = Json::array();
  for (int r = 0; r < objects / 50; ++r) {
    Json room{{"name", "room" + std::to_string(r)}, {"id", "r" + std::to_string(r)}};
    Json kids = Json::array();
    for (int i = 0; i < 49; ++i) {
      // The Label's target refers to the enclosing room by its "id" ("r7"), not its "name"
      // ("room7").
      kids.push_back(Json{{"name", "thing" + std::to_string(i)},
                          {"transform", {{"position", {i * 0.5, r * 0.1, 0}}}},
                          {"components", Json::array({Json{{"type", "Spinner"}, {"fields", {{"speed", i}}}},
                                                      Json{{"type", "Label"}, {"fields", {{"text", "toy"}, {"tint", "#ff8800"}, {"target", {{"ref", "r" + std::to_string(r)}}}}}},
                                                      Json{{"type", "Spinner"}, {"enabled", false}}})}});
    }
    room["children"] = kids;
    list.push_back(room);
  }
  return Json{{"objects", list}}.dump();
}

// A generated scene of 5,000 objects with 3 components each, parsed, built and activated.
static void BM_LoadScene(benchmark::State& state) {
  std::string text = generatedScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto w = std::make_unique<World>();
    // The lambda holds text by reference, which works because text outlives the world made in the
    // loop.
    w->addSceneProvider([&](const std::string&) { return makeJsonSceneBuilder("generated.json", text, 1 << 30); });
    std::string err = w->loadScene("generated");
    if (!err.empty()) state.SkipWithError(err.c_str());
    benchmark::DoNotOptimize(w->objectCount());
    state.PauseTiming();  // tearing the world down is not part of loading
    // Without this explicit reset the unique_ptr would destroy the world at the end of the loop
    // body, after the clock has resumed.
    w.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(5000)->Unit(benchmark::kMillisecond);

// Instantiating a 20-object template with references.
static void BM_Instantiate(benchmark::State& state) {
  World w;
  GameObject* t = w.createDormantRoot("toy");
  for (int i = 0; i < 19; ++i) {
    GameObject* c = w.createObject("part", t);
    // The reference points back at the template's own root, so all 19 parts carry a link within
    // the copied tree.
    c->addComponent<Label>()->target = t;
  }
  for (auto _ : state) {
    // The timed figure covers the copy, its destruction and one world step together.
    GameObject* c = w.instantiate(*t);
    w.destroy(c);
    w.step(0);
  }
}
BENCHMARK(BM_Instantiate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
