/*
 * Tests a key-value store kept in one SQLite file per folder: values surviving overwrite, delete
 * and reopen, refusals with a reason, recovery of damaged files, and durability when the writing
 * process is killed. Several tests write through Preferences and then look at the result by a
 * second route, either RawDb's own SQLite connection or the file's plain bytes, so a store that
 * only agrees with itself would not pass. A store must be closed or destroyed before a test edits
 * its file, because closing moves the write-ahead log into the main file.
 */
#include "engine/data/preferences.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "support/temp_dir.hpp"
#include <thread>

namespace engine {
namespace {

using test::TempDir;


// Replaces the whole file. The stream closes on return, so SQLite sees all the bytes when a test
// opens the store next.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, not as a failure.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Looks at the file with SQLite directly, not through the store under test.
struct RawDb {
  sqlite3* db = nullptr;
  explicit RawDb(const std::string& file) {
    // Without the CREATE flag a missing file is not made, so looking cannot bring a database into
    // being.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  }
  ~RawDb() { sqlite3_close(db); }
  // Gives the first column of the first row as text, or "<error>" when the SQL fails or yields no
  // row, which no expectation here matches.
  std::string scalar(const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
  }
  bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    auto s = prefs.open(dir.path());
    ASSERT_TRUE(s.ok()) << s.error();
  }
  std::string file() const { return dir.sub(std::string(Preferences::kFileName)); }

  TempDir dir;
  // Declared after dir, so it is destroyed first and closes its files before dir goes.
  Preferences prefs;
};

// --- values ------------------------------------------------------------------------------------

TEST_F(PreferencesTest, SetGetOverwriteDelete) {
  EXPECT_FALSE(prefs.hasKey("data"));
  EXPECT_EQ(prefs.getString("data", "fallback"), "fallback");

  ASSERT_TRUE(prefs.setString("data", "{\"v\":1}").ok());
  EXPECT_TRUE(prefs.hasKey("data"));
  EXPECT_EQ(prefs.getString("data", "fallback"), "{\"v\":1}");

  ASSERT_TRUE(prefs.setString("data", "{\"v\":2}").ok());
  ASSERT_TRUE(prefs.setString("other", "x").ok());
  EXPECT_EQ(prefs.getString("data"), "{\"v\":2}");
  // Two rows after three writes: overwriting "data" changed its row and did not add one.
  EXPECT_EQ(RawDb(file()).scalar("SELECT count(*) FROM prefs"), "2");

  ASSERT_TRUE(prefs.deleteKey("data").ok());
  EXPECT_FALSE(prefs.hasKey("data"));
  EXPECT_EQ(prefs.getString("data", "gone"), "gone");
  EXPECT_EQ(prefs.getString("other"), "x");
  EXPECT_TRUE(prefs.deleteKey("never-there").ok());

  ASSERT_TRUE(prefs.setString("data", "again").ok());
  ASSERT_TRUE(prefs.deleteAll().ok());
  EXPECT_FALSE(prefs.hasKey("data"));
  EXPECT_FALSE(prefs.hasKey("other"));
}

TEST_F(PreferencesTest, ValuesComeBackByteForByte) {
  std::string big(64 * 1024, '\0');
  // Repeats the alphabet, so index 26 is 'a' again; a cut or shifted value would differ from the
  // original.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  struct Case {
    std::string key, value;
  };
  const Case cases[] = {
      {"unicode", "小熊的家 🐻 Grüße"},
      {"小熊", "key in Chinese"},
      {"empty value", ""},
      {"", "empty key"},
      {"nul inside", std::string("a\0b", 3)},
      {"quotes", "it's \"quoted\"; DROP TABLE prefs; --"},
      {"big", big},
  };
  // Everything is written before anything is read, so a key that overwrote another, or the quoted
  // DROP TABLE run as SQL, would show up in the second loop.
  for (const auto& c : cases) ASSERT_TRUE(prefs.setString(c.key, c.value).ok()) << c.key;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(prefs.hasKey(c.key));
    // An empty stored value is a value, not a miss.
    EXPECT_EQ(prefs.getString(c.key, "<default>"), c.value);
  }
}

