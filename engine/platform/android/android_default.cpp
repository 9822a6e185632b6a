// Android only (not built on the desktop): the platform this build makes by default. Apart
// from android_platform.cpp so that the host check (tests/CMakeLists.txt) can link the
// platform class into a test without replacing the desktop's default.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/android/android_platform.hpp"

namespace engine::platform {

std::unique_ptr<Platform> makeDefaultPlatform() { return std::make_unique<android::AndroidPlatform>(); }

std::unique_ptr<Platform> makeHeadlessPlatform(std::function<void(const std::string&)> onLink) {
  return std::make_unique<android::AndroidPlatform>([onLink = std::move(onLink)](const std::string& url) {
    if (onLink) onLink(url);
    return OpenUrlResult{};
  });
}

}  // namespace engine::platform
