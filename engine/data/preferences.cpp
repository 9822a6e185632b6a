#include "engine/data/preferences.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

// [SECTION] helpers
// [SECTION] open and close
// [SECTION] reads
// [SECTION] writes

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] helpers

// Keys show up in log lines; a runaway key must not flood them. Values are never logged.
std::string shortKey(std::string_view key) {
  constexpr size_t kMax = 64;
  if (key.size() <= kMax) return std::string(key);
  return std::string(key.substr(0, kMax)) + "...";
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL rather than
// as an empty text.
int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(),
                           static_cast<int>(text.size()), SQLITE_STATIC);
}

// The reason SQLite gives, with the system's reason when a file operation failed.
std::string sqliteReason(sqlite3* db, int rc) {
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int ext = db ? sqlite3_extended_errcode(db) : rc;
  reason += " (code " + std::to_string(ext) + ")";
  if (db) {
    const int sysErr = sqlite3_system_errno(db);
    if (sysErr != 0) reason += std::string(": ") + std::strerror(sysErr);
  }
  return reason;
}

// A write to a store that never opened (or failed to) is refused with a reason, never lost
// silently.
Preferences::Status notOpen(std::string_view what, std::string_view key) {
  std::string reason = std::string(what) + (key.empty() ? "" : " '" + shortKey(key) + "'") +
                       " failed: the preferences store is not open";
  log::error("preferences: {}", reason);
  return Preferences::Status::failure(std::move(reason));
}

// Resets a statement on every way out of a read, so no read transaction stays open and
// blocks the write-ahead log from being checkpointed.
struct ResetOnExit {
  sqlite3_stmt* stmt;
  ~ResetOnExit() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

}  // namespace

Preferences::Status Preferences::Status::failure(std::string reason) {
  Status s;
  s.failed_ = true;
  s.error_ = reason.empty() ? "unknown error" : std::move(reason);
  return s;
}

Preferences::Status Preferences::Status::damagedFile(std::string reason) {
  Status s = failure(std::move(reason));
  s.damaged_ = true;
  return s;
}

namespace {

// Codes that say the file's bytes are wrong, as opposed to the system refusing us.
bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A file name as an SQLite URI: everything but plain path characters percent-encoded, so a
// folder name holding '?', '#' or '%' cannot turn into URI parameters.
std::string fileUri(const std::string& file, const char* params) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char ch : file) {
    if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      uri += static_cast<char>(ch);
    } else {
      uri += '%';
      uri += hex[ch >> 4];
      uri += hex[ch & 15];
    }
  }
  return uri + "?" + params;
}

// Opens `file` for reading only; null when SQLite cannot even start on it.
sqlite3* openForReading(const std::string& file, const char* params) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE;
  if (sqlite3_open_v2(fileUri(file, params).c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// True when `db` answers a read of the table.
bool readable(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  return ok;
}

// Every key and value that can still be read from a damaged store: a scan of the table as
// far as it goes, then a direct look-up of the keys that matter most in case the scan broke
// off before them.
std::vector<std::pair<std::string, std::string>> salvage(const std::string& file) {
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3* db = openForReading(file, "mode=ro");
  if (!db) db = openForReading(file, "immutable=1");
  if (!db) return rows;
  auto text = [](sqlite3_stmt* st, int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
  };
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) rows.emplace_back(text(st, 0), text(st, 1));
  }
  sqlite3_finalize(st);
  st = nullptr;
  const bool haveData = std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r.first == "data"; });
  if (!haveData && sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'data'", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    rows.emplace_back("data", text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// The first name beside `file` that nothing uses: "<file>.damaged", then ".damaged.2", ...
std::string asideName(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int i = 1; i < 1000; ++i) {
    std::string name = file + ".damaged" + (i == 1 ? "" : "." + std::to_string(i));
    if (!fs::exists(name, ec) && !fs::exists(name + "-wal", ec)) return name;
  }
  return {};
}

}  // namespace

Preferences::~Preferences() { close(); }

// ---------------------------------------------------------------------------------------------
// [SECTION] open and close

