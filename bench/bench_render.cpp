// Drawing and vector-art figures, headless on the offscreen driver:
//   - a frame of 500 sprites from SVG at 1920 x 1080 (GL, and software for comparison);
//   - a frame of 1,000 tinted sprites, a fifth of them rotated, in several sorting groups,
//     against a plain SDL loop that draws the same textures in the same order. Two pairs:
//       BM_WholeFrame1000*  the whole frame up to the read-back: almost all of it is the
//                           machine's rasterizer (llvmpipe here), so it says little of ours;
//       BM_DrawSide1000*    only the CPU time of the draw side: for the engine, culling,
//                           sorting, building and submitting the draw calls (the world's
//                           logic step runs untimed before it); for the plain loop, its
//                           SDL calls. SDL queues the calls and the rasterizer runs at the
//                           read-back, which is timed apart ("raster_ms").
//     The engine runs print "ratio_vs_plain" from the plain run before them. Of the draw
//     side's time, "list_cold_ms" is culling and sorting alone, timed right after the
//     rasterizer ran as inside a frame ("list_ms": the same from warm caches); the rest is
//     building and submitting the draw calls. BM_DrawSide1000Engine/0 sends one call per
//     quad, /1 gathers runs of one texture, /2 also puts the small pictures into the sprite
//     atlas's shared pages;
//   - rasterizing 300 typical SVG sprites cold (no cache) and from the disk cache.
// Each frame is timed up to a 1 x 1 read-back, which waits for the GPU to finish.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/svg.hpp"

namespace {

using namespace engine;

// A private scratch folder, removed afterwards.
struct TempDir : engine::test::TempDir {
  TempDir() : engine::test::TempDir("dh-bench-render") {}
};

// A "typical" sprite: a few shapes, a path and a gradient, 256 x 256, varied by index.
std::string typicalSvg(int i) {
  auto hex = [](int v) {
    const char* d = "0123456789abcdef";
    return std::string{d[(v >> 4) & 15], d[v & 15]};
  };
  std::string c1 = "#" + hex(i * 37) + hex(i * 91) + hex(255 - i * 13);
  std::string c2 = "#" + hex(255 - i * 7) + hex(i * 53) + hex(i * 29);
  int r = 40 + i % 50;
  std::string s = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="C1"/><stop offset="1" stop-color="C2"/></linearGradient></defs>
  <rect x="16" y="16" width="224" height="224" rx="40" fill="url(#g)"/>
  <circle cx="128" cy="110" r="RR" fill="C2" fill-opacity="0.8"/>
  <ellipse cx="90" cy="180" rx="30" ry="18" fill="#ffffff"/>
  <rect x="150" y="160" width="60" height="40" rx="8" fill="C1"/>
  <path d="M40 220 Q128 QQ 216 220" stroke="#333" stroke-width="8" fill="none"/>
</svg>)svg";
  auto put = [&s](const std::string& key, const std::string& v) {
    for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + v.size())) s.replace(at, key.size(), v);
  };
  put("C1", c1);
  put("C2", c2);
  put("RR", std::to_string(r));
  put("QQ", std::to_string(150 + i % 60));
  return s;
}

// An assets folder of `n` typical SVGs, "Art/s<i>".
std::string writeArt(const TempDir& dir, int n) {
  std::filesystem::create_directories(dir.path() + "/assets/Art");
  for (int i = 0; i < n; ++i) {
    std::ofstream out(dir.path() + "/assets/Art/s" + std::to_string(i) + ".svg");
    out << typicalSvg(i);
  }
  return dir.path() + "/assets";
}

std::unique_ptr<Display> openHeadless(RendererChoice c) {
  DisplayOptions o;
  o.headless = true;
  o.width = 1920;
  o.height = 1080;
  o.renderer = c;
  o.setRasterScale = false;
  return Display::create(o);
}

