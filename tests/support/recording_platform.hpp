#pragma once
// A desktop platform whose URL opener only writes down what it was given, for tests that
// check which store or web page a tap would open without starting a browser. install() puts
// it in place of the process's platform (in English, so texts and gate questions are known)
// and restore() puts the previous platform back; call them where the fixture's set-up and
// tear-down need the platform to change.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/desktop_platform.hpp"

namespace testsupport {

class RecordingPlatform {
 public:
  RecordingPlatform() = default;
  RecordingPlatform(const RecordingPlatform&) = delete;  // the opener points at this object
  RecordingPlatform& operator=(const RecordingPlatform&) = delete;
  ~RecordingPlatform() { restore(); }

  /// Installs the recording platform with `language` as the system language.
  void install(std::string_view language = "en") {
    engine::platform::DesktopPlatform::Options options;
    options.launcher = [this](const std::vector<std::string>& argv) {
      launched.push_back(argv.back());
      return engine::platform::OpenUrlResult{};
    };
    auto previous = engine::platform::setCurrent(std::make_unique<engine::platform::DesktopPlatform>(options));
    if (!installed_) previous_ = std::move(previous);
    installed_ = true;
    engine::platform::current().setLanguageOverride(language);
  }

  /// Puts back the platform that was current before install(); does nothing when not installed.
  void restore() {
    if (!installed_) return;
    installed_ = false;
    engine::platform::setCurrent(std::move(previous_));
  }

  /// Every URL handed to the system opener, oldest first.
  std::vector<std::string> launched;

 private:
  std::unique_ptr<engine::platform::Platform> previous_;
  bool installed_ = false;
};

}  // namespace testsupport