Preferences::Status Preferences::open(const std::string& folder) {
  close();
  lastOpenCode_ = SQLITE_OK;
  auto refuse = [&](std::string reason, bool damaged = false, int code = 0) {
    log::error("preferences: cannot open the store in '{}': {}", folder, reason);
    lastOpenCode_ = code ? code : db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    close();
    std::string full = "cannot open preferences in '" + folder + "': " + reason;
    return damaged ? Status::damagedFile(std::move(full)) : Status::failure(std::move(full));
  };
  // Asked right after a failed step, before close() forgets it.
  auto damagedNow = [&] { return db_ && isDamage(sqlite3_extended_errcode(db_)); };
  if (folder.empty()) return refuse("no folder given");

  std::error_code ec;
  const auto folderStatus = std::filesystem::status(folder, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) return refuse(ec.message());
  if (!std::filesystem::exists(folderStatus)) return refuse("the folder does not exist");
  if (!std::filesystem::is_directory(folderStatus)) return refuse("it is not a folder");

  const std::string file = (std::filesystem::path(folder) / kFileName).string();
  const auto fileStatus = std::filesystem::status(file, ec);
  if (std::filesystem::exists(fileStatus) && !std::filesystem::is_regular_file(fileStatus))
    return refuse("'" + file + "' exists and is not a file");

  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
  const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return refuse(sqliteReason(db_, rc));
  path_ = file;
  sqlite3_busy_timeout(db_, busyTimeoutMs_);

  // The first statement reads the file: a file that is not a database fails here.
  sqlite3_stmt* mode = nullptr;
  if (!prepare(&mode, "PRAGMA journal_mode=WAL")) return refuse(sqliteReason(db_, SQLITE_ERROR), damagedNow());
  std::string journal;
  const int modeRc = sqlite3_step(mode);
  if (modeRc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(mode, 0);
    journal = text ? reinterpret_cast<const char*>(text) : "";
  }
  std::string modeError = modeRc == SQLITE_ROW ? std::string() : sqliteReason(db_, modeRc);
  sqlite3_finalize(mode);
  if (!modeError.empty()) return refuse(modeError, isDamage(modeRc), modeRc);
  // Without WAL (a file system with no shared memory) the rollback journal still keeps each
  // write atomic, so the store carries on rather than lose the player's progress.
  if (journal != "wal")
    log::warn("preferences: '{}' runs in journal mode '{}' instead of WAL", file, journal);

  if (Status s = exec("PRAGMA synchronous=FULL"); !s) return refuse(s.error(), damagedNow());
  if (Status s = exec("CREATE TABLE IF NOT EXISTS prefs("
                      "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
      !s)
    return refuse(s.error(), damagedNow());

  // A damaged file is reported now, with its reason, rather than as odd reads later.
  sqlite3_stmt* check = nullptr;
  if (!prepare(&check, "PRAGMA quick_check")) return refuse(sqliteReason(db_, SQLITE_ERROR), damagedNow());
  std::string verdict;
  const int checkRc = sqlite3_step(check);
  if (checkRc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    verdict = text ? reinterpret_cast<const char*>(text) : "";
  } else {
    verdict = sqliteReason(db_, checkRc);
  }
  const bool checkDamaged = checkRc == SQLITE_ROW || isDamage(checkRc);
  sqlite3_finalize(check);
  if (verdict != "ok") {
    // The check lists every bad page; its first two lines ("*** in database main ***" and
    // the first fault) say enough for a log line and a report.
    std::string brief;
    size_t start = 0;
    for (int line = 0; line < 2 && start < verdict.size(); ++line) {
      size_t end = verdict.find('\n', start);
      if (end == std::string::npos) end = verdict.size();
      if (!brief.empty()) brief += ' ';
      brief += verdict.substr(start, end - start);
      start = end + 1;
    }
    if (brief.size() > 200) brief.resize(200);
    return refuse("the database is damaged: " + brief, checkDamaged);
  }

  if (Status s = prepareAll(); !s) return refuse(s.error());
  readOnly_ = false;
  readOnlyReported_ = false;
  log::debug("preferences: opened '{}'", file);
  return Status::success();
}

Preferences::Status Preferences::prepareAll() {
  const bool prepared =
      prepare(&get_, "SELECT value FROM prefs WHERE key = ?1") &&
      prepare(&has_, "SELECT 1 FROM prefs WHERE key = ?1") &&
      prepare(&set_,
              "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
              "ON CONFLICT(key) DO UPDATE SET value = excluded.value") &&
      prepare(&delete_, "DELETE FROM prefs WHERE key = ?1") &&
      prepare(&deleteAll_, "DELETE FROM prefs") && prepare(&begin_, "BEGIN IMMEDIATE") &&
      prepare(&commit_, "COMMIT");
  if (!prepared) return Status::failure(sqliteReason(db_, SQLITE_ERROR));
  return Status::success();
}

Preferences::Status Preferences::openReadOnly(const std::string& folder) {
  close();
  const std::string file = (std::filesystem::path(folder) / kFileName).string();
  // "mode=ro" still shares the write-ahead log; where even its index cannot be made,
  // "immutable" reads the main file alone.
  for (const char* params : {"mode=ro", "immutable=1"}) {
    db_ = openForReading(file, params);
    if (db_ && readable(db_) && prepareAll()) {
      path_ = file;
      readOnly_ = true;
      readOnlyReported_ = false;
      return Status::success();
    }
    close();
  }
  return Status::failure("'" + file + "' cannot be read either");
}

Preferences::Status Preferences::openOrRecover(const std::string& folder, std::string* note) {
  namespace fs = std::filesystem;
  if (note) note->clear();
  Status first = open(folder);
  if (first) return first;
  const std::string file = (fs::path(folder) / kFileName).string();
  std::error_code ec;
  if (first.damaged()) {
    // The player's bytes are never thrown away: the file moves aside with its journals,
    // whatever still reads is copied over, and saving works again at once.
    const std::string aside = asideName(file);
    if (aside.empty()) return first;
    fs::rename(file, aside, ec);
    if (ec) {
      log::error("preferences: cannot move the damaged store '{}' aside: {}", file, ec.message());
      return first;
    }
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
      if (fs::exists(file + journal, ec)) fs::rename(file + journal, aside + journal, ec);
      if (ec) log::error("preferences: cannot move '{}{}' aside: {}", file, journal, ec.message());
    }
    const auto rows = salvage(aside);
    Status fresh = open(folder);
    if (!fresh) return fresh;
    size_t kept = 0;
    for (const auto& [key, value] : rows) kept += setString(key, value).ok() ? 1 : 0;
    std::string line = "the store '" + file + "' could not be used (" + first.error() + "); it is kept as '" + aside +
                       "' and a new store was made with the " + std::to_string(kept) + " value(s) that could be read from it";
    log::warn("preferences: {}", line);
    if (note) *note = std::move(line);
    return Status::success();
  }
  // A folder (or file) we may not write: what was saved can still be read. A store that is
  // only busy (another connection's lock) is not opened read-only: the next use retries.
  const int primary = lastOpenCode_ & 0xff;
  const bool cannotWrite = primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
                           primary == SQLITE_IOERR || primary == SQLITE_AUTH;
  if (!cannotWrite || !fs::is_regular_file(fs::status(file, ec))) return first;
  if (!openReadOnly(folder)) return first;
  std::string line = "the store '" + file + "' is opened for reading only (" + first.error() + ")";
  log::warn("preferences: {}", line);
  if (note) *note = std::move(line);
  return Status::success();
}

