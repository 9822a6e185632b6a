// Runs the real dollhouse executable headless, as the play command and the tours do.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/json.hpp"
#include "engine/render/image.hpp"

namespace fs = std::filesystem;

namespace {

// The runs draw into a 480 x 270 screen unless a test needs more: the game lays itself out
// in design pixels whatever the size, and a quarter-size picture costs a sixteenth of the
// drawing, which is most of what a headless run spends its time on.
constexpr const char* kSmallScreen = "--width 480 --height 270 ";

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
    // In sanitizer builds the game checks for leaks as it exits, and the leak checker's own
    // tracer now and then crashes there after the run itself went well. Such a run is made
    // again, from the data folder as it was before it, so its result is the game's own: once
    // as it was, and if the tracer crashes again, once without the exit-time leak check (the
    // sanitizers still check everything else).
    const fs::path data = fs::path(dir) / "data", before = fs::path(dir) / "data.before";
    fs::remove_all(before);
    if (fs::exists(data)) fs::copy(data, before, fs::copy_options::recursive);
    int rc = std::system(cmd.c_str());
    for (const char* retry : {"", "ASAN_OPTIONS=detect_leaks=0 "}) {
      if (rc == 0 || !isLeakTracerCrash(read(log))) break;
      std::fprintf(stderr, "the game's leak tracer crashed at exit; running it once more%s\n",
                   *retry ? " without the leak check" : "");
      fs::remove_all(data);
      if (fs::exists(before)) fs::copy(before, data, fs::copy_options::recursive);
      rc = std::system((retry + cmd).c_str());
    }
    fs::remove_all(before);
    if (output) *output = read(log);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  static bool isLeakTracerCrash(const std::string& log) {
    return log.find("Tracer caught signal") != std::string::npos &&
           log.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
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
  ASSERT_EQ(run(std::string(kSmallScreen) + "--frames 30 --seed 7 --dump '" + dir + "/a.json'"), 0);
  ASSERT_EQ(run(std::string(kSmallScreen) + "--frames 30 --seed 7 --dump '" + dir + "/b.json'"), 0);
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
    ASSERT_EQ(run(std::string(kSmallScreen) + "--scene Showcase --script '" + script + "' --out '" + out + "' --dump '" + out + "/end.json'"), 0) << run_;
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
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'"), 0);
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
  // What is checked is that each switch shows its own room.
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/rooms.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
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

namespace {
/// The dumped object at `path`, or null.
const engine::Json* objectAt(const engine::Json& state, const std::string& path) {
  for (const auto& o : state["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}
/// The fields of the component of that type on the dumped object at `path`, or null.
const engine::Json* fieldsOf(const engine::Json& state, const std::string& path, const std::string& type) {
  if (const engine::Json* o = objectAt(state, path))
    for (const auto& c : (*o)["components"])
      if (c["type"] == type) return &c["fields"];
  return nullptr;
}
}  // namespace

TEST_F(AppRun, AChildsFirstVisitOpensADoorScrollsCarriesThrowsAwayAndGoesBack) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/play.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto at = [&](const char* file) { return engine::Json::parse(read(dir + "/" + file)); };

  const engine::Json inRoom = at("play-03-space-room.json");
  EXPECT_EQ(inRoom["activeRoom"], "Space_Room") << "two taps on the closed door: open, then through";
  EXPECT_EQ(inRoom["returnStack"], engine::Json::parse(R"(["Apartment"])"));
  const engine::Json* cam = objectAt(inRoom, "Main Camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR((*cam)["position"][0].get<float>(), 0.f, 0.01f) << "a room never visited is seen from its middle";

  const engine::Json scrolled = at("play-04-scrolled.json");
  const engine::Json* cam2 = objectAt(scrolled, "Main Camera");
  ASSERT_NE(cam2, nullptr);
  EXPECT_LT((*cam2)["position"][0].get<float>(), -4.4f) << "the finger moved 4.5 units to the right";

  const engine::Json shelved = at("play-05-on-the-shelf.json");
  const engine::Json* robot = objectAt(shelved, "Space_Room/Shelf_1/Toy_Robot");
  ASSERT_NE(robot, nullptr) << "the robot rests on the shelf";
  EXPECT_NEAR((*robot)["position"][1].get<float>(), 0.0f, 0.01f) << "on the board";
  EXPECT_NEAR((*robot)["position"][2].get<float>(), 0.0f, 0.01f) << "depth follows height";

  const engine::Json trashed = at("play-06-into-the-trash.json");
  EXPECT_NE(objectAt(trashed, "Space_Room/Trash/Toy_Ufo"), nullptr) << "the saucer sinks into the can";
  const engine::Json back = at("play-07-back-again.json");
  const engine::Json* ufo = objectAt(back, "Space_Room/Toy_Ufo");
  ASSERT_NE(ufo, nullptr) << "it came back to the room";
  EXPECT_NEAR((*ufo)["position"][0].get<float>(), -7.0f, 0.01f);
  EXPECT_NEAR((*ufo)["position"][1].get<float>(), -4.3f, 0.01f);

  const engine::Json carrying = at("play-08-two-fingers.json");
  const engine::Json* rocket = fieldsOf(carrying, "Space_Room/Toy_Rocket", "Toys");
  const engine::Json* alien = fieldsOf(carrying, "Space_Room/Toy_Alien", "Toys");
  ASSERT_TRUE(rocket && alien) << "both left their shelf";
  EXPECT_EQ((*rocket)["FingerID"], 1);
  EXPECT_EQ((*alien)["FingerID"], 2);
  const engine::Json* frame = fieldsOf(carrying, "Managers", "TouchFrame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ((*frame)["fingerCount"], 2);

  const engine::Json down = at("play-09-both-down.json");
  EXPECT_EQ((*fieldsOf(down, "Managers", "TouchFrame"))["fingerCount"], 0);
  for (const char* toy : {"Space_Room/Toy_Rocket", "Space_Room/Toy_Alien"}) {
    const engine::Json* o = objectAt(down, toy);
    ASSERT_NE(o, nullptr) << toy;
    EXPECT_LT((*o)["position"][1].get<float>(), -2.f) << toy << " rests on the floor";
    EXPECT_NEAR((*o)["position"][1].get<float>(), (*o)["position"][2].get<float>(), 0.01f) << toy << ": z = y";
  }

  const engine::Json end = at("play-state.json");
  EXPECT_EQ(end["activeRoom"], "Apartment");
  EXPECT_TRUE(end["returnStack"].empty());
  EXPECT_EQ(end["music"]["clip"], "apartment_Bg");
  EXPECT_EQ(end["savedDocument"]["wentInScene"], engine::Json::parse("[7]")) << "the Space room's first visit was saved";
  // The back button is orange (#ff922b) at the top left, 36 to 186 design pixels from either
  // edge, a quarter of that in these 480 x 270 pictures. It shows over the Space room; a
  // second after it is tapped the loading overlay covers the whole screen, the button too.
  auto orangeInTheCorner = [&](const char* png) {
    std::string err;
    const engine::Image img = engine::loadImageFile(dir + "/" + png, &err);
    EXPECT_FALSE(img.empty()) << err;
    int n = 0;
    for (int row = 9; row < 47 && row < img.height; ++row)
      for (int x = 9; x < 47 && x < img.width; ++x) {
        const uint32_t p = img.at(x, row);
        n += std::abs(engine::redOf(p) - 0xff) < 24 && std::abs(engine::greenOf(p) - 0x92) < 24 &&
             std::abs(engine::blueOf(p) - 0x2b) < 24;
      }
    return n;
  };
  EXPECT_GT(orangeInTheCorner("play-09-both-down.png"), 150) << "the back button over the room";
  EXPECT_LT(orangeInTheCorner("play-10-leaving.png"), 10) << "the overlay hides the back button";
  for (int i = 1; i <= 11; ++i) {
    bool found = false;
    for (const auto& e : fs::directory_iterator(dir))
      found = found || e.path().filename().string().rfind((i < 10 ? "play-0" : "play-") + std::to_string(i) + "-", 0) == 0;
    EXPECT_TRUE(found) << "screenshot " << i;
  }
}

TEST_F(AppRun, TheDollsScriptTakesThePigOffTheBoardSeatsItLaysTheDeerDownAndFindsEveryoneAgain) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/characters.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto at = [&](const char* file) { return engine::Json::parse(read(dir + "/" + file)); };
  const std::string strip = "BanShi/Panel/Ban/RenWu/ScrollRange/";

  const engine::Json start = at("chars-01-apartment.json");
  for (const char* d : {"yang", "banma", "zhu"}) EXPECT_NE(objectAt(start, strip + d), nullptr) << d << " starts on the board";
  const engine::Json through = at("chars-02-through-the-door.json");
  EXPECT_EQ(through["activeRoom"], "Ocean_Room");
  EXPECT_NE(objectAt(through, "Ocean_Room/mao"), nullptr) << "the cat walked through the door";
  EXPECT_NE(objectAt(through, strip + "tuzi"), nullptr) << "the rabbit waits on the board";
  const engine::Json seated = at("chars-04-pig-on-the-chair.json");
  EXPECT_EQ(objectAt(seated, strip + "zhu"), nullptr) << "off the board";
  EXPECT_NE(objectAt(seated, "Ocean_Room/Chair_1/zhu"), nullptr) << "on the chair";
  EXPECT_NE(objectAt(at("chars-05-pig-holding-the-anchor.json"), "Ocean_Room/Chair_1/zhu/RArm/Toy_Anchor"), nullptr);
  const engine::Json asleep = at("chars-08-deer-asleep.json");
  const engine::Json* deer = fieldsOf(asleep, "Princess_Room/Bed/lu", "Character");
  ASSERT_NE(deer, nullptr) << "the deer lies in the bed";
  const engine::Json again = at("chars-09-back-in-the-ocean-room.json");
  EXPECT_NE(objectAt(again, "Ocean_Room/Chair_1/zhu/RArm/Toy_Anchor"), nullptr) << "still sitting, still holding it";
  EXPECT_NE(objectAt(again, "Ocean_Room/mao"), nullptr) << "the cat where it arrived";
  EXPECT_NE(objectAt(again, strip + "lu"), nullptr) << "the deer waits on the board meanwhile";
  EXPECT_NE(objectAt(at("chars-10-deer-still-asleep.json"), "Princess_Room/Bed/lu"), nullptr);
}

TEST_F(AppRun, TheFoodScriptFeedsThePigCooksAnOmeletteFillsTheCupAndThePigDrinksIt) {
  // The script reaches its things by name, so a content change that moves or renames one
  // (a doll moved onto the board, a counter re-placed) stops it here rather than unseen.
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/food.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto at = [&](const char* file) { return engine::Json::parse(read(dir + "/" + file)); };
  auto active = [](const engine::Json& state, const std::string& path) {
    const engine::Json* o = objectAt(state, path);
    return o && o->value("active", false);
  };
  EXPECT_NE(objectAt(at("food-01-princess-room.json"), "BanShi/Panel/Ban/RenWu/ScrollRange/zhu"), nullptr)
      << "the pig starts on the board";
  EXPECT_TRUE(active(at("food-03-cooked.json"), "Princess_Room/Kitchen_Counter/tomatoOmelette"))
      << "a tomato dropped on the egg cooked the dish where the egg lay";
  const engine::Json filled = at("food-04-cup-filled.json");
  EXPECT_TRUE(active(filled, "Princess_Room/Kitchen_Sideboard/Cup_Water/water")) << "the kettle filled the cup";
  const engine::Json held = at("food-06-holding-the-cup.json");
  EXPECT_TRUE(active(held, "Princess_Room/zhu/RArm/Cup_Water")) << "the pig holds the cup";
  EXPECT_FALSE(active(held, "Princess_Room/zhu/RArm/Cup_Water/water")) << "and has drunk it";
}

TEST_F(AppRun, ViewAnimWritesAStripHeadless) {
  std::string out = dir + "/strips";
  ASSERT_EQ(run(std::string(kSmallScreen) + "--view-anim Anim/door --out '" + out + "'"), 0);
  EXPECT_GT(fs::file_size(out + "/door.strip.png"), 1000u);
  std::string log;
  EXPECT_NE(run("--view-anim Anim/nothing --out '" + out + "'", &log), 0);
}

// The memory report of a start to the Apartment: the process as the system saw it, and what
// the pictures held, read as the run went and at its end.
TEST_F(AppRun, TheMemoryReportSaysWhereTheMemoryWentAsTheRunWent) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/start.json";
  const std::string file = dir + "/memory/report.json";
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "' --memory-report '" + file + "'"), 0);
  auto r = engine::Json::parse(read(file));
  const auto& last = r["last"];
  ASSERT_TRUE(last["process"]["known"].get<bool>());
  const double resident = last["process"]["resident_MB"], peak = last["process"]["peak_MB"];
  EXPECT_GT(resident, 10.0);
  EXPECT_GE(peak, resident);
  EXPECT_GT(last["textures"]["count"].get<int>(), 100) << "the house's pictures are loaded";
  EXPECT_GE(last["textures"]["gpu_peak_MB"].get<double>(), last["textures"]["gpu_MB"].get<double>());
  EXPECT_EQ(last["svg"]["scale"].get<double>(), 0.25) << "pictures made at this small screen's size";
  EXPECT_GT(last["svg_disk_cache"]["entries"].get<int>(), 0) << "a first start fills the disk cache";
  // Readings through the run: the title first (few pictures), the house later (many).
  const auto& samples = r["samples"];
  ASSERT_GE(samples.size(), 3u);
  EXPECT_LT(samples.front()["textures"]["count"].get<int>(), samples.back()["textures"]["count"].get<int>());
  EXPECT_LE(r["most_resident"]["process"]["resident_MB"].get<double>(), peak);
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

TEST_F(AppRun, EveryOutputPathThatCannotBeWrittenFailsWithItsReasonAndExitCodeOne) {
  // A plain file where a folder must go, and a folder where a file must go.
  std::ofstream(dir + "/plain") << "x";
  fs::create_directories(dir + "/folder");
  struct Case {
    std::string args;
    std::string words;
  };
  const Case cases[] = {
      {"--frames 2 --out '" + dir + "/plain/shots'", "--out: cannot make the folder"},
      {"--frames 2 --out '" + dir + "/plain'", "--out: \"" + dir + "/plain\" exists and is not a folder"},
      {"--frames 2 --screenshot '" + dir + "/folder'", "--screenshot: \"" + dir + "/folder\" is a folder"},
      {"--frames 2 --screenshot '" + dir + "/plain/last.png'", "--screenshot: \"" + dir + "/plain\" exists and is not a folder"},
      {"--frames 2 --dump '" + dir + "/plain/state.json'", "--dump: \"" + dir + "/plain\" exists and is not a folder"},
      {"--frames 2 --dump '" + dir + "/folder'", "--dump: \"" + dir + "/folder\" is a folder"},
      {"--frames 2 --record '" + dir + "/plain/rec.json'", "--record: \"" + dir + "/plain\" exists and is not a folder"},
      {"--frames 2 --memory-report '" + dir + "/folder'", "--memory-report: \"" + dir + "/folder\" is a folder"},
      {"--frames 2 --view-anim Anim/door --out '" + dir + "/plain/strip'", "--out: cannot make the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string out;
    EXPECT_EQ(run(c.args, &out), 1) << out;
    EXPECT_NE(out.find(c.words), std::string::npos) << out;
    EXPECT_EQ(out.find("terminate called"), std::string::npos) << "never an abort: " << out;
  }
  // A folder for the output that is not there yet is made.
  std::string out;
  EXPECT_EQ(run("--frames 2 --dump '" + dir + "/new/deeper/state.json'", &out), 0) << out;
  EXPECT_TRUE(fs::exists(dir + "/new/deeper/state.json"));
}

TEST_F(AppRun, TheClothesRecorderGrowsTheDocumentAndRefusesWhatItCannotRecord) {
  const std::string doc = dir + "/ClothesPosData.json";
  std::ofstream(doc) << R"({"AllClothesPos": {}})";
  std::string out;
  ASSERT_EQ(run("--save-clothes-pos Characters/mao --clothes-pos-doc '" + doc + "'", &out), 0) << out;
  EXPECT_NE(out.find("suit \"maoyi\" recorded into " + doc), std::string::npos) << out;
  engine::Json j = engine::Json::parse(read(doc));
  EXPECT_EQ(j["AllClothesPos"]["maoyi"]["CBody"]["sprName"], "maoyi_CBody");

  // The same suit again: refused with its reason, the file as it was.
  const std::string before = read(doc);
  EXPECT_EQ(run("--save-clothes-pos Characters/mao --clothes-pos-doc '" + doc + "'", &out), 1);
  EXPECT_NE(out.find("suit \"maoyi\" is recorded already"), std::string::npos) << out;
  EXPECT_EQ(read(doc), before);
  EXPECT_EQ(run("--save-clothes-pos Characters/nobody --clothes-pos-doc '" + doc + "'", &out), 1);
  EXPECT_NE(out.find("no template \"Characters/nobody\""), std::string::npos) << out;

  // Without a file of its own the tool writes into the data folder; the shipped document
  // already has every doll, so a doll is refused there and nothing is written.
  EXPECT_EQ(run("--save-clothes-pos Characters/gou", &out), 1);
  EXPECT_NE(out.find("suit \"gouyi\" is recorded already"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir + "/data/ClothesPosData.json"));
}
