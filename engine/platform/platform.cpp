/*
 * Language, device model and data folder come from a stored override when there is one, and
 * otherwise from a subclass hook that is asked again on each call. A setter that refuses a value
 * leaves the old one in place. Asking for the data folder touches no disk; ensureDataFolder is the
 * step that creates it, so it has to run before anything is written there. The process's platform
 * sits in one owning slot that current() fills on demand and setCurrent() swaps.
 */
#include "engine/platform/platform.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/url.hpp"

namespace engine::platform {
namespace {

// A static inside a function is built on first use, so current() also works while other files'
// globals are still being constructed.
std::unique_ptr<Platform>& currentSlot() {
  static std::unique_ptr<Platform> slot;
  return slot;
}

// The size test spares the root: "/" stays as it is, while "/data//" becomes "/data".
std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Keeps log lines and reports readable: a device name is outside text.
std::string cleanDeviceModel(std::string_view raw) {
  std::string out;
  for (char c : raw) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative; without the cast it would count
    // as below 0x20 and be blanked.
    const unsigned char u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? ' ' : c;
  }
  // Trimming follows the replacement, so a trailing newline, a space by now, goes too.
  const auto first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  out = out.substr(first, out.find_last_not_of(' ') - first + 1);
  if (out.size() > 128) out.resize(128);
  return out;
}

}  // namespace

bool isValidApplicationId(std::string_view id) {
  int parts = 0;
  size_t start = 0;
  // The test is <= so that a trailing dot yields one more, empty part: in "com.app." start reaches
  // 8, the size, and the id is refused. An empty id fails the same way. Otherwise start ends at
  // size + 1 and the loop stops.
  while (start <= id.size()) {
    size_t end = id.find('.', start);
    if (end == std::string_view::npos) end = id.size();
    std::string_view part = id.substr(start, end - start);
    if (part.empty()) return false;
    const char f = part.front();
    if (!((f >= 'a' && f <= 'z') || (f >= 'A' && f <= 'Z'))) return false;
    for (char c : part) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_';
      if (!ok) return false;
    }
    ++parts;
    start = end + 1;
  }
  return parts >= 2;
}

std::optional<std::string> createFolderTree(const std::string& path) {
  if (path.empty()) return "no folder given";
  std::filesystem::path full(path);
  std::filesystem::path prefix;
  // Goes from the root down, so each mkdir finds its parent already there.
  for (const auto& part : full) {
    prefix /= part;
    // The root needs no creating, and a trailing slash gives an empty last part.
    if (part == "/" || part.empty()) continue;
    const std::string p = prefix.string();
    struct stat st {};
    // stat follows symbolic links, so a link to a folder is accepted as a folder.
    if (::stat(p.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return "'" + p + "' exists and is not a folder";
      continue;
    }
    // Only "does not exist" leads on to mkdir; a denied search, for one, is reported as it is.
    if (errno != ENOENT) return "cannot look at '" + p + "': " + std::strerror(errno);
    // 0700: the data of a child's game is nobody else's business on a shared machine.
    if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST)
      return "cannot create folder '" + p + "': " + std::strerror(errno);
    // EEXIST means something else made the name since the first look; this second look accepts it
    // only if it is a folder.
    if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
      return "'" + p + "' could not be made a folder";
  }
  return std::nullopt;
}

std::string Platform::language() const { return locale().language; }

LocaleInfo Platform::locale() const {
  // The override replaces the whole locale, not just the language: "zh" on a zh_TW system has no
  // region, so isTraditionalChinese() turns false.
  if (languageOverride_) return *languageOverride_;
  if (auto sys = systemLocale()) return *sys;
  return LocaleInfo{std::string(kDefaultLanguage), {}, {}};
}

bool Platform::isChinese() const { return language() == "zh"; }

// The qualifier is needed, since the bare name would find this member, which takes no argument.
bool Platform::isTraditionalChinese() const { return platform::isTraditionalChinese(locale()); }

bool Platform::setLanguageOverride(std::string_view localeName) {
  if (localeName.empty()) {
    languageOverride_.reset();
    return true;
  }
  auto parsed = parseLocale(localeName);
  if (!parsed) {
    log::warn("platform: '{}' names no language; keeping the current one", localeName);
    return false;
  }
  languageOverride_ = std::move(*parsed);
  return true;
}

