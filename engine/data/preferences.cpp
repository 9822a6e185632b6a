#include "engine/data/preferences.hpp"

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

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

Preferences::~Preferences() { close(); }

// ---------------------------------------------------------------------------------------------
// [SECTION] open and close

Preferences::Status Preferences::open(const std::string& folder) {
  close();
  auto refuse = [&](std::string reason) {
    log::error("preferences: cannot open the store in '{}': {}", folder, reason);
    close();
    return Status::failure("cannot open preferences in '" + folder + "': " + reason);
  };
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
  if (!prepare(&mode, "PRAGMA journal_mode=WAL")) return refuse(sqliteReason(db_, SQLITE_ERROR));
  std::string journal;
  const int modeRc = sqlite3_step(mode);
  if (modeRc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(mode, 0);
    journal = text ? reinterpret_cast<const char*>(text) : "";
  }
  std::string modeError = modeRc == SQLITE_ROW ? std::string() : sqliteReason(db_, modeRc);
  sqlite3_finalize(mode);
  if (!modeError.empty()) return refuse(modeError);
  // Without WAL (a file system with no shared memory) the rollback journal still keeps each
  // write atomic, so the store carries on rather than lose the player's progress.
  if (journal != "wal")
    log::warn("preferences: '{}' runs in journal mode '{}' instead of WAL", file, journal);

  if (Status s = exec("PRAGMA synchronous=FULL"); !s) return refuse(s.error());
  if (Status s = exec("CREATE TABLE IF NOT EXISTS prefs("
                      "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
      !s)
    return refuse(s.error());

  // A damaged file is reported now, with its reason, rather than as odd reads later.
  sqlite3_stmt* check = nullptr;
  if (!prepare(&check, "PRAGMA quick_check")) return refuse(sqliteReason(db_, SQLITE_ERROR));
  std::string verdict;
  const int checkRc = sqlite3_step(check);
  if (checkRc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    verdict = text ? reinterpret_cast<const char*>(text) : "";
  } else {
    verdict = sqliteReason(db_, checkRc);
  }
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
    return refuse("the database is damaged: " + brief);
  }

  const bool prepared =
      prepare(&get_, "SELECT value FROM prefs WHERE key = ?1") &&
      prepare(&has_, "SELECT 1 FROM prefs WHERE key = ?1") &&
      prepare(&set_,
              "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
              "ON CONFLICT(key) DO UPDATE SET value = excluded.value") &&
      prepare(&delete_, "DELETE FROM prefs WHERE key = ?1") &&
      prepare(&deleteAll_, "DELETE FROM prefs") && prepare(&begin_, "BEGIN IMMEDIATE") &&
      prepare(&commit_, "COMMIT");
  if (!prepared) return refuse(sqliteReason(db_, SQLITE_ERROR));
  log::debug("preferences: opened '{}'", file);
  return Status::success();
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
  return runWrite("deleting all keys", {}, deleteAll_);
}

Preferences::Status Preferences::flush() {
  if (!db_) return notOpen("flushing", {});
  int logFrames = 0, checkpointed = 0;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &checkpointed);
  // Outside WAL mode this is a no-op that succeeds: every commit already went to the file.
  if (rc == SQLITE_OK) return Status::success();
  return fail("flushing", {});
}

}  // namespace engine