void endTimedFrame(Display& d) {
  benchmark::DoNotOptimize(d.readPixel(0, 0));
  d.endFrame();
}

// ---------------------------------------------------------------------------- 500 sprites

void BM_Frame500SvgSprites(benchmark::State& state) {
  TempDir dir;
  setSvgCacheFolder(dir.path() + "/cache");
  setSvgRasterScale(0.5f);  // 128 x 128 sprites, as on the measured reference
  Resources::instance().setRoot(writeArt(dir, 50));
  auto d = openHeadless(state.range(0) ? RendererChoice::OpenGL : RendererChoice::Software);
  if (!d) {
    state.SkipWithError("no display");
    return;
  }
  World w;
  w.setFixedDelta(1.f / 60);
  auto* cam = w.createObject("cam")->addComponent<Camera>();
  cam->transform().setPosition({0, 0, -10});
  cam->orthographicSize = 10.8f;  // 50 px per unit: the 2.56-unit sprites are 128 px on screen
  for (int i = 0; i < 500; ++i) {
    GameObject* go = w.createObject("s");
    go->transform().setPosition({-18.f + float(i % 25) * 1.5f, -10.f + float(i / 25) * 1.0f, float(i % 7)});
    auto* r = go->addComponent<SpriteRenderer>();
    r->setSprite(loadSprite("Art/s" + std::to_string(i % 50)));
    r->color = Color{1, 1, 1, 0.9f};
  }
  for (auto _ : state) {
    d->beginFrame();
    w.step(0);
    endTimedFrame(*d);
  }
  state.SetLabel(d->rendererName());
  state.counters["drawCalls"] = d->stats().drawCalls;
}
BENCHMARK(BM_Frame500SvgSprites)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---------------------------------------------------------------------------- 1,000 mixed, vs plain SDL

struct PlainDraw {
  SDL_Texture* tex;
  SDL_Rect src;
  SDL_FRect dst;
  double angle;
  SDL_Color tint;
};

double gPlainMs = 0;

struct MixedScene {
  TempDir dir;
  std::unique_ptr<Display> display;
  std::unique_ptr<World> world;
  Camera* cam = nullptr;

  bool build() {
    setSvgCacheFolder(dir.path() + "/cache");
    setSvgRasterScale(0.5f);
    Resources::instance().setRoot(writeArt(dir, 40));
    display = openHeadless(RendererChoice::OpenGL);
    if (!display) return false;
    world = std::make_unique<World>();
    world->setFixedDelta(1.f / 60);
    cam = world->createObject("cam")->addComponent<Camera>();
    cam->transform().setPosition({0, 0, -10});
    cam->orthographicSize = 10.8f;  // 128 px sprites, as above
    // Ten sorting groups of 60 sprites, and 400 loose ones.
    std::vector<GameObject*> groups;
    for (int g = 0; g < 10; ++g) {
      GameObject* go = world->createObject("group");
      go->addComponent<SortingGroup>()->sortingOrder = g % 4;
      groups.push_back(go);
    }
    for (int i = 0; i < 1000; ++i) {
      GameObject* parent = i < 600 ? groups[size_t(i / 60)] : nullptr;
      GameObject* go = world->createObject("s", parent);
      float y = -10.f + float((i * 7919) % 2000) / 100.f;
      go->transform().setPosition({-18.f + float((i * 104729) % 3600) / 100.f, y, y});
      if (i % 5 == 0) go->transform().setEulerAngles({0, 0, float(i % 360)});
      auto* r = go->addComponent<SpriteRenderer>();
      r->setSprite(loadSprite("Art/s" + std::to_string(i % 40)));
      r->color = Color{0.5f + float(i % 5) / 10.f, 1, 1 - float(i % 3) / 5.f, 0.85f};
      r->sortingOrder = i % 3;
    }
    return true;
  }

