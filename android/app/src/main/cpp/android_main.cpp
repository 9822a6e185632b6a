// The game's entry on Android: SDL's activity starts a thread that calls SDL_main. The
// command line of the desktop has no meaning here; the content folder comes from the APK
// (unpacked once per version) and the data folder is the platform's (the app's files folder).
#include <SDL.h>

#include <exception>

#include "app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/android/android_platform.hpp"

extern "C" int SDL_main(int, char*[]) {
  try {
    const engine::platform::PathResult assets = engine::platform::android::unpackedAssetsFolder();
    if (!assets.ok()) {
      engine::log::error("android: {}", assets.error);
      return 1;
    }
    app::Options o;
    o.assets = assets.path;
    return app::run(o);
  } catch (const std::exception& e) {
    engine::log::error("dollhouse: {}", e.what());
  } catch (...) {
    engine::log::error("dollhouse: stopped by an unknown error");
  }
  return 1;
}
