#pragma once
// The preferences store: strings by key, kept in one SQLite file in the persistent data
// folder. The file runs in WAL mode with full sync, and every change is its own transaction,
// so after a crash or power loss a key holds its old or its new value, never a torn one.
//
// Nothing here throws: failures are logged with their reason and returned, reads fall back
// to the caller's default. One store is used from one thread (the main thread).

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The preferences store.
class Preferences {
 public:
  /// Name of the database file inside the folder given to open().
  static constexpr std::string_view kFileName = "prefs.sqlite3";
  /// How long a write waits for another connection's lock before it fails.
  static constexpr int kDefaultBusyTimeoutMs = 2000;

  /// Success, or the reason an operation failed.
  class [[nodiscard]] Status {
   public:
    static Status success() { return Status{}; }
    static Status failure(std::string reason);
    /// The file is there but is not a sound database (not one at all, or damaged pages).
    static Status damagedFile(std::string reason);
    bool ok() const { return !failed_; }
    /// True when the failure came from the file's contents, not from the system.
    bool damaged() const { return damaged_; }
    explicit operator bool() const { return ok(); }
    /// Why it failed; empty on success.
    const std::string& error() const { return error_; }

   private:
    bool failed_ = false;
    bool damaged_ = false;
    std::string error_;
  };

  Preferences() = default;
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// Opens (creating when needed) kFileName in `folder`, which must exist. Closes any store
  /// open before. On failure the store stays closed and the reason says what went wrong.
  Status open(const std::string& folder);
  /// Like open(), and when the file turns out damaged or not a database at all: moves it
  /// aside (renamed, never deleted, with its journal files), copies every value that can
  /// still be read from it into a fresh store, and opens that. When the folder cannot be
  /// written, an existing store is opened read-only, so what was saved can still be read.
  /// `note`, when given, receives one line saying what was done (empty when nothing was).
  Status openOrRecover(const std::string& folder, std::string* note = nullptr);

  /// True between a successful open() and close().
  bool isOpen() const { return db_ != nullptr; }
  /// True when the store was opened for reading only (its folder or file cannot be
  /// written). Writes then fail, and only the first one logs.
  bool isReadOnly() const { return readOnly_; }
  /// Full path of the database file, once opened.
  const std::string& path() const { return path_; }

  /// The value of `key`, or `fallback` when it is missing or cannot be read.
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  /// True when `key` has a value.
  bool hasKey(std::string_view key) const;
  /// Stores `value` under `key` in one transaction; on failure the old value stays.
  Status setString(std::string_view key, std::string_view value);
  /// Removes `key`; removing a missing key succeeds.
  Status deleteKey(std::string_view key);
  /// Removes every key.
  Status deleteAll();

  /// Moves committed changes from the write-ahead log into the main file. Each committed
  /// change is already durable; this only keeps the log short.
  Status flush();
  /// Closes the file; harmless when not open.
  void close();

  /// Sets how long writes wait for a lock held by another connection (default 2 s).
  void setBusyTimeout(int milliseconds);

 private:
  Status fail(std::string_view what, std::string_view key) const;
  Status runWrite(std::string_view what, std::string_view key, sqlite3_stmt* stmt);
  Status exec(const char* sql);
  bool prepare(sqlite3_stmt** out, const char* sql);
  Status openReadOnly(const std::string& folder);
  Status prepareAll();
  Status readOnlyRefusal(std::string_view what, std::string_view key);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  std::string path_;
  bool readOnly_ = false;
  bool readOnlyReported_ = false;
  int lastOpenCode_ = 0;  ///< SQLite's code for the last failed open, to tell busy from refused
  int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
};

}  // namespace engine