  // The same textures, in the same order, with the same placement, straight from SDL.
  std::vector<PlainDraw> plainList() {
    std::vector<PlainDraw> out;
    auto list = world->service<RenderService>().drawList(*cam);
    float ppu = cam->pixelsPerUnit();
    for (Renderer* r : list) {
      auto* sr = static_cast<SpriteRenderer*>(r);
      Sprite* s = sr->getSprite();
      Vec3 p = cam->worldToScreenPoint(sr->transform().position());
      float w = s->size().x * ppu, h = s->size().y * ppu;
      float a = sr->color.a;
      auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
      out.push_back({s->texture()->gpu(*display), {0, 0, s->rect().width, s->rect().height},
                     {p.x - w / 2, float(display->height()) - p.y - h / 2, w, h},
                     -double(sr->transform().eulerAngles().z), {b(sr->color.r * a), b(sr->color.g * a), b(sr->color.b * a), b(a)}});
    }
    return out;
  }
};

void BM_WholeFrame1000PlainSdl(benchmark::State& state) {
  MixedScene scene;
  if (!scene.build()) {
    state.SkipWithError("no display");
    return;
  }
  std::vector<PlainDraw> list = scene.plainList();
  SDL_Renderer* r = scene.display->sdlRenderer();
  double total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    scene.display->beginFrame();
    for (const PlainDraw& d : list) {
      SDL_SetTextureColorMod(d.tex, d.tint.r, d.tint.g, d.tint.b);
      SDL_SetTextureAlphaMod(d.tex, d.tint.a);
      if (d.angle == 0) SDL_RenderCopyF(r, d.tex, &d.src, &d.dst);
      else SDL_RenderCopyExF(r, d.tex, &d.src, &d.dst, d.angle, nullptr, SDL_FLIP_NONE);
    }
    endTimedFrame(*scene.display);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  gPlainMs = frames ? total / double(frames) : 0;
  state.counters["draws"] = double(list.size());
}
BENCHMARK(BM_WholeFrame1000PlainSdl)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_WholeFrame1000Engine(benchmark::State& state) {
  MixedScene scene;
  if (!scene.build()) {
    state.SkipWithError("no display");
    return;
  }
  double total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    scene.display->beginFrame();
    scene.world->step(0);
    endTimedFrame(*scene.display);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  double ms = frames ? total / double(frames) : 0;
  state.counters["draws"] = scene.display->stats().drawCalls;
  if (gPlainMs > 0) state.counters["ratio_vs_plain"] = ms / gPlainMs;
}
BENCHMARK(BM_WholeFrame1000Engine)->Unit(benchmark::kMillisecond)->MinTime(1.0);

double gPlainDrawMs = 0;

void BM_DrawSide1000PlainSdl(benchmark::State& state) {
  MixedScene scene;
  if (!scene.build()) {
    state.SkipWithError("no display");
    return;
  }
  std::vector<PlainDraw> list = scene.plainList();
  SDL_Renderer* r = scene.display->sdlRenderer();
  double submit = 0, raster = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    scene.display->beginFrame();
    auto t0 = std::chrono::steady_clock::now();
    for (const PlainDraw& d : list) {
      SDL_SetTextureColorMod(d.tex, d.tint.r, d.tint.g, d.tint.b);
      SDL_SetTextureAlphaMod(d.tex, d.tint.a);
      if (d.angle == 0) SDL_RenderCopyF(r, d.tex, &d.src, &d.dst);
      else SDL_RenderCopyExF(r, d.tex, &d.src, &d.dst, d.angle, nullptr, SDL_FLIP_NONE);
    }
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(scene.display->readPixel(0, 0));
    auto t2 = std::chrono::steady_clock::now();
    scene.display->endFrame();
    double s = std::chrono::duration<double>(t1 - t0).count();
    submit += s;
    raster += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(s);
    ++frames;
  }
  const double n = frames ? double(frames) : 1;
  gPlainDrawMs = submit / n * 1e3;
  state.counters["raster_ms"] = raster / n * 1e3;
  state.counters["draws"] = double(list.size());
}
BENCHMARK(BM_DrawSide1000PlainSdl)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(100);

