#include "game/frame/PlayerPrefs.hpp"

#include "engine/core/log.hpp"
#include "engine/data/preferences.hpp"
#include "engine/platform/platform.hpp"

namespace game {
namespace {

struct Store {
  engine::Preferences prefs;
  std::string folder;  // the data folder prefs was opened in
};

Store& store() {
  static Store s;
  return s;
}

// The open store of the current data folder, or null (logged) when there is none.
engine::Preferences* openStore() {
  Store& s = store();
  engine::platform::Platform& plat = engine::platform::current();
  engine::platform::PathResult folder = plat.dataFolder();
  if (folder.ok() && s.prefs.isOpen() && folder.path == s.folder) return &s.prefs;
  s.prefs.close();
  s.folder.clear();
  // ensureDataFolder logs why a folder cannot be had; Preferences::open logs why the file
  // cannot be opened. Both are retried on the next call, so a passing fault heals itself.
  folder = plat.ensureDataFolder();
  if (!folder.ok()) return nullptr;
  // A damaged store is moved aside and replaced (what can be read is carried over); one in
  // a folder we may not write is opened for reading, so saved progress is not lost to view.
  if (!s.prefs.openOrRecover(folder.path)) return nullptr;
  s.folder = folder.path;
  return &s.prefs;
}

// A fallback no stored text carries in practice: it holds NUL bytes. Seeing it back from a
// read of a key that exists means the read itself failed.
constexpr char kReadFailedText[] = "\0dh:read-failed\0";
constexpr std::string_view kReadFailed{kReadFailedText, sizeof kReadFailedText - 1};

}  // namespace

PlayerPrefs::ReadResult PlayerPrefs::Read(std::string_view key) {
  engine::Preferences* p = openStore();
  if (!p) return {ReadState::Unavailable, {}};
  if (!p->hasKey(key)) return {ReadState::Missing, {}};
  std::string value = p->getString(key, kReadFailed);
  if (value == kReadFailed) return {ReadState::Unavailable, {}};
  return {ReadState::Found, std::move(value)};
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  ReadResult r = Read(key);
  return r.state == ReadState::Found ? std::move(r.value) : std::string(fallback);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Read(key).state == ReadState::Found; }

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  engine::Preferences* p = openStore();
  if (!p) {
    engine::log::error("preferences: '{}' not stored: the store is unavailable", key);
    return false;
  }
  return p->setString(key, value).ok();
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
  engine::Preferences* p = openStore();
  if (!p) {
    engine::log::error("preferences: '{}' not removed: the store is unavailable", key);
    return false;
  }
  return p->deleteKey(key).ok();
}

bool PlayerPrefs::IsAvailable() { return openStore() != nullptr; }

void PlayerPrefs::Close() {
  Store& s = store();
  s.prefs.close();
  s.folder.clear();
}

}  // namespace game
