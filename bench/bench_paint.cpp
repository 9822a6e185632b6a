// The paint book, in the loaded house (the "Main" scene, no display), warm (the art already
// rasterized once in this process and in the disk cache); saved progress in a fresh
// temporary folder:
//   BM_BuildLargestPicture  building the picture with the most pieces: the description,
//                           every piece and its art, the area colliders, the boxes, the
//                           starting scale and the first colour ("pieces", "areas"); its
//                           very first build, rasterizing every piece with an empty disk
//                           cache, is "first_build_ms";
//   BM_FillTap              the frame in which a finger lifts from an area, up to the area
//                           tinted and its progress written to the store ("frames" from the
//                           press to the tint: 1 means the lift's own frame);
// and the process's peak resident memory with that picture open ("peak_rss_mb").

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/vector_picture.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/PlayerPrefs.hpp"
#include "game/paint/ColorBtn.hpp"
#include "game/paint/ColorBtnItem.hpp"
#include "game/paint/FillColor.hpp"
#include "game/paint/NumPaintGlobal.hpp"
#include "game/paint/NumberPaint.hpp"
#include "game/paint/PaintSvgs.hpp"

namespace {

std::string tempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dh-bench-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  return ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

double peakRssMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

/// The picture with the most pieces.
std::string largestPicture() {
  std::string best;
  size_t most = 0;
  for (const engine::ResourceEntry* e : engine::Resources::instance().listTree("Paint", {".json"})) {
    if (e->name != "infos") continue;
    auto text = engine::Resources::instance().loadText(e->path);
    engine::Json j = engine::Json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("items")) continue;
    if (j["items"].size() > most) {
      most = j["items"].size();
      best = std::filesystem::path(e->path).parent_path().filename().string();
    }
  }
  return best;
}

/// The house with the paint room shown and its manager.
struct House {
  std::string folder;
  std::unique_ptr<engine::World> world;
  game::NumberPaint* painter = nullptr;
  std::string error;

  House() {
    engine::log::setDebugEnabled(false);
    folder = tempFolder();
    engine::platform::current().setDataFolderOverride(folder + "/data");
    engine::Resources::instance().setRoot(DH_ASSETS_DIR);
    world = std::make_unique<engine::World>();
    world->setFixedDelta(1.f / 60.f);
    world->service<engine::RenderService>().setAutoDraw(false);
    engine::addJsonSceneProvider(*world);
    error = world->loadScene("Main");
    if (!error.empty()) return;
    world->service<engine::Input>().setRayProvider([](engine::Vec2 screen) -> std::optional<engine::Ray> {
      engine::Camera* cam = engine::Camera::main();
      if (!cam) return std::nullopt;
      return cam->screenPointToRay(screen);
    });
    // The house's start (the Apartment shown), then the way into the paint room.
    steps(6 * 60);
    engine::GameObject* room = world->find("NumPaint");
    if (!room) {
      error = "no paint room";
      return;
    }
    game::MonoSingleton<game::DontDestory>::Instances()->LoadSceneFakeAsync(game::SceneNameType::NumPaint, true);
    steps(4 * 60);
    if (!room->activeSelf()) {
      error = "the paint room is not shown";
      return;
    }
    painter = room->getComponentInChildren<game::NumberPaint>(true);
    if (!painter) error = "no NumberPaint in the paint room";
    world->step(0);
  }
  ~House() {
    world.reset();
    game::PlayerPrefs::Close();
    engine::platform::current().setDataFolderOverride("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  /// A painting of `name`, started but not built.
  game::PaintSvgs* startPainting(const std::string& name) {
    engine::GameObject* go = painter->StartPaint(name, game::SceneNameType::Princess_Room);
    // Started (the palette coloured), not yet built: the build comes 0.1 s after the start.
    world->step(0);
    world->step(0);
    auto* g = go ? go->getComponent<game::NumPaintGlobal>() : nullptr;
    if (std::getenv("DH_BENCH_DEBUG") && g)
      std::fprintf(stderr, "painting %s: active %d, palette %d colours, active %d, name %s\n", go->path().c_str(),
                   int(go->activeInHierarchy()), g->GetColorBtn() ? g->GetColorBtn()->colorCount() : -1,
                   g->GetColorBtn() ? int(g->GetColorBtn()->gameObject().activeInHierarchy()) : -1,
                   g->selectPaintGoodsName.c_str());
    return g ? g->GetPaintSvgs() : nullptr;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world->step(0);
  }
};

void BM_BuildLargestPicture(benchmark::State& state) {
  House house;
  if (!house.error.empty()) {
    state.SkipWithError(house.error.c_str());
    return;
  }
  const std::string name = largestPicture();
  // Warm: the art rasterized once, in this process and in the disk cache. That first
  // build (every piece rasterized, the disk cache empty) is reported as "first_build_ms".
  game::PaintSvgs* first = house.startPainting(name);
  const auto t0 = std::chrono::steady_clock::now();
  const bool built = first && first->Inited();
  const double firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (!built) {
    state.SkipWithError("the largest picture does not build");
    return;
  }
  state.counters["first_build_ms"] = firstMs;
  size_t pieces = 0, areas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::PaintSvgs* svgs = house.startPainting(name);
    state.ResumeTiming();
    const bool ok = svgs->Inited();
    state.PauseTiming();
    if (!ok) {
      state.SkipWithError(("the picture does not build again: " + svgs->buildError()).c_str());
      break;
    }
    pieces = static_cast<size_t>(svgs->transform().childCount());
    areas = svgs->Areas().size();
    state.ResumeTiming();
  }
  state.counters["pieces"] = double(pieces);
  state.counters["areas"] = double(areas);
  house.steps(30);
  state.counters["peak_rss_mb"] = peakRssMb();
  state.SetLabel(name);
}
BENCHMARK(BM_BuildLargestPicture)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FillTap(benchmark::State& state) {
  House house;
  if (!house.error.empty()) {
    state.SkipWithError(house.error.c_str());
    return;
  }
  const std::string name = largestPicture();
  engine::Input& input = house.world->service<engine::Input>();
  game::PaintSvgs* svgs = nullptr;
  std::vector<engine::GameObject*> open;
  auto reopen = [&] {
    svgs = house.startPainting(name);
    house.steps(20);  // built and centred
    open = svgs->Areas();
  };
  reopen();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (open.empty()) reopen();
    engine::GameObject* area = open.back();
    open.pop_back();
    auto* fill = area->getComponent<game::FillColor>();
    if (!fill || fill->filled()) {
      state.ResumeTiming();
      continue;
    }
    // Its colour chosen, a point inside it under the finger (the centre of a triangle).
    auto* palette = svgs->getComponentInParent<game::NumPaintGlobal>()->GetColorBtn();
    palette->Button(fill->num)->Click();
    const engine::Mesh2D& m = area->getComponent<engine::VectorPictureRenderer>()->picture->mesh();
    engine::Vec2 c = (m.vertices[m.triangles[0]] + m.vertices[m.triangles[1]] + m.vertices[m.triangles[2]]) / 3.f;
    engine::Vec3 w = area->transform().localToWorld().transformPoint(engine::Vec3(c, 0));
    engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(w);
    input.press(1, {s.x, s.y});
    house.steps(1);
    input.release(1, {s.x, s.y});
    state.ResumeTiming();
    house.world->step(0);
    state.PauseTiming();
    frames = fill->filled() ? 1 : 0;
    house.steps(1);
    if (!fill->filled()) {
      state.SkipWithError("a tap on an area did not fill it");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = double(frames);
}
BENCHMARK(BM_FillTap)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
