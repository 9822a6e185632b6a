#pragma once
// The Linux desktop platform: language from the locale environment, data under the XDG data
// folder, the device model from DMI, and pages opened with xdg-open. Every outside input
// (environment, DMI file, the program that opens URLs) can be replaced for tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine::platform {

/// Name of the game's folder inside the XDG data folder.
inline constexpr std::string_view kDataFolderName = "dollhouse";

/// The desktop device model when DMI says nothing.
inline constexpr std::string_view kDesktopDeviceModel = "Linux desktop";

/// Starts a program from an argument vector (argv[0] is looked up on PATH).
using ProgramLauncher = std::function<OpenUrlResult(const std::vector<std::string>& argv)>;

/// Starts `argv` without a shell, stdin on /dev/null, and reaps it in the background (a
/// non-zero exit is logged). The result says whether the program could be started.
OpenUrlResult spawnDetached(const std::vector<std::string>& argv);

/// $XDG_DATA_HOME/dollhouse when XDG_DATA_HOME is an absolute path, else
/// $HOME/.local/share/dollhouse when HOME is absolute, else `accountHome`/.local/share/dollhouse
/// (the home folder of the user's account) when that is absolute; an error otherwise.
PathResult resolveDesktopDataFolder(const EnvLookup& env, std::string_view accountHome = {});

/// The platform of the Linux desktop.
class DesktopPlatform final : public Platform {
 public:
  /// Where the outside answers come from; the defaults read the real system.
  struct Options {
    EnvLookup env;  ///< empty: the process environment
    std::string dmiProductNamePath = "/sys/devices/virtual/dmi/id/product_name";
    ProgramLauncher launcher;  ///< empty: spawnDetached
  };

  DesktopPlatform();
  explicit DesktopPlatform(Options options);

  /// The argument vector used to open `url`.
  static std::vector<std::string> openerArguments(const std::string& url);

 protected:
  std::optional<LocaleInfo> systemLocale() const override;
  PathResult systemDataFolder() const override;
  std::string systemDeviceModel() const override;
  OpenUrlResult launchUrl(const std::string& url) override;

 private:
  Options options_;
};

}  // namespace engine::platform