void BM_DrawSide1000Engine(benchmark::State& state) {
  MixedScene scene;
  if (!scene.build()) {
    state.SkipWithError("no display");
    return;
  }
  auto& render = scene.world->service<RenderService>();
  render.setAutoDraw(false);
  // Argument 0: one call per quad; 1: runs of quads of one texture go to SDL as one call;
  // 2: the same, with the small pictures in the sprite atlas's shared pages, so that
  // neighbours of different pictures share a texture too.
  const int mode = int(state.range(0));
  scene.display->setGatherQuads(mode != 0);
  const bool atlasWas = SpriteAtlas::enabled();
  SpriteAtlas::setEnabled(mode == 2);
  // One frame first, untimed: the pictures go up to the GPU (and into the pages) once, as
  // the plain loop's textures are up before it starts.
  scene.display->beginFrame();
  scene.world->step(0);
  render.drawFrame();
  scene.display->endFrame();
  double submit = 0, raster = 0, coldList = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    scene.display->beginFrame();
    scene.world->step(0);  // logic: not the draw side's
    auto t0 = std::chrono::steady_clock::now();
    render.drawFrame();
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(scene.display->readPixel(0, 0));
    auto t2 = std::chrono::steady_clock::now();
    // Of the draw side: culling and sorting alone (the list the camera draws), right after
    // the rasterizer has run, as inside a frame.
    benchmark::DoNotOptimize(render.drawList(*scene.cam));
    auto t3 = std::chrono::steady_clock::now();
    scene.display->endFrame();
    double s = std::chrono::duration<double>(t1 - t0).count();
    submit += s;
    raster += std::chrono::duration<double>(t2 - t1).count();
    coldList += std::chrono::duration<double>(t3 - t2).count();
    state.SetIterationTime(s);
    ++frames;
  }
  SpriteAtlas::setEnabled(atlasWas);
  const double n = frames ? double(frames) : 1;
  const double ms = submit / n * 1e3;
  // The same list again and again, from warm caches.
  auto l0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) benchmark::DoNotOptimize(render.drawList(*scene.cam));
  state.counters["list_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - l0).count() / 20;
  state.counters["list_cold_ms"] = coldList / n * 1e3;
  state.counters["raster_ms"] = raster / n * 1e3;
  state.counters["draws"] = scene.display->stats().drawCalls;
  state.counters["sdl_calls"] = scene.display->stats().sdlCalls;
  if (gPlainDrawMs > 0) state.counters["ratio_vs_plain"] = ms / gPlainDrawMs;
}
BENCHMARK(BM_DrawSide1000Engine)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(100);

// ---------------------------------------------------------------------------- rasterizing

void BM_Rasterize300Cold(benchmark::State& state) {
  std::vector<std::string> svgs;
  for (int i = 0; i < 300; ++i) svgs.push_back(typicalSvg(i));
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) benchmark::DoNotOptimize(rasterizeSvg(svgs[size_t(i)], 1.f, "s", false));
  }
}
BENCHMARK(BM_Rasterize300Cold)->Unit(benchmark::kMillisecond);

void BM_Rasterize300FromCache(benchmark::State& state) {
  TempDir dir;
  setSvgCacheFolder(dir.path() + "/cache");
  std::vector<std::string> svgs;
  for (int i = 0; i < 300; ++i) svgs.push_back(typicalSvg(i));
  for (int i = 0; i < 300; ++i) rasterizeSvg(svgs[size_t(i)], 1.f, "s", true);  // fill it
  svgStats() = {};
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) benchmark::DoNotOptimize(rasterizeSvg(svgs[size_t(i)], 1.f, "s", true));
  }
  state.counters["rasterized"] = int(svgStats().rasterized);  // 0: every one came from the cache
}
BENCHMARK(BM_Rasterize300FromCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
