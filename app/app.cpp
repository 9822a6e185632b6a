#include "app/app.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/anim/anim_viewer.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/dump.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/input.hpp"
#include "engine/input/script.hpp"
#include "engine/input/script_recorder.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/platform/allocator.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/sdl/event_pump.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/memory_report.hpp"
#include "engine/render/svg.hpp"
#include "game/services/OpenUrl.hpp"
#include "game/services/ServerData.hpp"
#include "game/services/PrivacyScreen.hpp"
#include "game/clothes/ToSavePos.hpp"

namespace app {

namespace {

int fail(const std::string& why) {
  engine::log::error("{}", why);
  return 1;
}

// Makes `folder` (and its parents) if need be. Empty when it is there, else why not.
std::string makeFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return {};
  if (fs::exists(folder, ec)) return "\"" + folder + "\" exists and is not a folder";
  fs::create_directories(folder, ec);
  if (ec) return "cannot make the folder \"" + folder + "\": " + ec.message();
  return {};
}

// A file the run will write at its end: checked before the run, so a mistyped path fails
// at once with its reason instead of after minutes of play.
std::string checkOutputFile(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(file, ec)) return "\"" + file + "\" is a folder, not a file";
  const fs::path parent = fs::path(file).parent_path();
  if (!parent.empty()) return makeFolder(parent.string());
  return {};
}

std::string underOut(const Options& o, const std::string& file) {
  return (std::filesystem::path(o.out) / file).string();
}

void sizeBridge(engine::SdlInputBridge& bridge, engine::Input& input, engine::Display& d) {
  int w = 0, h = 0;
  engine::sdl::windowPoints(d.sdlWindow(), w, h);
  if (w <= 0 || h <= 0) {
    w = d.width();
    h = d.height();
  }
  bridge.setWindowSize({static_cast<float>(w), static_cast<float>(h)},
                       {static_cast<float>(d.width()), static_cast<float>(d.height())});
  input.setScreenSize({static_cast<float>(d.width()), static_cast<float>(d.height())});
  engine::platform::current().setScreenSize(d.width(), d.height());
}

// Links the game handed to the system in a headless run. A headless run (a script, a test)
// starts no browser or store app: the link is logged and listed in the state dump instead.
std::vector<std::string>& headlessLinks() {
  static std::vector<std::string> links;
  return links;
}

std::unique_ptr<engine::platform::Platform> headlessPlatform() {
  return engine::platform::makeHeadlessPlatform([](const std::string& link) {
    engine::log::warn("headless: no program is started; the system would open {}", link);
    headlessLinks().push_back(link);
  });
}

}  // namespace

