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
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    /// Why it failed; empty on success.
    const std::string& error() const { return error_; }

   private:
    bool failed_ = false;
    std::string error_;
  };

  Preferences() = default;
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// Opens (creating when needed) kFileName in `folder`, which must exist. Closes any store
  /// open before. On failure the store stays closed and the reason says what went wrong.
  Status open(const std::string& folder);
  /// True between a successful open() and close().
  bool isOpen() const { return db_ != nullptr; }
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

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  std::string path_;
  int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
};

}  // namespace engine
