// A saved document or a store damaged by accident or on purpose: play goes on, the child's
// progress is kept where it can be read, and the damaged bytes are never thrown away.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/dump.hpp"
#include "frame_fixture.hpp"
#include "game/frame/MyDataInfo.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "support/hostile_json.hpp"

namespace game {
namespace {

using R = SceneNameType;

// Puts damaged save text or a damaged store on disk, lets the save keeper read it, and checks what
// the player gets and what stays on disk. The bytes must be in place before the first keeper()
// call of a world, as the document is read from what the store holds then. Results come back
// through stored(), which opens its own connection and so sees what really reached the disk. The
// picture map test works in memory alone, through ToJson and FromJson.
class HostileSave : public frametest::FrameTest {
 protected:
  SaveReadInfo& keeper() { return *MonoSingleton<SaveReadInfo>::Instances(); }
  std::string storeFile() const { return dataFolder() + "/prefs.sqlite3"; }
};

TEST_F(HostileSave, AStoredTextThatUsedToCrashEveryStartStartsANewDocumentAndIsKept) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The third text is well-formed JSON, but 1e999 lies beyond the largest double, about 1.8e308,
  // so the failure is one of range and not of nesting.
  const Case cases[] = {
      {"a million levels, then a sibling", R"({"finishenArea": )" + engine::test::nestedObjectsWithSibling(1'000'000) +
                                               R"(, "GetInRoom": 3})"},
      {"a million lists", R"({"wentInScene": )" + engine::test::nestedArrays(1'000'000) + "}"},
      {"a number past a double", R"({"GetInRoom": 1e999, "dateVersion": 2})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: the old world's managers save as they are torn down, so the world ends
    // first, then the store closes, and only then is the folder deleted and seeded again.
    restartWorld();
    PlayerPrefs::Close();
    std::filesystem::remove_all(dataFolder());
    seed("data", c.text);
    frametest::LogCapture log;
    MyDataInfo& d = keeper().DataInfo();
    EXPECT_EQ(d.unlockSuites.size(), 8u) << "a new document, migrated";
    EXPECT_EQ(stored("data.unreadable"), c.text) << "the text is kept for a rescue";
    EXPECT_TRUE(log.contains("cannot be read")) << log.text().substr(0, 500);
    EXPECT_LT(log.text().size(), 4000u) << "the log names the problem without repeating the text";
    // The state dump shows the stored text without walking into it.
    EXPECT_FALSE(engine::dumpWorld(world()).is_discarded());
    // Saving replaces the bad text under "data"; the rescued copy has a key of its own.
    EXPECT_TRUE(keeper().CreateJson());
    EXPECT_EQ(MyDataInfo::FromJson(stored("data"))->dateVersion, 2);
  }
}

TEST_F(HostileSave, AHugePictureMapReadsAndSavesWhole) {
  MyDataInfo big = MyDataInfo::NewDocument();
  for (int i = 0; i < 100'000; ++i) big.finishenArea["picture" + std::to_string(i)] = {"a", "b"};
  const std::string text = big.ToJson();
  std::vector<std::string> problems;
  std::optional<MyDataInfo> back = MyDataInfo::FromJson(text, &problems);
  ASSERT_TRUE(back);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(*back, big);
  EXPECT_EQ(back->ToJson(), text) << "written in the same order it was read";
}

TEST_F(HostileSave, ADamagedStoreIsSetAsideAndSavingWorksAtOnce) {
  std::filesystem::create_directories(dataFolder());
  // SQLite files begin with a fixed header string; these begin with 0x13 bytes, so they cannot be
  // opened as a database.
  const std::string garbage = std::string(6000, '\x13') + "not a database";
  std::ofstream(storeFile(), std::ios::binary) << garbage;

  frametest::LogCapture log;
  SaveReadInfo& k = keeper();
  k.DataInfo().GetInRoom = 4;
  EXPECT_TRUE(k.CreateJson()) << log.text();
  EXPECT_EQ(MyDataInfo::FromJson(stored("data"))->GetInRoom, 4);
  std::ifstream aside(storeFile() + ".damaged", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage) << "the old bytes are kept";
  EXPECT_TRUE(log.contains("prefs.sqlite3.damaged")) << log.text();

  // The next start reads the new store as usual.
  restartWorld();
  // Without closing, the next read could be served by the connection that is already open.
  PlayerPrefs::Close();
  EXPECT_EQ(keeper().DataInfo().GetInRoom, 4);
}

TEST_F(HostileSave, AStoreThatCannotBeWrittenStillGivesTheChildTheirProgress) {
  seed("data", R"({"GetInRoom":6,"wentInScene":[2],"dateVersion":2,"storeVersion_ios":"0.0.1"})");
  PlayerPrefs::Close();
  // The journals cannot be made, as in a folder the game may not write.
  std::filesystem::create_directory(storeFile() + "-wal");
  // SQLite's write-ahead log needs files with these two names beside the database, and a directory
  // holding the name stops each from being made.
  std::filesystem::create_directory(storeFile() + "-shm");

  frametest::LogCapture log;
  SaveReadInfo& k = keeper();
  EXPECT_EQ(k.DataInfo().GetInRoom, 6) << "intact progress is read";
  EXPECT_EQ(k.DataInfo().wentInScene, std::vector<R>{R::Sports_Room});
  // Each save fails on its own, yet the log checks below allow one line for all four.
  for (int i = 0; i < 4; ++i) {
    k.DataInfo().GetInRoom = 10 + i;
    EXPECT_FALSE(k.CreateJson());
  }
  EXPECT_EQ(log.count("saved game: not saved"), 1) << "one line for all the saves: " << log.text();
  EXPECT_EQ(log.count("cannot be written"), 1) << log.text();
  EXPECT_FALSE(std::filesystem::exists(storeFile() + ".damaged")) << "a sound store stays where it is";
}

}  // namespace
}  // namespace game