TEST_F(PreferencesTest, ReopenKeepsValuesInWalWithFullSync) {
  ASSERT_TRUE(prefs.setString("data", "saved").ok());
  ASSERT_TRUE(prefs.setString("drop", "me").ok());
  ASSERT_TRUE(prefs.deleteKey("drop").ok());
  prefs.close();
  EXPECT_FALSE(prefs.isOpen());

  Preferences again;
  ASSERT_TRUE(again.open(dir.path()).ok());
  EXPECT_EQ(again.path(), file());
  EXPECT_EQ(again.getString("data"), "saved");
  EXPECT_FALSE(again.hasKey("drop"));
  // WAL mode is recorded in the file itself, so a fresh connection reports it without setting it.
  EXPECT_EQ(RawDb(file()).scalar("PRAGMA journal_mode"), "wal");
}

TEST_F(PreferencesTest, FlushEmptiesTheWriteAheadLog) {
  // At 20000 bytes the value spans several pages, which stay in the log until a checkpoint copies
  // them over.
  ASSERT_TRUE(prefs.setString("data", std::string(20000, 'x')).ok());
  const std::string wal = file() + "-wal";
  ASSERT_GT(std::filesystem::file_size(wal), 0u);
  ASSERT_TRUE(prefs.flush().ok());
  // A plain checkpoint leaves the log at its old size; zero shows that it was truncated too, while
  // the store stays open.
  EXPECT_EQ(std::filesystem::file_size(wal), 0u);
  EXPECT_EQ(prefs.getString("data").size(), 20000u);
}

// --- failures ----------------------------------------------------------------------------------

TEST_F(PreferencesTest, FailedWriteKeepsTheOldValueAndTheStoreUsable) {
  ASSERT_TRUE(prefs.setString("data", "old").ok());
  // Keeps the three refused writes below from each waiting long for the lock.
  prefs.setBusyTimeout(50);

  RawDb other(file());
  ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));  // another writer holds the lock
  auto s = prefs.setString("data", "new");
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.error().find("locked"), std::string::npos) << s.error();
  EXPECT_NE(s.error().find("data"), std::string::npos) << s.error();
  EXPECT_FALSE(prefs.deleteKey("data").ok());
  EXPECT_FALSE(prefs.deleteAll().ok());
  // Reads do not wait for writers in WAL mode.
  EXPECT_EQ(prefs.getString("data"), "old");
  ASSERT_TRUE(other.exec("ROLLBACK"));

  EXPECT_EQ(prefs.getString("data"), "old");
  ASSERT_TRUE(prefs.setString("data", "new").ok());  // no transaction was left hanging
  EXPECT_EQ(prefs.getString("data"), "new");
}

TEST(PreferencesOpen, BadFoldersAreRefusedWithTheReason) {
  TempDir dir;
  writeFile(dir.sub("plain-file"), "x");
  ASSERT_TRUE(std::filesystem::create_directory(dir.sub("clash")));
  ASSERT_TRUE(std::filesystem::create_directory(dir.sub("clash/prefs.sqlite3")));

  struct Case {
    std::string folder;
    const char* reasonPart;
  };
  std::vector<Case> cases = {
      {"", "no folder"},
      {dir.sub("missing"), "does not exist"},
      {dir.sub("plain-file"), "not a folder"},
      {dir.sub("plain-file/below"), "Not a directory"},
      {dir.sub("clash"), "is not a file"},
      // Nobody, root included, can create a file in /proc.
      {"/proc", "unable to open"},
  };
  // Root is not stopped by permission bits, so this case is added only for other users; 0500
  // allows reading and entering the folder but not creating files.
  if (::geteuid() != 0) {
    ASSERT_TRUE(std::filesystem::create_directory(dir.sub("locked")));
    ::chmod(dir.sub("locked").c_str(), 0500);
    cases.push_back({dir.sub("locked"), "unable to open"});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    Preferences p;
    auto s = p.open(c.folder);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error().find(c.reasonPart), std::string::npos) << s.error();
    EXPECT_NE(s.error().find(c.folder), std::string::npos) << s.error();
    EXPECT_FALSE(p.isOpen());
    // A store that failed to open answers with defaults and refuses writes.
    EXPECT_EQ(p.getString("data", "default"), "default");
    EXPECT_FALSE(p.hasKey("data"));
    EXPECT_FALSE(p.setString("data", "x").ok());
    EXPECT_FALSE(p.flush().ok());
  }
}

