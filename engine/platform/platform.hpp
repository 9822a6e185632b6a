#pragma once
// What the game asks of the device it runs on: language, application id, where to keep its
// data, the device model, the screen, the clocks, and opening store and web pages.
//
// `Platform` holds what every platform shares (overrides from the command line, settings,
// the clocks, URL checks) and asks its subclass only for the raw system answers, so a new
// platform implements a handful of hooks and never has to call back into the base.
// One platform object serves the whole process through current() / setCurrent().

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/clock.hpp"
#include "engine/platform/language.hpp"

namespace engine::platform {

/// The application id used unless the build or the app sets another.
inline constexpr std::string_view kDefaultApplicationId = "com.dollhouse.game";

/// A path, or why there is none.
struct PathResult {
  std::string path;   ///< absolute path, without a trailing '/'; empty on failure
  std::string error;  ///< empty on success
  bool ok() const { return error.empty(); }
};

/// Whether a URL was handed to the system, and why not.
struct OpenUrlResult {
  std::string error;  ///< empty when the opener was started
  bool ok() const { return error.empty(); }
};

/// Screen size in pixels.
struct ScreenSize {
  int width = 1920;
  int height = 1080;
  bool operator==(const ScreenSize&) const = default;
};

/// Which way the screen is held; a square screen counts as landscape.
enum class Orientation { Landscape, Portrait };

/// True for an Android-style package id: two or more dot-separated parts, each a letter
/// followed by letters, digits or '_'.
bool isValidApplicationId(std::string_view id);

/// Creates `path` and any missing parents (new folders private to the user); the error names
/// the folder that failed and why.
std::optional<std::string> createFolderTree(const std::string& path);

/// The device-facing services of one platform.
class Platform {
 public:
  virtual ~Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // --- language
  /// Language code of the system, or of the override: "zh", "en", ...
  std::string language() const;
  /// The full locale behind language(): region and script as well.
  LocaleInfo locale() const;
  /// True when the language is Chinese (simplified or traditional).
  bool isChinese() const;
  /// True when the language is Chinese written with traditional characters.
  bool isTraditionalChinese() const;
  /// Uses `localeName` ("zh", "zh_TW", "en-US") instead of the system language. Returns
  /// false and keeps the previous choice when the name carries no language; empty clears.
  bool setLanguageOverride(std::string_view localeName);

  // --- identity
  /// The application (package) id: kDefaultApplicationId unless set.
  const std::string& applicationId() const { return applicationId_; }
  /// Sets the application id; returns false and keeps the old one when `id` is malformed.
  bool setApplicationId(std::string_view id);
  /// The device model ("Pad 5", "ThinkPad X1"), or the test value when one is set.
  std::string deviceModel() const;
  /// Replaces the device model reported; empty returns to the system's.
  void setDeviceModel(std::string_view model);

  // --- persistent data
  /// Where the game keeps data that survives a restart, without creating it.
  PathResult dataFolder() const;
  /// Uses `path` instead of the system folder (made absolute now); empty clears.
  void setDataFolderOverride(std::string_view path);
  /// dataFolder(), created when missing; the error says why it could not be.
  PathResult ensureDataFolder() const;

  // --- screen
  /// Size of the screen (the window on the desktop), set by the window layer.
  ScreenSize screenSize() const { return screen_; }
  /// Called by the window layer when the size changes; non-positive sizes are ignored.
  void setScreenSize(int width, int height);
  /// Landscape when the screen is at least as wide as it is high.
  Orientation orientation() const;

  // --- clocks
  /// The clocks; tests pin them through this.
  Clocks& clocks() { return clocks_; }
  const Clocks& clocks() const { return clocks_; }
  /// The current local time.
  WallTime localTime() const { return clocks_.localNow(); }
  /// The current time in UTC.
  WallTime utcTime() const { return clocks_.utcNow(); }
  /// Seconds of real time since the program started.
  double realtimeSinceStartup() const { return clocks_.realtimeSinceStartup(); }

  // --- links
  /// Opens a web or store page after checkUrl() accepts it; reports why not otherwise.
  OpenUrlResult openUrl(std::string_view url);

 protected:
  Platform() = default;

  /// The system's locale; nullopt when it has none usable (English is used then).
  virtual std::optional<LocaleInfo> systemLocale() const = 0;
  /// The system's folder for persistent data of this game.
  virtual PathResult systemDataFolder() const = 0;
  /// The system's device model; empty when unknown.
  virtual std::string systemDeviceModel() const = 0;
  /// Hands an already checked URL to the system.
  virtual OpenUrlResult launchUrl(const std::string& url) = 0;

 private:
  std::optional<LocaleInfo> languageOverride_;
  std::string applicationId_{kDefaultApplicationId};
  std::optional<std::string> deviceModelOverride_;
  std::optional<std::string> dataFolderOverride_;
  ScreenSize screen_;
  Clocks clocks_;
};

/// The process's resident memory, for memory reports and benchmarks.
struct ProcessMemory {
  double residentMB = 0;  ///< now
  double peakMB = 0;      ///< the most it has been since the process started
  bool known = false;     ///< false where the system does not tell
};
/// Read from the kernel's process status (Linux and Android); unknown elsewhere.
ProcessMemory processMemory();

/// The platform of this process; made on first use by makeDefaultPlatform().
Platform& current();
/// Installs `platform` as current() and returns the previous one (null if there was none).
/// Call from the main thread while nothing else holds a reference to the old platform.
std::unique_ptr<Platform> setCurrent(std::unique_ptr<Platform> platform);
/// The platform this build runs on (the desktop one on Linux, android/android_platform.cpp on Android).
std::unique_ptr<Platform> makeDefaultPlatform();
/// The same platform for a headless run (a script, a test): it starts no program and opens
/// no page; every link that passed the URL check goes to `onLink` instead.
std::unique_ptr<Platform> makeHeadlessPlatform(std::function<void(const std::string&)> onLink);

}  // namespace engine::platform