int run(Options o) {
  namespace platform = engine::platform;
  // Before any thread exists (the display's driver and the picture makers start their own):
  // few heaps, so that the scratch of a first start's picture makers is shared and reused.
  platform::capHeapArenas();
  // and pictures' pixels on pages of their own, gone as soon as they are freed.
  platform::keepBigBlocksApart();
  platform::setCurrent(o.headless ? headlessPlatform() : platform::makeDefaultPlatform());
  if (o.headless) {
    headlessLinks().clear();
    engine::addDumpSection("openedLinks", [](engine::World&) { return engine::Json(headlessLinks()); });
  }
  platform::Platform& plat = platform::current();
  if (!o.lang.empty() && !plat.setLanguageOverride(o.lang)) return fail("--lang: \"" + o.lang + "\" is not a language");
  if (o.agreePrivacy) game::PrivacyScreen::SetAgreedBySetting(true);
  if (!o.allowWebHosts.empty() && game::OpenUrl::SetAllowedWebHosts(o.allowWebHosts) != o.allowWebHosts.size())
    return fail("--allow-web-host: not every name is a plain host name (letters, digits, '-' and '.')");
  if (!o.dataDir.empty()) plat.setDataFolderOverride(o.dataDir);
  if (auto folder = plat.ensureDataFolder(); !folder.ok()) return fail("data folder: " + folder.error);
  if (!o.assets.empty()) engine::Resources::instance().setRoot(o.assets);
  // Without the option, the web hosts a publisher named in the server settings (none as
  // shipped); on a phone that file is the only way to name them.
  if (o.allowWebHosts.empty()) game::OpenUrl::SetAllowedWebHosts(game::ShippedServerSettings().allowedWebHosts);

  if (!o.viewAnim.empty()) {
    engine::AnimViewerOptions v;
    v.file = o.viewAnim;
    v.headless = o.headless;
    if (o.headless && o.out != ".") {
      if (std::string err = makeFolder(o.out); !err.empty()) return fail("--out: " + err);
      v.output = underOut(o, std::filesystem::path(o.viewAnim).stem().stem().string() + ".strip.png");
    }
    if (o.frames > 0) v.maxFrames = o.frames;
    return engine::runAnimViewer(v);
  }

  // Scripts: load first, so a bad file fails before any window opens.
  std::optional<engine::ScriptPlayer> player;
  if (!o.script.empty()) {
    std::string err;
    auto script = engine::InputScript::load(o.script, err);
    if (!script) return fail("--script: " + err);
    if (o.fixedDt <= 0 && script->frameStep()) o.fixedDt = static_cast<float>(*script->frameStep());
    player.emplace(std::move(*script));
  }
  if (o.headless) {
    if (o.frames < 0 && !player) o.frames = 300;
    if (o.fixedDt <= 0) o.fixedDt = 1.f / 60.f;
  }
  if (o.out != ".")
    if (std::string err = makeFolder(o.out); !err.empty()) return fail("--out: " + err);
  for (auto [option, file] : {std::pair{"--screenshot", &o.screenshot}, {"--dump", &o.dump}, {"--record", &o.record},
                                {"--memory-report", &o.memoryReport}})
    if (!file->empty())
      if (std::string err = checkOutputFile(*file); !err.empty()) return fail(std::string(option) + ": " + err);

  engine::AudioConfig audio;
  audio.backend = o.headless ? engine::AudioBackendKind::Clock : engine::AudioBackendKind::Mixer;
  engine::Audio::setDefaultConfig(audio);

  engine::DisplayOptions dopt;
  dopt.headless = o.headless;
  dopt.width = o.width;
  dopt.height = o.height;
  if (o.software) dopt.renderer = engine::RendererChoice::Software;
  std::string derr;
  std::unique_ptr<engine::Display> display = engine::Display::create(dopt, &derr);
  if (!display) return fail("display: " + derr + (o.headless ? "" : " (try --headless)"));

  // Pictures missing from the disk cache (a first start) render on the other cores; they
  // stop before the app ends, so that none is half-way to disk while the process goes.
  engine::setSvgWorkers(-1);
  struct StopSvgWorkers {
    ~StopSvgWorkers() { engine::setSvgWorkers(0); }
  } stopSvgWorkers;

  int exitCode = 0;
  {
    // The world goes before the display: its renderers hold textures of the display.
    engine::World world;
    if (o.fixedDt > 0) world.setFixedDelta(o.fixedDt);
    if (o.seed != 0) world.random().seed(o.seed);
    world.setRealClock([&plat] { return plat.realtimeSinceStartup(); });

    engine::Input& input = world.service<engine::Input>();
    engine::SdlInputBridge bridge(input);
    sizeBridge(bridge, input, *display);
    input.setRayProvider([](engine::Vec2 screen) -> std::optional<engine::Ray> {
      engine::Camera* cam = engine::Camera::main();
      if (!cam) return std::nullopt;
      return cam->screenPointToRay(screen);
    });
    input.setWorldToScreen([](engine::Vec3 p) -> std::optional<engine::Vec2> {
      engine::Camera* cam = engine::Camera::main();
      if (!cam) return std::nullopt;
      engine::Vec3 s = cam->worldToScreenPoint(p);
      return engine::Vec2{s.x, s.y};
    });

    engine::addJsonSceneProvider(world);
    if (!o.saveClothesPos.empty()) {
      // A tool run: no scene, no frames; the figure is read, recorded and the document written.
      game::ToSavePos::Outcome r = game::ToSavePos::RecordTemplate(world, o.saveClothesPos, o.clothesPosDoc);
      if (!r.ok) return fail("--save-clothes-pos: " + r.error);
      std::printf("suit \"%s\" recorded into %s\n", r.suit.c_str(), r.file.c_str());
      return 0;
    }
    if (std::string err = world.loadScene(o.scene); !err.empty()) return fail("--scene: " + err);
    engine::log::info("scene \"{}\" loaded: {} objects", o.scene, world.objectCount());

    if (player) {
      player->setScreenshotHandler([&](const std::string& file) {
        display->screenshotAtEndOfFrame(underOut(o, file));
        engine::log::info("screenshot: {}", underOut(o, file));
      });
      player->setDumpHandler([&](const std::string& file) {
        if (std::string err = engine::writeDump(world, underOut(o, file)); !err.empty()) engine::log::error("dump: {}", err);
      });
    }
    std::optional<engine::InputRecorder> recorder;
    if (!o.record.empty()) recorder.emplace();
    std::optional<engine::MemoryTimeline> memory;
    if (!o.memoryReport.empty()) memory.emplace();

    std::vector<engine::sdl::EventHandler> handlers;
    handlers.push_back([&](const SDL_Event& e) {
      if (!display->handleEvent(e)) return false;
      sizeBridge(bridge, input, *display);
      return true;
    });
    handlers.push_back([&](const SDL_Event& e) {
      // While a script plays, the player's touches are the only ones.
      return player ? false : bridge.handle(e);
    });

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    bool picturesQueued = false;  // a first start's picture makers are at work
    for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
      engine::sdl::PumpResult pumped = engine::sdl::pumpEvents(handlers);
      if (pumped.quit) break;
      if (pumped.toggleFullscreen) {
        display->toggleFullscreen();
        sizeBridge(bridge, input, *display);
      }
      if (pumped.paused) world.notifyPause(true);
      if (pumped.resumed) world.notifyPause(false);
      if (player) player->step(world);

      auto now = clock::now();
      float real = std::chrono::duration<float>(now - last).count();
      last = now;
      display->beginFrame();
      world.step(real);
      bool lastFrame = (o.frames >= 0 && frame + 1 == o.frames) || (player && (player->done() || player->quitRequested()));
      if (lastFrame && !o.screenshot.empty()) display->screenshotAtEndOfFrame(o.screenshot);
      display->endFrame();
      if (recorder) recorder->recordFrame(world);
      if (memory) memory->frame(frame);
      // Once the picture makers have drained their queue, their scratch goes back at once
      // rather than waiting in the heap for work that will not come.
      const bool queued = engine::svgPicturesWaiting() > 0;
      if (picturesQueued && !queued) platform::releaseFreeHeap();
      picturesQueued = queued;
      if (player && (player->done() || player->quitRequested())) break;
    }

    if (player && player->failed()) exitCode = fail("--script: " + player->error());
    if (!o.screenshot.empty() && !display->lastScreenshotError().empty())
      exitCode = fail("--screenshot: " + display->lastScreenshotError());
    if (recorder) {
      std::string err;
      if (!recorder->save(o.record, err)) exitCode = fail("--record: " + err);
      else engine::log::info("recorded {} frames to {}", recorder->frameCount(), o.record);
    }
    if (memory) {
      if (std::string err = memory->write(o.memoryReport); !err.empty()) exitCode = fail("--memory-report: " + err);
      else engine::log::info("memory report written to {}", o.memoryReport);
    }
    if (!o.dump.empty()) {
      if (std::string err = engine::writeDump(world, o.dump); !err.empty()) return fail("--dump: " + err);
      engine::log::info("state written to {}", o.dump);
    }
    world.notifyQuit();
  }
  return exitCode;
}

}  // namespace app