TEST(PreferencesOpen, GarbageFileIsReportedAndLeftAlone) {
  TempDir dir;
  const std::string file = dir.sub("prefs.sqlite3");
  std::string garbage(8192, '\0');
  std::mt19937 rng(7);
  for (char& c : garbage) c = static_cast<char>(rng());
  writeFile(file, garbage);

  Preferences p;
  auto s = p.open(dir.path());
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.error().find("not a database"), std::string::npos) << s.error();
  EXPECT_FALSE(p.isOpen());
  EXPECT_FALSE(p.setString("data", "x").ok());
  // The player's file is not ours to throw away: it stays as it was for a later rescue.
  EXPECT_EQ(readFile(file), garbage);
}

TEST(PreferencesOpen, DamagedPagesAreReported) {
  TempDir dir;
  {
    Preferences p;
    ASSERT_TRUE(p.open(dir.path()).ok());
    for (int i = 0; i < 200; ++i)
      ASSERT_TRUE(p.setString("key" + std::to_string(i), std::string(300, 'v')).ok());
  }  // closing checkpoints everything into the main file
  const std::string file = dir.sub("prefs.sqlite3");
  std::string bytes = readFile(file);
  // Makes sure that bytes 4096 to 8191, which are about to be overwritten, exist and are not the
  // end of the file.
  ASSERT_GT(bytes.size(), 3u * 4096);
  // Page 2 holds the table's root; scribble over it and keep the header intact.
  for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
  writeFile(file, bytes);

  Preferences p;
  // The header still looks like a database, so the damage shows only when open reads the pages
  // behind it.
  auto s = p.open(dir.path());
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.error().find("damaged"), std::string::npos) << s.error();
  EXPECT_FALSE(p.isOpen());
}

TEST(PreferencesOpen, ClosedStoreIsHarmless) {
  Preferences p;
  EXPECT_FALSE(p.isOpen());
  EXPECT_EQ(p.getString("k", "d"), "d");
  EXPECT_FALSE(p.hasKey("k"));
  EXPECT_FALSE(p.setString("k", "v").ok());
  EXPECT_FALSE(p.deleteKey("k").ok());
  EXPECT_FALSE(p.deleteAll().ok());
  EXPECT_FALSE(p.flush().ok());
  p.close();
  p.close();
}

TEST(PreferencesOpen, OpeningAgainSwitchesFolders) {
  TempDir a, b;
  Preferences p;
  ASSERT_TRUE(p.open(a.path()).ok());
  ASSERT_TRUE(p.setString("where", "a").ok());
  // No close in between: open on an open store lets go of the first folder, whose data must still
  // be there on return.
  ASSERT_TRUE(p.open(b.path()).ok());
  EXPECT_FALSE(p.hasKey("where"));
  ASSERT_TRUE(p.open(a.path()).ok());
  EXPECT_EQ(p.getString("where"), "a");
}

// --- crashes -----------------------------------------------------------------------------------

// The value the writer stores on its i-th write: 64 KiB of one letter, a new letter each time.
std::string crashValue(size_t i) { return std::string(64 * 1024, static_cast<char>('A' + i % 26)); }

// Writes crashValue(0), crashValue(1), ... to "data" until killed, sending one byte down
// `ackFd` after each commit. Never returns.
[[noreturn]] void runWriter(const std::string& folder, int ackFd) {
  // Runs in the forked child, so every way out is _exit, which skips destructors and the exit
  // handlers copied from the test process. The codes 2, 3 and 4 tell a failed open, write and
  // acknowledgement apart in the wait status.
  Preferences p;
  if (!p.open(folder).ok()) ::_exit(2);
  for (size_t i = 0;; ++i) {
    if (!p.setString("data", crashValue(i)).ok()) ::_exit(3);
    // Sent only after setString succeeds, so the byte count can fall behind the commits by one but
    // never run ahead.
    if (::write(ackFd, "+", 1) != 1) ::_exit(4);
  }
}

