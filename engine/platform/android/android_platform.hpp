#pragma once
// Android only (not built on the desktop): the platform of platform.hpp on an Android device.
// Language from the system's default Locale, data in the app's private files folder
// (Context.getFilesDir(), removed with the app and never shared with other apps), the device
// model from Build.MODEL, and links opened with an ACTION_VIEW intent through
// com.dollhouse.bridge.DollhouseBridge. Everything shared (overrides, clocks, the URL check)
// is the base class's, exactly as on the desktop.

#include <functional>
#include <string>

#include "engine/platform/platform.hpp"

namespace engine::platform::android {

/// Hands an already checked link to the system (default: an intent through the bridge).
using LinkLauncher = std::function<OpenUrlResult(const std::string& url)>;

/// The game's content copied out of the APK into the app's no-backup folder (done once per
/// installed version, on the calling thread: call it from the game's thread, not the UI's).
PathResult unpackedAssetsFolder();

class AndroidPlatform final : public Platform {
 public:
  AndroidPlatform();
  /// `launcher` replaces the intent (a headless run records the link instead).
  explicit AndroidPlatform(LinkLauncher launcher);

 protected:
  std::optional<LocaleInfo> systemLocale() const override;
  PathResult systemDataFolder() const override;
  /// Used on the device only (the promotion row lays itself out for tablets by it); never
  /// sent anywhere.
  std::string systemDeviceModel() const override;
  OpenUrlResult launchUrl(const std::string& url) override;

 private:
  LinkLauncher launcher_;
};

}  // namespace engine::platform::android