bool Platform::setApplicationId(std::string_view id) {
  if (!isValidApplicationId(id)) {
    log::warn("platform: '{}' is not a valid application id; keeping '{}'", id, applicationId_);
    return false;
  }
  applicationId_ = std::string(id);
  return true;
}

std::string Platform::deviceModel() const {
  if (deviceModelOverride_) return *deviceModelOverride_;
  // Only the system's name is cleaned; an override is returned exactly as it was set.
  return cleanDeviceModel(systemDeviceModel());
}

void Platform::setDeviceModel(std::string_view model) {
  if (model.empty())
    deviceModelOverride_.reset();
  else
    deviceModelOverride_ = std::string(model);
}

PathResult Platform::dataFolder() const {
  if (dataFolderOverride_) return PathResult{*dataFolderOverride_, {}};
  return systemDataFolder();
}

void Platform::setDataFolderOverride(std::string_view path) {
  if (path.empty()) {
    dataFolderOverride_.reset();
    return;
  }
  std::error_code ec;
  // Fixed here, so that a later change of the working folder does not move the data.
  auto abs = std::filesystem::absolute(std::filesystem::path(path), ec);
  // absolute() only fails when the working folder is gone; keep the path as given then.
  std::string chosen = ec ? std::string(path) : abs.lexically_normal().string();
  // lexically_normal() keeps a final slash ("/a/./b/" becomes "/a/b/"), but PathResult promises a
  // path without one.
  dataFolderOverride_ = withoutTrailingSlash(std::move(chosen));
}

PathResult Platform::ensureDataFolder() const {
  PathResult folder = dataFolder();
  if (!folder.ok()) {
    log::error("platform: no data folder: {}", folder.error);
    return folder;
  }
  if (auto err = createFolderTree(folder.path)) {
    log::error("platform: data folder unavailable: {}", *err);
    return PathResult{{}, *err};
  }
  return folder;
}

void Platform::setScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    log::warn("platform: ignoring screen size {}x{}", width, height);
    return;
  }
  screen_ = ScreenSize{width, height};
}

Orientation Platform::orientation() const {
  return screen_.width >= screen_.height ? Orientation::Landscape : Orientation::Portrait;
}

OpenUrlResult Platform::openUrl(std::string_view url) {
  // A value from checkUrl is the reason for refusal, so launchUrl is reached only when there is
  // none.
  if (auto why = checkUrl(url)) {
    log::warn("platform: not opening URL: {}", *why);
    return OpenUrlResult{*why};
  }
  OpenUrlResult result = launchUrl(std::string(url));
  if (!result.ok()) log::warn("platform: opening '{}' failed: {}", url, result.error);
  return result;
}

Platform& current() {
  auto& slot = currentSlot();
  // After setCurrent(nullptr) the next call lands here again and builds a new default platform.
  if (!slot) slot = makeDefaultPlatform();
  return *slot;
}

std::unique_ptr<Platform> setCurrent(std::unique_ptr<Platform> platform) {
  auto& slot = currentSlot();
  std::unique_ptr<Platform> old = std::move(slot);
  slot = std::move(platform);
  return old;
}

ProcessMemory processMemory() {
  ProcessMemory m;
  // Both kernels keep "VmRSS:   1234 kB" and "VmHWM:" (the high-water mark) in this file.
  std::ifstream in("/proc/self/status");
  std::string line;
  bool rss = false, hwm = false;
  // If the file cannot be opened the loop ends at once, and `known` stays false.
  while (std::getline(in, line)) {
    auto field = [&](const char* key, double& out) {
      const size_t n = std::strlen(key);
      if (line.compare(0, n, key) != 0) return false;
      try {
        // stod skips the leading blanks and stops at the unit: "VmRSS:   2048 kB" gives 2048 /
        // 1024 = 2.0. It throws when no number follows, which counts as not found.
        out = std::stod(line.substr(n)) / 1024.0;
      } catch (const std::exception&) {
        return false;
      }
      return true;
    };
    rss = rss || field("VmRSS:", m.residentMB);
    hwm = hwm || field("VmHWM:", m.peakMB);
  }
  m.known = rss && hwm;
  return m;
}

}  // namespace engine::platform