TEST(PreferencesCrash, KilledWriterLeavesTheLastOrNextWholeValue) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  std::mt19937 rng(20240611);  // fixed, so a failing round can be replayed
  std::uniform_int_distribution<int> delayUs(0, 40000);

  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Each round starts empty so that a value left by an earlier writer cannot pass.
    {
      // The scope closes this store before the fork, since a SQLite connection must not be carried
      // into a child process.
      Preferences p;
      ASSERT_TRUE(p.open(dir.path()).ok());
      ASSERT_TRUE(p.deleteAll().ok());
    }
    int ack[2];
    ASSERT_EQ(::pipe(ack), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child keeps only the write end, and runWriter never returns, so the child cannot run on
    // into the parent's checks.
    if (pid == 0) {
      ::close(ack[0]);
      runWriter(dir.path(), ack[1]);
    }
    ::close(ack[1]);

    // Wait for the first commit, then kill at a moment that differs each round.
    char first = 0;
    ASSERT_EQ(::read(ack[0], &first, 1), 1) << "the writer stopped before its first write";
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // kill also succeeds on a child that has already exited but was not waited for, so only the
    // wait status proves that the signal ended it.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own with status " << status;

    // Every acknowledged write was committed; at most one more may have been.
    size_t acked = 1;
    char buf[4096];
    // read returns 0 once no write end is left open. That is why the parent closed its own copy
    // above; with it open this loop would never end. acked starts at 1 for the byte already read.
    for (ssize_t n; (n = ::read(ack[0], buf, sizeof buf)) > 0;) acked += static_cast<size_t>(n);
    ::close(ack[0]);

    Preferences p;
    auto s = p.open(dir.path());
    ASSERT_TRUE(s.ok()) << s.error();
    const std::string v = p.getString("data", "<missing>");
    // With 3 bytes received, writes 0, 1 and 2 were acknowledged: the value must be all 'C', or
    // all 'D' if write 3 was committed before its byte went out. Letters repeat only after 26
    // writes, so neighbouring values always differ.
    const bool lastAcked = v == crashValue(acked - 1);
    const bool inFlight = v == crashValue(acked);
    EXPECT_TRUE(lastAcked || inFlight)
        << "after " << acked << " acknowledged writes the value has " << v.size()
        << " bytes starting with '" << v.substr(0, 1) << "' and "
        << std::count(v.begin(), v.end(), v.empty() ? ' ' : v[0]) << " of that letter";
    p.close();

    RawDb raw(dir.sub("prefs.sqlite3"));
    EXPECT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM prefs"), "1");
  }
}

}  // namespace
}  // namespace engine

// --- a store that cannot be used as it is ------------------------------------------------------

