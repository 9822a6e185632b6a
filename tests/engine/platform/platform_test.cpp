/*
 * Checks the desktop platform's data folder, identity and screen size, then the process-wide
 * platform and the headless variant. Path rules run against a fake environment, while tests that
 * create folders work in a temporary one and restore the variables they change. Many tests take
 * one object through a run of settings, so later expectations depend on earlier steps.
 * setCurrent() hands ownership in and out, which is why the test that swaps the platform puts the
 * earlier one back at the end.
 */
#include "engine/platform/platform.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/desktop_platform.hpp"
#include "tests/engine/platform/test_support.hpp"

namespace engine::platform {
namespace {

using test::EnvGuard;
using test::fakeEnv;
using test::TempDir;

void writeFile(const std::string& path, const std::string& text) {
  // Binary mode writes the text byte for byte. The stream closes on return, so the file is
  // complete before a platform reads it.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

bool isFolder(const std::string& path) {
  struct stat st {};
  // stat() follows symbolic links, so a link to a folder counts as one. A missing path gives false
  // rather than an error.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// --- data folder -------------------------------------------------------------------------------

TEST(DataFolder, DesktopResolutionRules) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    const char* accountHome;
    const char* expected;  // nullptr: an error
  };
  // The order is XDG_DATA_HOME, then HOME, then the account's home, and a relative or empty value
  // is passed over. The two homes get "/.local/share" added, XDG_DATA_HOME does not. With HOME
  // "kid" and account home "/home/acct" the result is "/home/acct/.local/share/dollhouse".
  const Case cases[] = {
      {"XDG_DATA_HOME", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/kid"}}, "",
       "/x/data/dollhouse"},
      {"trailing slashes", {{"XDG_DATA_HOME", "/x/data//"}}, "", "/x/data/dollhouse"},
      {"relative XDG_DATA_HOME is ignored", {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/kid"}},
       "", "/home/kid/.local/share/dollhouse"},
      {"empty XDG_DATA_HOME is ignored", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/kid"}}, "",
       "/home/kid/.local/share/dollhouse"},
      {"HOME only", {{"HOME", "/home/kid/"}}, "", "/home/kid/.local/share/dollhouse"},
      {"account home when HOME is unset", {}, "/home/acct", "/home/acct/.local/share/dollhouse"},
      {"account home when HOME is relative", {{"HOME", "kid"}}, "/home/acct",
       "/home/acct/.local/share/dollhouse"},
      {"nothing usable", {{"HOME", "kid"}, {"XDG_DATA_HOME", "x"}}, "", nullptr},
      {"relative account home", {}, "acct", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The account home is an argument, so a row can choose it without a real user account behind
    // it.
    PathResult r = resolveDesktopDataFolder(fakeEnv(c.env), c.accountHome);
    if (c.expected) {
      EXPECT_TRUE(r.ok()) << r.error;
      EXPECT_EQ(r.path, c.expected);
    } else {
      // A failure leaves the path empty, so a caller can't go on with half a result, and the
      // message names HOME.
      EXPECT_FALSE(r.ok());
      EXPECT_TRUE(r.path.empty());
      EXPECT_NE(r.error.find("HOME"), std::string::npos) << r.error;
    }
  }
}

TEST(DataFolder, FollowsTheRealEnvironmentAndIsCreatedPrivate) {
  TempDir tmp;
  // Stops here if there is no temporary folder, since the paths below are built on it.
  ASSERT_FALSE(tmp.path().empty());
  EnvGuard env({"XDG_DATA_HOME", "HOME"});

  // Both variables are usable from the start, so the first result shows that XDG_DATA_HOME wins
  // rather than being the one value left.
  env.set("XDG_DATA_HOME", tmp.sub("xdg"));
  env.set("HOME", tmp.sub("home"));
  DesktopPlatform p;
  EXPECT_EQ(p.dataFolder().path, tmp.sub("xdg") + "/dollhouse");
  EXPECT_FALSE(isFolder(tmp.sub("xdg")));  // resolving does not create

  PathResult made = p.ensureDataFolder();
  ASSERT_TRUE(made.ok()) << made.error;
  EXPECT_EQ(made.path, tmp.sub("xdg") + "/dollhouse");
  ASSERT_TRUE(isFolder(made.path));
  struct stat st {};
  ASSERT_EQ(::stat(made.path.c_str(), &st), 0);
  // The mask drops the file type bits, leaving the permissions: a folder's mode 040700 becomes
  // 0700, which lets its owner read, write and enter and shuts out everyone else.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A second call finds it there.
  EXPECT_TRUE(p.ensureDataFolder().ok());

  // The same object now resolves to HOME, so the folder is worked out again on each call. Neither
  // "home" nor the levels under it exist yet, so the missing parents have to be created too.
  env.unset("XDG_DATA_HOME");
  made = p.ensureDataFolder();
  ASSERT_TRUE(made.ok()) << made.error;
  EXPECT_EQ(made.path, tmp.sub("home") + "/.local/share/dollhouse");
  EXPECT_TRUE(isFolder(made.path));
}

TEST(DataFolder, OverrideBeatsTheEnvironmentAndIsMadeAbsolute) {
  TempDir tmp;
  EnvGuard env({"XDG_DATA_HOME"});
  env.set("XDG_DATA_HOME", tmp.sub("xdg"));
  DesktopPlatform p;

  // The trailing slash is dropped, so the path compares equal to the plain name.
  p.setDataFolderOverride(tmp.sub("mine") + "/");
  EXPECT_EQ(p.dataFolder().path, tmp.sub("mine"));

  // A relative --data-dir is taken against the working folder now, not at each use.
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // The "." step is removed as well: "some/./rel" becomes the working folder plus "/some/rel".
  p.setDataFolderOverride("some/./rel");
  EXPECT_EQ(p.dataFolder().path, std::string(cwd) + "/some/rel");

  // An empty string clears the override, and the environment decides again.
  p.setDataFolderOverride("");
  EXPECT_EQ(p.dataFolder().path, tmp.sub("xdg") + "/dollhouse");
}

TEST(DataFolder, CreationFailureIsReportedNotThrown) {
  TempDir tmp;
  writeFile(tmp.sub("file"), "not a folder");
  DesktopPlatform p;

  // Something exists at this path but it is a regular file, so finding the name taken must not
  // count as success.
  p.setDataFolderOverride(tmp.sub("file"));
  PathResult r = p.ensureDataFolder();
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.path.empty());
  EXPECT_NE(r.error.find("not a folder"), std::string::npos) << r.error;

  p.setDataFolderOverride(tmp.sub("file") + "/below/deeper");
  r = p.ensureDataFolder();
  EXPECT_FALSE(r.ok());
  // The text looked for is the blocking file's path. It is also the start of the full path, so a
  // message naming either one passes.
  EXPECT_NE(r.error.find(tmp.sub("file")), std::string::npos) << r.error;

  // Nobody, root included, can make folders in /proc, so this fails for every user.
  p.setDataFolderOverride("/proc/dollhouse-test");
  r = p.ensureDataFolder();
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("/proc/dollhouse-test"), std::string::npos) << r.error;
}

// --- identity ----------------------------------------------------------------------------------

TEST(Identity, ApplicationIdDefaultAndValidation) {
  DesktopPlatform p;
  EXPECT_EQ(p.applicationId(), "com.dollhouse.game");
  EXPECT_TRUE(p.setApplicationId("org.example.Kids_Game2"));
  EXPECT_EQ(p.applicationId(), "org.example.Kids_Game2");

  // Ids need at least two parts split by single dots. Each part starts with a letter and goes on
  // with letters, digits or underscores. The last row matters because the id is put into a store
  // link, where "&" would begin another parameter.
  for (const char* bad : {"", "game", "com..game", "1com.game", "com.1game", "com.my-game",
                          "com.my game", "com.game/../x", ".com.game", "com.game.",
                          "com.game&showAllReviews=true"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(p.setApplicationId(bad));
    // A refused id leaves the last accepted one in place.
    EXPECT_EQ(p.applicationId(), "org.example.Kids_Game2");
  }
}

TEST(Identity, DeviceModelFromDmiWithFallbackAndOverride) {
  TempDir tmp;
  struct Case {
    const char* what;
    // No file and an empty file are separate cases, which a plain string could not tell apart.
    std::optional<std::string> fileText;  // nullopt: no file
    const char* expected;
  };
  // In the last row the tab ends up as a single space and nothing remains of the outer space, the
  // control byte or the newline, which gives "Model X".
  const Case cases[] = {
      {"product name", std::string("ThinkPad X1 Carbon\n"), "ThinkPad X1 Carbon"},
      {"no file", std::nullopt, "Linux desktop"},
      {"empty file", std::string(""), "Linux desktop"},
      {"blank line", std::string("   \n"), "Linux desktop"},
      {"control characters are cleaned", std::string(" Model\tX\x01\n"), "Model X"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter gives each row its own file name. With a shared name, the "no file" row would
    // find the text of the row before it.
    const std::string path = tmp.sub("product_name" + std::to_string(n++));
    if (c.fileText) writeFile(path, *c.fileText);
    DesktopPlatform::Options opts;
    opts.dmiProductNamePath = path;
    DesktopPlatform p(opts);
    EXPECT_EQ(p.deviceModel(), c.expected);
  }

  DesktopPlatform::Options opts;
  opts.dmiProductNamePath = tmp.sub("missing");
  DesktopPlatform p(opts);
  p.setDeviceModel("Pad 5");
  EXPECT_EQ(p.deviceModel(), "Pad 5");
  // An empty name removes the override instead of becoming the model. The file is missing, so the
  // fallback text shows.
  p.setDeviceModel("");
  EXPECT_EQ(p.deviceModel(), "Linux desktop");
}

// --- screen ------------------------------------------------------------------------------------

TEST(Screen, SizeAndOrientation) {
  DesktopPlatform p;
  EXPECT_EQ(p.screenSize(), (ScreenSize{1920, 1080}));
  EXPECT_EQ(p.orientation(), Orientation::Landscape);

  p.setScreenSize(1080, 2340);
  EXPECT_EQ(p.screenSize(), (ScreenSize{1080, 2340}));
  EXPECT_EQ(p.orientation(), Orientation::Portrait);

  // Equal sides count as landscape, so portrait needs a height greater than the width.
  p.setScreenSize(800, 800);
  EXPECT_EQ(p.orientation(), Orientation::Landscape);

  // Nonsense from a minimised window does not replace the last real size.
  p.setScreenSize(0, 600);
  p.setScreenSize(600, -1);
  // A bad side rejects the whole pair: neither the height 600 nor the width 600 from the two calls
  // is mixed into the stored size.
  EXPECT_EQ(p.screenSize(), (ScreenSize{800, 800}));
}

// --- process-wide accessor ---------------------------------------------------------------------

TEST(Current, SetCurrentSwapsAndDefaultIsDesktop) {
  auto mine = std::make_unique<DesktopPlatform>();
  // Ownership moves to the accessor below, so this plain pointer is kept to recognise the object
  // later. It stays valid because "taken" receives the object afterwards.
  Platform* raw = mine.get();
  raw->setApplicationId("com.test.current");

  std::unique_ptr<Platform> before = setCurrent(std::move(mine));
  EXPECT_EQ(&current(), raw);
  EXPECT_EQ(current().applicationId(), "com.test.current");

  // With nothing installed, the first use makes the build's default platform.
  std::unique_ptr<Platform> taken = setCurrent(nullptr);
  EXPECT_EQ(taken.get(), raw);
  EXPECT_NE(dynamic_cast<DesktopPlatform*>(&current()), nullptr);
  // The default id shows that this is a fresh object and not the one just taken out.
  EXPECT_EQ(current().applicationId(), "com.dollhouse.game");

  // Puts back what was there before the test. The returned default platform is discarded and so
  // destroyed.
  setCurrent(std::move(before));
}


// --- headless runs -----------------------------------------------------------------------------

TEST(Headless, ChecksLinksAsUsualButHandsThemOverInsteadOfStartingAProgram) {
  // Declared before the platform, so it outlives the callback that refers to it.
  std::vector<std::string> links;
  std::unique_ptr<Platform> p = makeHeadlessPlatform([&](const std::string& link) { links.push_back(link); });
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->openUrl("market://details?id=com.dollhouse.game").ok());
  EXPECT_TRUE(p->openUrl("https://example.org/help").ok());
  // Refused by the shared check: the headless side never hears of them.
  EXPECT_FALSE(p->openUrl("file:///etc/passwd").ok());
  EXPECT_FALSE(p->openUrl("-market://details?id=com.x.y").ok());
  EXPECT_FALSE(p->openUrl("").ok());
  // Comparing the whole list proves the order and also that none of the three refused links got
  // through.
  EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=com.dollhouse.game", "https://example.org/help"}));
  // Everything else is the build's own platform: language overrides and ids work as ever.
  EXPECT_TRUE(p->setLanguageOverride("zh_TW"));
  EXPECT_TRUE(p->isTraditionalChinese());
  // The headless platform is a DesktopPlatform or derives from one, so code that casts to that
  // type works in headless runs too.
  EXPECT_NE(dynamic_cast<DesktopPlatform*>(p.get()), nullptr);
}

}  // namespace
}  // namespace engine::platform
