/*
 * Checks how resources are found by a path without extension, listed by folder, kept inside the
 * assets folder, and turned into typed objects that are cached. The fixture writes a small tree
 * under the temp folder, points the one shared Resources at it, and sets the root to DH_ASSETS_DIR
 * afterwards. Tests must therefore not run at the same time within one process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/resources.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Blob {
  std::string text;
};

struct ResourcesTest : ::testing::Test {
  void SetUp() override {
    // The test name in the path keeps tests run in parallel processes apart, and remove_all clears
    // a tree left by an aborted run.
    root = fs::temp_directory_path() / ("dh_res_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    for (const char* f : {"Sounds/b.ogg", "Sounds/a.ogg", "Sounds/a.wav", "Sounds/sub/c.ogg", "Sounds_en/hello.ogg",
                          "Art/tree.svg", "Art/tree.png", "text/readme.txt", "text/notes.json"}) {
      fs::create_directories((root / f).parent_path());
      // Each file holds its own path, so loaded text shows which file was read.
      std::ofstream(root / f) << "content of " << f;
    }
    Resources::instance().setRoot(root);
  }
  void TearDown() override {
    Resources::instance().setRoot(DH_ASSETS_DIR);
    fs::remove_all(root);
  }
  fs::path root;
};

}  // namespace

TEST_F(ResourcesTest, FindsByPathWithExtensionPreferenceAndListsFoldersInStableOrder) {
  Resources& r = Resources::instance();
  ASSERT_NE(r.find("Sounds/a"), nullptr);
  EXPECT_EQ(r.find("Sounds/a", {".wav", ".ogg"})->extension, ".wav") << "extensions are tried in the order given";
  EXPECT_EQ(r.find("Art/tree", {".svg", ".png"})->extension, ".svg");
  EXPECT_EQ(r.find("Art/tree", {".jpg"}), nullptr);
  EXPECT_EQ(r.find("Art/bush"), nullptr);

  std::vector<std::string> names;
  for (const ResourceEntry* e : r.listFolder("Sounds", {".ogg"})) names.push_back(e->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"})) << "sorted, and subfolders are not listed";
  // a, b and sub/c; Sounds_en/hello must not match although its path begins with the same letters.
  EXPECT_EQ(r.listTree("Sounds", {".ogg"}).size(), 3u);
  EXPECT_EQ(r.loadText("text/readme"), "content of text/readme.txt");
  EXPECT_FALSE(r.loadText("text/missing"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
  Resources& r = Resources::instance();
  // A real file just outside the root, so a null result means the path was refused, not that
  // nothing was there.
  std::ofstream(root.parent_path() / "outside.txt") << "secret";
  for (const char* bad : {"../outside", "/etc/passwd", "Sounds/../../outside", "./Sounds/a", "Sounds\\a"}) {
    EXPECT_EQ(r.find(bad), nullptr) << bad;
    EXPECT_FALSE(r.loadText(bad, {".txt", ""})) << bad;
  }
  EXPECT_TRUE(r.listFolder("..").empty());
  fs::remove(root.parent_path() / "outside.txt");
}

TEST_F(ResourcesTest, TypedLoadersAreCachedAndReportErrors) {
  Resources& r = Resources::instance();
  int made = 0;
  r.registerLoader<Blob>({".txt"}, [&](const ResourceEntry& e, std::string& err) -> std::shared_ptr<Blob> {
    ++made;
    if (e.name == "bad") {
      err = "not a blob";
      return nullptr;
    }
    return std::make_shared<Blob>(Blob{e.path});
  });
  auto a = r.load<Blob>("text/readme");
  auto b = r.load<Blob>("text/readme");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(made, 1);
  std::string err;
  EXPECT_FALSE(r.load<Blob>("text/notes", &err)) << "only .txt files make blobs";
  EXPECT_EQ(err, "no such resource");
  std::ofstream(root / "text/bad.txt") << "x";
  // bad.txt was written after the root was set, so the folder is scanned again before asking for
  // it.
  r.rescan();
  EXPECT_FALSE(r.load<Blob>("text/bad", &err));
  EXPECT_EQ(err, "not a blob");
  EXPECT_EQ(r.loadAll<Blob>("text").size(), 1u) << "the bad one is left out";
  // The list order makes .ogg win for a, and loadAll counts a and b but not sub/c.
  r.registerLoader<Blob>({".ogg", ".wav"}, [](const ResourceEntry& e, std::string&) { return std::make_shared<Blob>(Blob{e.file.string()}); });
  auto sounds = r.loadAll<Blob>("Sounds");
  ASSERT_EQ(sounds.size(), 2u) << "a.ogg and a.wav are one resource";
  EXPECT_TRUE(sounds[0]->text.ends_with("a.ogg")) << "the first extension wins";
}