namespace engine {
namespace {

// Every log line while it lives.
struct Lines {
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
  // The logger and this object share the sink, so the destructor can find it by pointer and take
  // out just this one.
  Lines() { spdlog::default_logger()->sinks().push_back(sink); }
  ~Lines() { std::erase(spdlog::default_logger()->sinks(), sink); }
  int count(const std::string& what) const {
    int n = 0;
    for (const std::string& l : sink->last_formatted()) n += l.find(what) != std::string::npos;
    return n;
  }
};

// A store holding `values`, closed so that everything sits in the main file.
void makeStore(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& values) {
  // A failed ASSERT ends only this helper, not the calling test, though the test is still marked
  // as failed.
  Preferences p;
  ASSERT_TRUE(p.open(folder).ok());
  for (const auto& [k, v] : values) ASSERT_TRUE(p.setString(k, v).ok());
}

// Overwrites page `page` (1-based) of `file` with noise.
void scribblePage(const std::string& file, int page) {
  std::string bytes = readFile(file);
  // Page 3, for example, covers bytes 8192 to 12287. Page 1 holds the database header.
  const size_t from = static_cast<size_t>(page - 1) * 4096;
  ASSERT_GE(bytes.size(), from + 4096);
  for (size_t i = from; i < from + 4096; ++i) bytes[i] = static_cast<char>(0x5A ^ (i * 13));
  writeFile(file, bytes);
}

TEST(PreferencesRecovery, ADamagedStoreIsMovedAsideWhatReadsIsCarriedOverAndSavingWorks) {
  struct Case {
    const char* what;
    std::function<void(const std::string& folder, const std::string& file)> damage;
    std::vector<std::string> rescued;  // keys that must come over
  };
  const Case cases[] = {
      {"not a database at all",
       [](const std::string&, const std::string& file) { writeFile(file, std::string(5000, '\x7f') + "not sqlite"); },
       {}},
      {"an empty file with a stray journal",
       [](const std::string&, const std::string& file) {
         // Fifteen bytes, far short of SQLite's 100-byte header, next to a log that is not one
         // either.
         writeFile(file, "SQLite format 3");
         writeFile(file + "-wal", "junk");
       },
       {}},
      {"the key index damaged, the values intact",
       [](const std::string& folder, const std::string& file) {
         makeStore(folder, {{"data", "{\"GetInRoom\":7}"}, {"lang", "en_US"}});
         std::string page;
         {
           // The scope closes this connection before the file is rewritten underneath it.
           RawDb raw(file);
           // The index serves lookups by key; the rows sit in the table's own pages, so a scan of
           // the table can still read them.
           page = raw.scalar("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
         }
         scribblePage(file, std::stoi(page));
       },
       {"data", "lang"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string file = dir.sub("prefs.sqlite3");
    c.damage(dir.path(), file);
    // Taken after the damage and before the recovery, which must move exactly these bytes aside.
    const std::string before = readFile(file);

    Preferences p;
    std::string note;
    auto s = p.openOrRecover(dir.path(), &note);
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_FALSE(p.isReadOnly());
    EXPECT_EQ(readFile(file + ".damaged"), before) << "the damaged bytes are kept, never deleted";
    EXPECT_NE(note.find(file + ".damaged"), std::string::npos) << note;
    for (const std::string& key : c.rescued) EXPECT_TRUE(p.hasKey(key)) << key;
    if (!c.rescued.empty()) {
      EXPECT_EQ(p.getString("data"), "{\"GetInRoom\":7}");
    }
    EXPECT_TRUE(p.setString("data", "after").ok()) << "saving works at once";
    p.close();
    // Plain open refuses a damaged store, so success here shows the replacement file is whole.
    ASSERT_TRUE(p.open(dir.path()).ok()) << "the new store is sound";
    EXPECT_EQ(p.getString("data"), "after");
  }
}

TEST(PreferencesRecovery, ASecondDamagedStoreDoesNotReplaceTheFirstOnesCopy) {
  TempDir dir;
  const std::string file = dir.sub("prefs.sqlite3");
  // The second round overwrites the sound store that the first one's recovery made, so both broken
  // files compete for the same name for their copy.
  for (const char* bytes : {"first broken store", "second broken store"}) {
    writeFile(file, std::string(4096, 'x') + bytes);
    Preferences p;
    ASSERT_TRUE(p.openOrRecover(dir.path()).ok());
  }
  EXPECT_NE(readFile(file + ".damaged").find("first"), std::string::npos);
  EXPECT_NE(readFile(file + ".damaged.2").find("second"), std::string::npos);
}

TEST(PreferencesRecovery, AStoreThatCannotBeWrittenIsStillReadAndSaysSoOnce) {
  TempDir dir;
  const std::string file = dir.sub("prefs.sqlite3");
  // The store is closed again here, so the value is in the main file and can be read without a
  // log.
  makeStore(dir.path(), {{"data", "progress"}});
  // The journal files cannot be made (a folder stands where each goes), as in a folder the
  // game may not write.
  std::filesystem::create_directory(file + "-wal");
  std::filesystem::create_directory(file + "-shm");

  Lines log;
  Preferences p;
  std::string note;
  auto s = p.openOrRecover(dir.path(), &note);
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_TRUE(p.isReadOnly());
  EXPECT_NE(note.find("reading only"), std::string::npos) << note;
  EXPECT_EQ(p.getString("data"), "progress") << "what was saved is still there to play with";
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(p.setString("data", "new " + std::to_string(i)).ok());
  EXPECT_EQ(log.count("cannot be written"), 1) << "one line, not one per save";
  EXPECT_FALSE(std::filesystem::exists(file + ".damaged")) << "a sound store is never moved aside";
}

}  // namespace
}  // namespace engine