Preferences::Status Preferences::readOnlyRefusal(std::string_view what, std::string_view key) {
  std::string reason = std::string(what) + (key.empty() ? "" : " '" + shortKey(key) + "'") +
                       " failed: the preferences store '" + path_ + "' is open for reading only";
  // One line, not one per save: the reason does not change until the store is opened again.
  if (!readOnlyReported_) {
    log::error("preferences: '{}' cannot be written; nothing is saved until it can be", path_);
    readOnlyReported_ = true;
  }
  return Status::failure(std::move(reason));
}

void Preferences::close() {
  for (sqlite3_stmt** s : {&get_, &has_, &set_, &delete_, &deleteAll_, &begin_, &commit_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) {
    // Closing the last connection checkpoints the log into the main file.
    if (sqlite3_close(db_) != SQLITE_OK)
      log::error("preferences: closing '{}' failed: {}", path_, sqlite3_errmsg(db_));
    db_ = nullptr;
  }
  path_.clear();
  readOnly_ = false;
}

void Preferences::setBusyTimeout(int milliseconds) {
  busyTimeoutMs_ = milliseconds < 0 ? 0 : milliseconds;
  if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

bool Preferences::prepare(sqlite3_stmt** out, const char* sql) {
  return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
}

Preferences::Status Preferences::exec(const char* sql) {
  char* msg = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
  if (rc == SQLITE_OK) return Status::success();
  std::string reason = msg ? msg : sqlite3_errstr(rc);
  sqlite3_free(msg);
  return Status::failure(reason);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] reads

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  if (!db_) {
    log::error("preferences: reading '{}' from a store that is not open", shortKey(key));
    return std::string(fallback);
  }
  ResetOnExit guard{get_};
  bindText(get_, 1, key);
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(get_, 0));
    const int bytes = sqlite3_column_bytes(get_, 0);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
  }
  if (rc != SQLITE_DONE)
    log::error("preferences: reading '{}' failed: {}", shortKey(key), sqliteReason(db_, rc));
  return std::string(fallback);
}

