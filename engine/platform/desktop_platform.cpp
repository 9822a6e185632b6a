/*
 * Answers the platform's questions on a Linux desktop and opens links by starting a program. The
 * constructor fills empty options with the real environment and spawnDetached(), so the methods
 * use them without checking. A link goes from launchUrl() through openerArguments() to the
 * launcher. The data folder comes from the environment first and the account database second. The
 * headless variant is the same platform with a launcher that reports the link and starts nothing.
 */
#include "engine/platform/desktop_platform.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.hpp"

extern char** environ;

namespace engine::platform {
namespace {

bool isAbsolute(std::string_view p) { return !p.empty() && p.front() == '/'; }

// Appends the optional subfolder and the game's folder, then tidies the path: "/srv/u/" with
// ".local/share" becomes "/srv/u/.local/share/dollhouse".
std::string joinData(std::string_view base, std::string_view sub) {
  std::filesystem::path p(base);
  if (!sub.empty()) p /= sub;
  p /= kDataFolderName;
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string accountHomeFolder() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf may answer -1 when it has no fixed limit; 16384 bytes are used then.
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  // A missing account is no error to getpwuid_r: it returns 0 and leaves found null, so both are
  // checked.
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found ||
      !found->pw_dir)
    return {};
  // pw_dir points into buf, so it is returned as a string of its own.
  return found->pw_dir;
}

// Frees what posix_spawn needs on every way out.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  // Raised only after the matching init succeeds, since destroying an object that was never
  // initialised is undefined.
  bool actionsReady = false, attrReady = false;
  ~SpawnSetup() {
    if (actionsReady) posix_spawn_file_actions_destroy(&actions);
    if (attrReady) posix_spawnattr_destroy(&attr);
  }
};

}  // namespace

OpenUrlResult spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return OpenUrlResult{"no program to start"};
  std::vector<char*> cargv;
  cargv.reserve(argv.size() + 1);
  // The pointers borrow from argv, which outlives the spawn call. The exec family takes char* but
  // does not write to the strings.
  for (const auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
  cargv.push_back(nullptr);

  SpawnSetup setup;
  if (posix_spawn_file_actions_init(&setup.actions) != 0)
    return OpenUrlResult{"cannot prepare to start " + argv[0]};
  setup.actionsReady = true;
  // The opener must never wait on our terminal for input.
  if (posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0) != 0)
    return OpenUrlResult{"cannot prepare to start " + argv[0]};
  if (posix_spawnattr_init(&setup.attr) != 0)
    return OpenUrlResult{"cannot prepare to start " + argv[0]};
  setup.attrReady = true;
  // The child starts with no blocked signals and default handlers, whatever ours are.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&setup.attr, &none);
  posix_spawnattr_setsigdefault(&setup.attr, &all);
  // Without these flags the mask and the default set above would be ignored.
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  // The error comes back as the return value, not through errno, hence strerror(rc).
  const int rc = posix_spawnp(&pid, cargv[0], &setup.actions, &setup.attr, cargv.data(), environ);
  if (rc != 0) return OpenUrlResult{"cannot start " + argv[0] + ": " + std::strerror(rc)};

  // The opener may outlive the call by a while (some start the browser and wait for it), so
  // it is reaped off the main thread rather than left as a zombie.
  std::thread([pid, name = argv[0]] {
    // Runs after spawnDetached may have returned, so the thread holds copies of the pid and the
    // name, not references to argv.
    int status = 0;
    pid_t got;
    do {
      got = ::waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    // Any failure other than an interrupted wait leaves no status to report.
    if (got < 0) return;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      log::warn("platform: {} exited with status {}", name, WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
      log::warn("platform: {} was ended by signal {}", name, WTERMSIG(status));
  }).detach();
  return OpenUrlResult{};
}

PathResult resolveDesktopDataFolder(const EnvLookup& env, std::string_view accountHome) {
  // The XDG rules: a relative XDG_DATA_HOME is invalid and must be ignored.
  if (auto xdg = env("XDG_DATA_HOME"); xdg && isAbsolute(*xdg)) return {joinData(*xdg, {}), {}};
  if (auto home = env("HOME"); home && isAbsolute(*home))
    return {joinData(*home, ".local/share"), {}};
  // The default empty accountHome is not absolute, so a call without one ends in the error below.
  if (isAbsolute(accountHome)) return {joinData(accountHome, ".local/share"), {}};
  return {{}, "neither XDG_DATA_HOME nor HOME is an absolute path, and the account has no home"};
}

DesktopPlatform::DesktopPlatform() : DesktopPlatform(Options{}) {}

DesktopPlatform::DesktopPlatform(Options options) : options_(std::move(options)) {
  if (!options_.env) options_.env = systemEnvironment();
  if (!options_.launcher) options_.launcher = spawnDetached;
}

std::vector<std::string> DesktopPlatform::openerArguments(const std::string& url) {
  // The URL is one argument of its own, so no shell splits it or expands characters such as & in
  // it.
  return {"xdg-open", url};
}

std::optional<LocaleInfo> DesktopPlatform::systemLocale() const {
  return localeFromEnvironment(options_.env);
}

PathResult DesktopPlatform::systemDataFolder() const {
  // First try without the account's home: the user database is read only when the environment
  // gives no usable folder.
  PathResult r = resolveDesktopDataFolder(options_.env);
  if (r.ok()) return r;
  return resolveDesktopDataFolder(options_.env, accountHomeFolder());
}

std::string DesktopPlatform::systemDeviceModel() const {
  std::ifstream in(options_.dmiProductNamePath);
  std::string line;
  if (in && std::getline(in, line)) {
    // A line of nothing but blanks counts as no answer and gives the default model.
    if (line.find_first_not_of(" \t\r") != std::string::npos) return line;
  }
  return std::string(kDesktopDeviceModel);
}

OpenUrlResult DesktopPlatform::launchUrl(const std::string& url) {
  return options_.launcher(openerArguments(url));
}

std::unique_ptr<Platform> makeDefaultPlatform() { return std::make_unique<DesktopPlatform>(); }

std::unique_ptr<Platform> makeHeadlessPlatform(std::function<void(const std::string&)> onLink) {
  DesktopPlatform::Options opt;
  opt.launcher = [onLink = std::move(onLink)](const std::vector<std::string>& argv) {
    // Relies on openerArguments() putting the URL last; a further argument after it would be
    // reported in its place.
    if (onLink) onLink(argv.empty() ? std::string() : argv.back());
    return OpenUrlResult{};
  };
  return std::make_unique<DesktopPlatform>(opt);
}

}  // namespace engine::platform
