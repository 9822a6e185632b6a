#include "app/app.hpp"

#include <chrono>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/dump.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/platform/platform.hpp"

namespace app {

namespace {

int fail(const std::string& why) {
  engine::log::error("{}", why);
  return 1;
}

}  // namespace

int run(Options o) {
  namespace platform = engine::platform;
  platform::setCurrent(platform::makeDefaultPlatform());
  platform::Platform& plat = platform::current();
  if (!o.lang.empty() && !plat.setLanguageOverride(o.lang)) return fail("--lang: \"" + o.lang + "\" is not a language");
  if (!o.dataDir.empty()) plat.setDataFolderOverride(o.dataDir);
  if (auto folder = plat.ensureDataFolder(); !folder.ok()) return fail("data folder: " + folder.error);
  if (!o.assets.empty()) engine::Resources::instance().setRoot(o.assets);

  if (o.headless) {
    if (o.frames < 0) o.frames = 300;
    if (o.fixedDt <= 0) o.fixedDt = 1.f / 60.f;
  }

  engine::World world;
  if (o.fixedDt > 0) world.setFixedDelta(o.fixedDt);
  world.setRealClock([&plat] { return plat.realtimeSinceStartup(); });
  if (o.seed != 0) world.random().seed(o.seed);
  engine::addJsonSceneProvider(world);
  if (std::string err = world.loadScene(o.scene); !err.empty()) return fail("--scene: " + err);
  engine::log::info("scene \"{}\" loaded: {} objects", o.scene, world.objectCount());

  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
    auto now = clock::now();
    float real = std::chrono::duration<float>(now - last).count();
    last = now;
    world.step(real);
    if (!o.headless) std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }

  if (!o.dump.empty()) {
    if (std::string err = engine::writeDump(world, o.dump); !err.empty()) return fail("--dump: " + err);
    engine::log::info("state written to {}", o.dump);
  }
  world.notifyQuit();
  return 0;
}

}  // namespace app