bool Preferences::hasKey(std::string_view key) const {
  if (!db_) {
    log::error("preferences: looking for '{}' in a store that is not open", shortKey(key));
    return false;
  }
  ResetOnExit guard{has_};
  bindText(has_, 1, key);
  const int rc = sqlite3_step(has_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    log::error("preferences: looking for '{}' failed: {}", shortKey(key), sqliteReason(db_, rc));
  return rc == SQLITE_ROW;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] writes

Preferences::Status Preferences::fail(std::string_view what, std::string_view key) const {
  std::string reason = std::string(what) + (key.empty() ? "" : " '" + shortKey(key) + "'") +
                       " failed: " + sqliteReason(db_, sqlite3_errcode(db_));
  log::error("preferences: {}", reason);
  return Status::failure(std::move(reason));
}

Preferences::Status Preferences::runWrite(std::string_view what, std::string_view key,
                                          sqlite3_stmt* stmt) {
  ResetOnExit stmtGuard{stmt};
  ResetOnExit beginGuard{begin_};
  ResetOnExit commitGuard{commit_};
  // IMMEDIATE takes the write lock up front, so a busy store fails here, before anything
  // changed, instead of half-way through.
  if (sqlite3_step(begin_) != SQLITE_DONE) return fail(what, key);
  Status result = Status::success();
  if (sqlite3_step(stmt) != SQLITE_DONE || sqlite3_step(commit_) != SQLITE_DONE)
    result = fail(what, key);  // the reason is taken before ROLLBACK replaces it
  if (!result && !sqlite3_get_autocommit(db_)) {
    if (sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
      log::error("preferences: rolling back failed: {}", sqlite3_errmsg(db_));
  }
  return result;
}

Preferences::Status Preferences::setString(std::string_view key, std::string_view value) {
  if (!db_) return notOpen("writing", key);
  if (readOnly_) return readOnlyRefusal("writing", key);
  if (key.size() > INT_MAX || value.size() > INT_MAX)
    return Status::failure("value for '" + shortKey(key) + "' is too large to store");
  // A value past SQLite's length limit fails at binding; nothing has changed yet then.
  if (bindText(set_, 1, key) != SQLITE_OK || bindText(set_, 2, value) != SQLITE_OK) {
    Status s = fail("writing", key);
    sqlite3_clear_bindings(set_);
    return s;
  }
  return runWrite("writing", key, set_);
}

Preferences::Status Preferences::deleteKey(std::string_view key) {
  if (!db_) return notOpen("deleting", key);
  if (readOnly_) return readOnlyRefusal("deleting", key);
  if (key.size() > INT_MAX) return Status::failure("key is too large");
  if (bindText(delete_, 1, key) != SQLITE_OK) {
    Status s = fail("deleting", key);
    sqlite3_clear_bindings(delete_);
    return s;
  }
  return runWrite("deleting", key, delete_);
}

Preferences::Status Preferences::deleteAll() {
  if (!db_) return notOpen("deleting all keys", {});
  if (readOnly_) return readOnlyRefusal("deleting all keys", {});
  return runWrite("deleting all keys", {}, deleteAll_);
}

Preferences::Status Preferences::flush() {
  if (!db_) return notOpen("flushing", {});
  if (readOnly_) return Status::success();  // nothing was written
  int logFrames = 0, checkpointed = 0;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &checkpointed);
  // Outside WAL mode this is a no-op that succeeds: every commit already went to the file.
  if (rc == SQLITE_OK) return Status::success();
  return fail("flushing", {});
}

}  // namespace engine
