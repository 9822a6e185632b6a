// Runs the real dollhouse executable headless, as the play command and the tours do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/json.hpp"

namespace fs = std::filesystem;

namespace {

struct AppRun : ::testing::Test {
  void SetUp() override {
    char tmpl[] = "/tmp/dh_app_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  int run(const std::string& args, std::string* output = nullptr) {
    std::string log = (fs::path(dir) / "log.txt").string();
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + DH_APP_PATH + "' --headless --data-dir '" +
                      dir + "/data' " + args + " > '" + log + "' 2>&1";
    int rc = std::system(cmd.c_str());
    if (output) *output = read(log);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  static std::string read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir;
};

}  // namespace

TEST_F(AppRun, SameRunTwiceGivesTheSameDump) {
  ASSERT_EQ(run("--frames 30 --seed 7 --dump '" + dir + "/a.json'"), 0);
  ASSERT_EQ(run("--frames 30 --seed 7 --dump '" + dir + "/b.json'"), 0);
  std::string a = read(dir + "/a.json"), b = read(dir + "/b.json");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  auto j = engine::Json::parse(a);
  EXPECT_EQ(j["frame"], 30);
  EXPECT_TRUE(j["objects"].is_array());
  EXPECT_TRUE(fs::is_directory(dir + "/data")) << "the data folder is created";
}

TEST_F(AppRun, TheTourScriptReplayedTwiceGivesByteIdenticalDumps) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/tour.json";
  for (const char* run_ : {"a", "b"}) {
    std::string out = dir + "/" + run_;
    ASSERT_EQ(run("--scene Showcase --script '" + script + "' --out '" + out + "' --dump '" + out + "/end.json'"), 0) << run_;
  }
  for (const char* f : {"tour-state.json", "end.json"}) {
    std::string a = read(dir + "/a/" + f), b = read(dir + "/b/" + f);
    EXPECT_FALSE(a.empty()) << f;
    EXPECT_EQ(a, b) << f;
  }
  for (const char* png : {"tour-1-start.png", "tour-2-later.png"}) EXPECT_GT(fs::file_size(dir + "/a/" + png), 10000u) << png;
  // The two taps reached the button through input routing and the UI.
  auto state = engine::Json::parse(read(dir + "/a/tour-state.json"));
  int taps = -1;
  for (const auto& o : state["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == "ShowcaseCounter") taps = c["fields"]["count"].get<int>();
  EXPECT_EQ(taps, 2);
}

TEST_F(AppRun, FromLaunchATapOnStartReachesTheApartment) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/start.json";
  ASSERT_EQ(run("--script '" + script + "' --out '" + dir + "'"), 0);
  auto state = engine::Json::parse(read(dir + "/start-state.json"));
  EXPECT_EQ(state["scene"], "Main");
  EXPECT_EQ(state["activeRoom"], "Apartment");
  EXPECT_EQ(state["savedDocument"]["dateVersion"], 2);
  EXPECT_EQ(state["savedDocument"]["firstInGame"], false);
  EXPECT_EQ(state["music"]["clip"], "apartment_Bg");
  EXPECT_EQ(state["music"]["playing"], true);
  for (const char* png : {"start-1-intro.png", "start-2-title.png", "start-3-loading.png", "start-4-apartment.png"})
    EXPECT_GT(fs::file_size(dir + "/" + png), 10000u) << png;
}

TEST_F(AppRun, TheRoomsTourShowsEveryRoomThroughTheRoomSwitch) {
  // A small window keeps the pictures cheap to draw; what is checked is that each switch
  // shows its own room.
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/rooms.json";
  std::string log;
  ASSERT_EQ(run("--width 480 --height 270 --script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto state = engine::Json::parse(read(dir + "/rooms-state.json"));
  EXPECT_EQ(state["activeRoom"], "NumPaint");
  EXPECT_EQ(state["returnStack"].size(), 9u) << "each switch went in from the room before";
  std::map<std::string, std::string> byPicture;  // picture bytes -> the shot that has them
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".png") continue;
    auto [it, fresh] = byPicture.emplace(read(entry.path().string()), name);
    EXPECT_TRUE(fresh) << name << " shows the same picture as " << it->second;
  }
  EXPECT_EQ(byPicture.size(), 11u) << "the Apartment, the overlay, eight themed rooms and the paint room";
}

TEST_F(AppRun, ViewAnimWritesAStripHeadless) {
  std::string out = dir + "/strips";
  ASSERT_EQ(run("--view-anim Anim/door --out '" + out + "'"), 0);
  EXPECT_GT(fs::file_size(out + "/door.strip.png"), 1000u);
  std::string log;
  EXPECT_NE(run("--view-anim Anim/nothing --out '" + out + "'", &log), 0);
}

TEST_F(AppRun, BadOptionsFailWithAReason) {
  std::string out;
  EXPECT_NE(run("--scene NoSuchScene", &out), 0);
  EXPECT_NE(out.find("no scene named \"NoSuchScene\""), std::string::npos) << out;
  EXPECT_NE(run("--frames notanumber", &out), 0);
  EXPECT_NE(run("--lang '!!'", &out), 0);
  std::ofstream(dir + "/bad.json") << R"({"steps": [{"type": "tapp"}]})";
  EXPECT_NE(run("--script '" + dir + "/bad.json'", &out), 0);
  EXPECT_NE(out.find("unknown step type \"tapp\""), std::string::npos) << out;
}
