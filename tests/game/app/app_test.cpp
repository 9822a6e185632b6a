// Runs the real dollhouse executable headless, as the play command and the tours do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/json.hpp"
#include "engine/render/image.hpp"

namespace fs = std::filesystem;

namespace {

// The runs draw into a 480 x 270 screen unless a test needs more: the game lays itself out
// in design pixels whatever the size, and a quarter-size picture costs a sixteenth of the
// drawing, which is most of what a headless run spends its time on.
constexpr const char* kSmallScreen = "--width 480 --height 270 ";

// Gives each test a temporary folder of its own and a way to start the game in it. The saved data
// lives in its "data" subfolder and lasts from one run() to the next within a test, so a second
// run starts from what the first one saved.
struct AppRun : ::testing::Test {
  void SetUp() override {
    // mkdtemp writes the real name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/dh_app_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  // The logs, dumps and pictures go too, so whatever explains a failure has to be in the test's
  // message.
  void TearDown() override { fs::remove_all(dir); }
  // The scripts play from the title on; the grown-up running them has agreed to the privacy
  // policy already, as a kiosk run would (a test that wants the first-launch card clears it).
  std::string consent_ = "--agree-privacy ";
  // Starts the game through the shell, waits for it and returns its exit code, with stdout and
  // stderr together in `output` if asked for. `args` goes into the command line as it stands, so
  // callers put their paths in quotes.
  int run(const std::string& args, std::string* output = nullptr) {
    std::string log = (fs::path(dir) / "log.txt").string();
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + DH_APP_PATH + "' --headless " + consent_ + "--data-dir '" +
                      dir + "/data' " + args + " > '" + log + "' 2>&1";
    // In sanitizer builds the game checks for leaks as it exits, and the leak checker's own
    // tracer now and then crashes there after the run itself went well. Such a run is made
    // again, from the data folder as it was before it, so its result is the game's own: once
    // as it was, and if the tracer crashes again, once without the exit-time leak check (the
    // sanitizers still check everything else).
    const fs::path data = fs::path(dir) / "data", before = fs::path(dir) / "data.before";
    // The recursive copy reports an error on a file that exists already, so the place for it is
    // cleared first.
    fs::remove_all(before);
    // In a test's first run there is no data folder yet; then no copy is made, and a repeated run
    // starts without one as well.
    if (fs::exists(data)) fs::copy(data, before, fs::copy_options::recursive);
    // This is a wait status and not yet an exit code; it is taken apart at the end.
    int rc = std::system(cmd.c_str());
    // Each pass judges the attempt before it and, if need be, makes the next one with the prefix,
    // so there are at most three attempts and the last one counts whatever it gives.
    for (const char* retry : {"", "ASAN_OPTIONS=detect_leaks=0 "}) {
      // A run that fails for another reason is not repeated, which keeps the tests that expect a
      // failure down to one run and their exit code as it was.
      if (rc == 0 || !isLeakTracerCrash(read(log))) break;
      std::fprintf(stderr, "the game's leak tracer crashed at exit; running it once more%s\n",
                   *retry ? " without the leak check" : "");
      // The crashed attempt may have saved something already. Without this the next one would
      // start from a later state and could give another dump.
      fs::remove_all(data);
      if (fs::exists(before)) fs::copy(before, data, fs::copy_options::recursive);
      // The prefix lands in front of the other variables set for the command. The log is written
      // anew, so the next check sees this attempt's words and not the old ones.
      rc = std::system((retry + cmd).c_str());
    }
    fs::remove_all(before);
    if (output) *output = read(log);
    // -1 stands for a command that did not exit by itself; it cannot be mistaken for an exit code,
    // which lies between 0 and 255.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // Both messages must be there, so an ordinary report of leaks is not taken for a crash of the
  // tracer and still fails the run.
  static bool isLeakTracerCrash(const std::string& log) {
    return log.find("Tracer caught signal") != std::string::npos &&
           log.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
  }
  // The whole file as a string, pictures included. A file that cannot be opened gives an empty
  // string and no error, which is why the tests check for emptiness before they compare two files.
  static std::string read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Has no slash at its end; the tests add "/name" themselves.
  std::string dir;
};

}  // namespace

// Both runs use the same data folder, so the second one finds what the first left there, and the
// dump must come out the same even so.
TEST_F(AppRun, SameRunTwiceGivesTheSameDump) {
  ASSERT_EQ(run(std::string(kSmallScreen) + "--frames 30 --seed 7 --dump '" + dir + "/a.json'"), 0);
  ASSERT_EQ(run(std::string(kSmallScreen) + "--frames 30 --seed 7 --dump '" + dir + "/b.json'"), 0);
  std::string a = read(dir + "/a.json"), b = read(dir + "/b.json");
  // Two missing files would both read as empty and compare equal.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  auto j = engine::Json::parse(a);
  EXPECT_EQ(j["frame"], 30);
  EXPECT_TRUE(j["objects"].is_array());
  EXPECT_TRUE(fs::is_directory(dir + "/data")) << "the data folder is created";
}

TEST_F(AppRun, TheTourScriptReplayedTwiceGivesByteIdenticalDumps) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/tour.json";
  // Each replay writes into a folder of its own, so the second cannot overwrite what it is
  // compared with.
  for (const char* run_ : {"a", "b"}) {
    std::string out = dir + "/" + run_;
    ASSERT_EQ(run(std::string(kSmallScreen) + "--scene Showcase --script '" + script + "' --out '" + out + "' --dump '" + out + "/end.json'"), 0) << run_;
  }
  // The first file is the script's own dump under --out, the second the one that --dump asks for.
  for (const char* f : {"tour-state.json", "end.json"}) {
    std::string a = read(dir + "/a/" + f), b = read(dir + "/b/" + f);
    EXPECT_FALSE(a.empty()) << f;
    EXPECT_EQ(a, b) << f;
  }
  // A picture of one flat colour at this size packs into far fewer than 10000 bytes, so the limit
  // catches a blank screen without tying the test to exact pixels.
  for (const char* png : {"tour-1-start.png", "tour-2-later.png"}) EXPECT_GT(fs::file_size(dir + "/a/" + png), 10000u) << png;
  // The two taps reached the button through input routing and the UI.
  auto state = engine::Json::parse(read(dir + "/a/tour-state.json"));
  // Starts at -1 so that a dump without the counter reads differently from a counter that was
  // never tapped.
  int taps = -1;
  for (const auto& o : state["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == "ShowcaseCounter") taps = c["fields"]["count"].get<int>();
  EXPECT_EQ(taps, 2);
}

// Plays from the launch with no --scene, so the intro, the title and the loading screen are all on
// the way. The dump then has to agree on the scene, the room, the saved document and the music.
TEST_F(AppRun, FromLaunchATapOnStartReachesTheApartment) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/start.json";
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'"), 0);
  auto state = engine::Json::parse(read(dir + "/start-state.json"));
  EXPECT_EQ(state["scene"], "Main");
  EXPECT_EQ(state["activeRoom"], "Apartment");
  // The keys are spelled as the saved document spells them.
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
  // The Apartment and the eight themed rooms make nine left behind; the tenth place, the paint
  // room, is the active one and so not on the stack.
  EXPECT_EQ(state["returnStack"].size(), 9u) << "each switch went in from the room before";
  // With the bytes as the key, two shots that look the same collide, as they would if a switch
  // left the old room on the screen.
  std::map<std::string, std::string> byPicture;  // picture bytes -> the shot that has them
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".png") continue;
    // emplace keeps the entry that is there already, so on a collision it->second names the
    // earlier shot.
    auto [it, fresh] = byPicture.emplace(read(entry.path().string()), name);
    EXPECT_TRUE(fresh) << name << " shows the same picture as " << it->second;
  }
  // 1 + 1 + 8 + 1 = 11. A shot that is missing and a shot that repeats another both bring the
  // number down.
  EXPECT_EQ(byPicture.size(), 11u) << "the Apartment, the overlay, eight themed rooms and the paint room";
}

namespace {
/// The dumped object at `path`, or null.
const engine::Json* objectAt(const engine::Json& state, const std::string& path) {
  // The first match is returned, though several objects can share a path. The pointer leads into
  // `state`, so the dump has to outlive it: a dump parsed within the call may be used in that same
  // expression but no later.
  for (const auto& o : state["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}
/// The fields of the component of that type on the dumped object at `path`, or null.
const engine::Json* fieldsOf(const engine::Json& state, const std::string& path, const std::string& type) {
  // Null means that the object is missing or that it lacks such a component. Just the first object
  // at the path is looked at, and the result points into `state` like the one above.
  if (const engine::Json* o = objectAt(state, path))
    for (const auto& c : (*o)["components"])
      if (c["type"] == type) return &c["fields"];
  return nullptr;
}
}  // namespace

// One long play session, checked at the dumps its script leaves on the way. An object's path holds
// its parent, so where a toy is found tells whether it rests on a shelf, sinks into the can or
// stands free in the room.
TEST_F(AppRun, AChildsFirstVisitOpensADoorScrollsCarriesThrowsAwayAndGoesBack) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/play.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  // Each call reads and parses the file anew and returns it by value, so a dump that pointers are
  // taken into is kept in a named variable.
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
  // The room follows the finger, so the camera goes the other way: from 0 to about -4.5, with 0.1
  // allowed for the start of the drag.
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
  // Carried toys hang directly under the room, so finding them at these paths already shows that
  // they have left the shelf.
  const engine::Json* rocket = fieldsOf(carrying, "Space_Room/Toy_Rocket", "Toys");
  const engine::Json* alien = fieldsOf(carrying, "Space_Room/Toy_Alien", "Toys");
  ASSERT_TRUE(rocket && alien) << "both left their shelf";
  // Each toy must hold the id of its own finger; with one id for both, a single lift would concern
  // the two of them.
  EXPECT_EQ((*rocket)["FingerID"], 1);
  EXPECT_EQ((*alien)["FingerID"], 2);
  const engine::Json* frame = fieldsOf(carrying, "Managers", "TouchFrame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ((*frame)["fingerCount"], 2);

  const engine::Json down = at("play-09-both-down.json");
  // Both lifts must be counted, or the next touch would start from a wrong number of fingers.
  EXPECT_EQ((*fieldsOf(down, "Managers", "TouchFrame"))["fingerCount"], 0);
  for (const char* toy : {"Space_Room/Toy_Rocket", "Space_Room/Toy_Alien"}) {
    const engine::Json* o = objectAt(down, toy);
    ASSERT_NE(o, nullptr) << toy;
    EXPECT_LT((*o)["position"][1].get<float>(), -2.f) << toy << " rests on the floor";
    // On the floor a toy's depth equals its height, so one that stands lower also has the lower z.
    EXPECT_NEAR((*o)["position"][1].get<float>(), (*o)["position"][2].get<float>(), 0.01f) << toy << ": z = y";
  }

  const engine::Json end = at("play-state.json");
  EXPECT_EQ(end["activeRoom"], "Apartment");
  EXPECT_TRUE(end["returnStack"].empty());
  EXPECT_EQ(end["music"]["clip"], "apartment_Bg");
  // The whole list is compared, so a room entered twice or one recorded by mistake would show.
  EXPECT_EQ(end["savedDocument"]["wentInScene"], engine::Json::parse("[7]")) << "the Space room's first visit was saved";
  // The back button is orange (#ff922b) at the top left, 36 to 186 design pixels from either
  // edge, a quarter of that in these 480 x 270 pictures. It shows over the Space room; a
  // second after it is tapped the loading overlay covers the whole screen, the button too.
  auto orangeInTheCorner = [&](const char* png) {
    // A picture that fails to load is reported here, since its count of 0 would otherwise pass for
    // a hidden button.
    std::string err;
    const engine::Image img = engine::loadImageFile(dir + "/" + png, &err);
    EXPECT_FALSE(img.empty()) << err;
    int n = 0;
    // 36 / 4 = 9 and 186 / 4 = 46.5, so rows and columns 9 to 46 are read, 38 x 38 = 1444 pixels.
    // The bounds on height and width keep a smaller picture from being read past its edge.
    for (int row = 9; row < 47 && row < img.height; ++row)
      for (int x = 9; x < 47 && x < img.width; ++x) {
        const uint32_t p = img.at(x, row);
        // Each channel may be off by up to 23, which lets softened edges count while other colours
        // stay out. The comparison adds 1 or 0.
        n += std::abs(engine::redOf(p) - 0xff) < 24 && std::abs(engine::greenOf(p) - 0x92) < 24 &&
             std::abs(engine::blueOf(p) - 0x2b) < 24;
      }
    return n;
  };
  // 150 is about a tenth of the 1444 pixels looked at, so the symbol drawn on the button may cover
  // a good part of the orange.
  EXPECT_GT(orangeInTheCorner("play-09-both-down.png"), 150) << "the back button over the room";
  // Not zero, as a few pixels of the overlay may happen to come near this orange.
  EXPECT_LT(orangeInTheCorner("play-10-leaving.png"), 10) << "the overlay hides the back button";
  // The numbers in the names have two digits, so 3 looks for "play-03-" and 10 for "play-10-".
  // rfind with position 0 tests the beginning of the name and nothing further on.
  for (int i = 1; i <= 11; ++i) {
    bool found = false;
    for (const auto& e : fs::directory_iterator(dir))
      found = found || e.path().filename().string().rfind((i < 10 ? "play-0" : "play-") + std::to_string(i) + "-", 0) == 0;
    EXPECT_TRUE(found) << "screenshot " << i;
  }
}

// Follows the dolls through several rooms by their paths alone: a doll on the board is found under
// the strip, a seated one under its chair, and a held toy under the arm that holds it.
TEST_F(AppRun, TheDollsScriptTakesThePigOffTheBoardSeatsItLaysTheDeerDownAndFindsEveryoneAgain) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/characters.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto at = [&](const char* file) { return engine::Json::parse(read(dir + "/" + file)); };
  // The part of the path shared by the dolls waiting on the board; a doll's name is added to it.
  const std::string strip = "BanShi/Panel/Ban/RenWu/ScrollRange/";

  const engine::Json start = at("chars-01-apartment.json");
  for (const char* d : {"yang", "banma", "zhu"}) EXPECT_NE(objectAt(start, strip + d), nullptr) << d << " starts on the board";
  const engine::Json through = at("chars-02-through-the-door.json");
  EXPECT_EQ(through["activeRoom"], "Ocean_Room");
  EXPECT_NE(objectAt(through, "Ocean_Room/mao"), nullptr) << "the cat walked through the door";
  EXPECT_NE(objectAt(through, strip + "tuzi"), nullptr) << "the rabbit waits on the board";
  const engine::Json seated = at("chars-04-pig-on-the-chair.json");
  // Both sides are checked, so a doll that was copied to the chair and not moved there would fail.
  EXPECT_EQ(objectAt(seated, strip + "zhu"), nullptr) << "off the board";
  EXPECT_NE(objectAt(seated, "Ocean_Room/Chair_1/zhu"), nullptr) << "on the chair";
  EXPECT_NE(objectAt(at("chars-05-pig-holding-the-anchor.json"), "Ocean_Room/Chair_1/zhu/RArm/Toy_Anchor"), nullptr);
  const engine::Json asleep = at("chars-08-deer-asleep.json");
  const engine::Json* deer = fieldsOf(asleep, "Princess_Room/Bed/lu", "Character");
  ASSERT_NE(deer, nullptr) << "the deer lies in the bed";
  // Coming back must find the room as it was left. The deer is listed on the board here although
  // it was put to bed, and the next dump has it in the bed again once its own room is shown.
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
  // A missing object and a missing flag both count as not active, so a true answer also proves
  // that the path exists.
  auto active = [](const engine::Json& state, const std::string& path) {
    const engine::Json* o = objectAt(state, path);
    return o && o->value("active", false);
  };
  EXPECT_NE(objectAt(at("food-01-princess-room.json"), "BanShi/Panel/Ban/RenWu/ScrollRange/zhu"), nullptr)
      << "the pig starts on the board";
  // The dish is looked up at the counter, so it must have appeared where the cooking was done.
  EXPECT_TRUE(active(at("food-03-cooked.json"), "Princess_Room/Kitchen_Counter/tomatoOmelette"))
      << "a tomato dropped on the egg cooked the dish where the egg lay";
  const engine::Json filled = at("food-04-cup-filled.json");
  EXPECT_TRUE(active(filled, "Princess_Room/Kitchen_Sideboard/Cup_Water/water")) << "the kettle filled the cup";
  const engine::Json held = at("food-06-holding-the-cup.json");
  // The same cup has moved from the sideboard to the pig's arm. Its water was active in the dump
  // before, so finding it off now means that it was drunk and not that the cup was never filled.
  EXPECT_TRUE(active(held, "Princess_Room/zhu/RArm/Cup_Water")) << "the pig holds the cup";
  EXPECT_FALSE(active(held, "Princess_Room/zhu/RArm/Cup_Water/water")) << "and has drunk it";
}

// Opens the board, draws, erases, closes it and opens it again. The dump taken with the board just
// opened serves as the measure for the camera in the two that follow.
TEST_F(AppRun, TheEaselScriptOpensTheBoardDrawsWithBrushesAndTwoFingersAndTheRoomStaysPut) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/easel.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto at = [&](const char* file) { return engine::Json::parse(read(dir + "/" + file)); };
  auto active = [](const engine::Json& state, const std::string& path) {
    const engine::Json* o = objectAt(state, path);
    return o && o->value("active", false);
  };
  // 1e9 lies far outside any room, so a dump that lost its camera differs from one that has it and
  // fails the comparison.
  auto cameraX = [](const engine::Json& state) {
    const engine::Json* o = objectAt(state, "Main Camera");
    return o ? (*o)["position"][0].get<double>() : 1e9;
  };
  // A brush that is not found counts as not chosen.
  auto chosen = [](const engine::Json& state, const std::string& brush) {
    const engine::Json* f = fieldsOf(state, "Apartment/PaintBoard/Brushes/" + brush, "Brush");
    return f && (*f)["isChoosed"].get<bool>();
  };
  const engine::Json easel = at("easel-01-easel.json");
  EXPECT_FALSE(active(easel, "Apartment/PaintBoard")) << "put away until the easel is tapped";
  const engine::Json open = at("easel-02-board.json");
  EXPECT_TRUE(active(open, "Apartment/PaintBoard"));
  const engine::Json drawn = at("easel-03-drawn.json");
  // Taking a brush has to put the other one down, so one that is chosen and one that is not are
  // looked at together.
  EXPECT_TRUE(chosen(drawn, "Black"));
  EXPECT_FALSE(chosen(drawn, "Red")) << "one brush in hand";
  const engine::Json* paint = fieldsOf(drawn, "Apartment/PaintBoard/Board", "Paint");
  ASSERT_NE(paint, nullptr);
  EXPECT_FALSE((*paint)["startDraw"].get<bool>()) << "every stroke ended at its lift";
  // Strokes across the whole board, by one finger and by two, never scroll the room under it.
  EXPECT_DOUBLE_EQ(cameraX(drawn), cameraX(open));
  const engine::Json erased = at("easel-04-erased.json");
  EXPECT_TRUE(chosen(erased, "Eraser"));
  EXPECT_DOUBLE_EQ(cameraX(erased), cameraX(open));
  EXPECT_FALSE(active(at("easel-05-closed.json"), "Apartment/PaintBoard"));
  // Opened a second time, which shows that closing put the board away and did not use it up.
  EXPECT_TRUE(active(at("easel-06-again.json"), "Apartment/PaintBoard"));
}

TEST_F(AppRun, TheServicesScriptPassesTheGateOnlyWithTheRightAnswerSwitchesTheLanguageVisitsTheMapAndResets) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/services.json";
  std::string log;
  // The language is set to English from the start, so the "zh" found later must come from the
  // switch made in the corner.
  ASSERT_EQ(run(std::string(kSmallScreen) + "--lang en --script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto at = [&](const char* file) { return engine::Json::parse(read(dir + "/" + file)); };
  // Unlike fieldsOf this returns a copy, so it can be called on a dump parsed in the same line and
  // the result kept. When nothing matches it gives a JSON null.
  auto fields = [](const engine::Json& state, const std::string& path, const std::string& type) -> engine::Json {
    if (const engine::Json* o = objectAt(state, path))
      for (const engine::Json& c : (*o)["components"])
        if (c.value("type", "") == type) return c["fields"];
    return nullptr;
  };
  const std::string gate = "Singleton of ParentalGate", corner = "Singleton of GrownUpCorner";
  EXPECT_TRUE(fields(at("services-02-gate.json"), gate, "ParentalGate").value("open", false)) << "the store link asks first";
  // Checked before the right answer is given, so a link opened by the wrong one cannot hide behind
  // the later check.
  EXPECT_TRUE(at("services-03-refused.json")["openedLinks"].empty()) << "a wrong answer opens nothing";
  // The whole list is compared, so a second opening would fail as well.
  EXPECT_EQ(at("services-05-opened.json")["openedLinks"], engine::Json::array({"market://details?id=com.dollhouse.game"}))
      << "the right answer opens the store page, once";
  EXPECT_TRUE(fields(at("services-08-corner.json"), corner, "GrownUpCorner").value("open", false));
  EXPECT_EQ(fields(at("services-09-chinese.json"), corner, "GrownUpCorner").value("language", ""), "zh");
  const engine::Json map = at("services-10-map.json");
  const engine::Json* panel = objectAt(map, "BigMap");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->value("active", false));
  // While the map is shown the main camera waits at z = 100; after the return the test needs just
  // to see that it has left that depth.
  EXPECT_EQ((*objectAt(map, "Main Camera"))["position"], engine::Json::array({0.0, 0.0, 100.0})) << "parked";
  const double scrolled = (*objectAt(at("services-11-scrolled.json"), "BigMap/BMCam"))["position"][0].get<double>();
  // Read from the map's own camera, since the main one stays parked meanwhile.
  EXPECT_GT(scrolled, 5.0) << "the swipe scrolled the map and it glided on";
  const engine::Json back = at("services-12-back.json");
  // The default is true here, so a dump without the flag fails and does not pass for a closed map.
  EXPECT_FALSE(objectAt(back, "BigMap")->value("active", true));
  EXPECT_NE((*objectAt(back, "Main Camera"))["position"][2].get<double>(), 100.0) << "the main camera is back";
  // A room visited, then the progress erased from the corner: two taps, and the house anew.
  const engine::Json asking = at("services-14-confirm.json");
  // The first tap must do no more than ask: the visit to room 9 still stands in the saved document
  // of this same dump.
  EXPECT_TRUE(fields(asking, corner, "GrownUpCorner").value("confirmingReset", false));
  EXPECT_EQ(asking["savedDocument"]["wentInScene"], engine::Json::array({9})) << "the ice room was visited";
  const engine::Json afresh = at("services-15-afresh.json");
  // Just the second tap erases. The list of visits, the counter and the active room must all be
  // back at the beginning.
  EXPECT_TRUE(afresh["savedDocument"]["wentInScene"].empty());
  EXPECT_EQ(afresh["savedDocument"]["GetInRoom"], 0);
  EXPECT_EQ(afresh["activeRoom"], "Apartment");
}

// The scripts of the house's fixtures and helpers, each run to its end and its dumps checked
// for what the script says it does. Each reaches its things by name, so a content change
// that moves or renames one stops it here.
namespace {
// False also when nothing is found at the path, so a true result shows both that the object exists
// and that it is active.
bool activeAt(const engine::Json& state, const std::string& path) {
  const engine::Json* o = objectAt(state, path);
  return o && o->value("active", false);
}
// False when the object, the component or the field is missing, just as when the field itself is
// false.
bool flagOf(const engine::Json& state, const std::string& path, const std::string& type, const std::string& field) {
  const engine::Json* f = fieldsOf(state, path, type);
  return f && f->value(field, false);
}
/// The suits lying on the floor of a room: the names of the active "FloorClothes" there.
std::multiset<std::string> floorSuits(const engine::Json& state, const std::string& room) {
  // The suits on the floor share one path, so the whole dump is walked instead of taking the first
  // match. A multiset keeps two suits of the same name apart and makes the order in the dump
  // irrelevant.
  std::multiset<std::string> out;
  for (const auto& o : state["objects"])
    if (o["path"] == room + "/FloorClothes" && o.value("active", false))
      for (const auto& c : o["components"])
        if (c["type"] == "UndressedClothes") out.insert(c["fields"].value("clothesName", std::string()));
  return out;
}
}  // namespace

// Visits the rooms one after the other and uses their fixtures. A fixture shows its effect either
// as a child object that turns active, such as steam or water, or as a flag on its component.
TEST_F(AppRun, TheFixturesScriptUsesEveryRoomsPlayFixtures) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/fixtures_play.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto at = [&](const char* file) { return engine::Json::parse(read(dir + "/" + file)); };
  EXPECT_TRUE(activeAt(at("fixtures-01-princess-slide.json"), "Princess_Room/Slide/Seat/lu")) << "the deer rides the slide";
  EXPECT_TRUE(activeAt(at("fixtures-04-ice-fire-skewer.json"), "Ice_Room/SkewerStand/Marshmallow")) << "on the skewer";
  EXPECT_TRUE(activeAt(at("fixtures-06-ins-flower-camera.json"), "Ins_Room/Photo")) << "a photo of the room was taken";
  const engine::Json oven = at("fixtures-07-ins-oven.json");
  EXPECT_TRUE(activeAt(oven, "Ins_Room/Oven/Food_bread/Hotsmoke")) << "the roll in the oven steams";
  EXPECT_TRUE(flagOf(at("fixtures-09-space-cabin-telescope.json"), "Space_Room/SpaceCabin", "Rest_SpaceBarn", "isOpened"));
  EXPECT_TRUE(activeAt(at("fixtures-11-ocean-bathtub.json"), "Ocean_Room/Bathtub/Waterdrops")) << "the shower runs";
  const engine::Json pool = at("fixtures-12-ocean-pool-cabin.json");
  EXPECT_TRUE(flagOf(pool, "Ocean_Room/WaterTap", "WaterPool", "isOpenWater")) << "the tap runs into the pool";
  EXPECT_TRUE(flagOf(pool, "Ocean_Room/BeachCabin", "Rest_SpaceBarn", "isOpened"));
  // the cart ran from the middle of its rail to its right end
  const engine::Json first = at("fixtures-01-princess-slide.json"), last = at("fixtures-15-bopu-cart.json");
  const engine::Json* before = objectAt(first, "Bopu_Room/Cart");
  const engine::Json* after = objectAt(last, "Bopu_Room/Cart");
  const engine::Json* end = objectAt(last, "Bopu_Room/RailR");
  ASSERT_TRUE(before && after && end);
  const double x0 = (*before)["position"][0].get<double>(), x1 = (*after)["position"][0].get<double>();
  // The distance is checked apart from the end point, so a cart that had stood at the end from the
  // beginning would not pass.
  EXPECT_GT(x1, x0 + 1.0) << "it ran";
  // The end is read from the rail's own object, so moving the rail in the content does not break
  // the test.
  EXPECT_NEAR(x1, (*end)["position"][0].get<double>(), 0.05) << "to the end of its rail";
  // the house's ceiling trim: over every themed room, hidden back in the hall
  EXPECT_TRUE(activeAt(first, "Main Camera/HouseTrim/Trim"));
  EXPECT_TRUE(activeAt(last, "Main Camera/HouseTrim/Trim"));
  const engine::Json hall = at("fixtures-16-apartment.json");
  EXPECT_EQ(hall["activeRoom"], "Apartment");
  EXPECT_FALSE(activeAt(hall, "Main Camera/HouseTrim/Trim"));
  EXPECT_TRUE(activeAt(hall, "Main Camera/HouseTrim")) << "its holder stays awake for the next switch";
}

// Follows the suits from hand to hand. Worn and lying on the floor they are: own and none; i1 and
// {own}; own and {i1}; i12 and {i1, own}. Each suit taken off must turn up on the floor, and one
// that is picked up must be gone from it.
TEST_F(AppRun, TheDressingScriptDressesTheBirdFromTheRackTheFloorAndTheWardrobe) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/dress.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto at = [&](const char* file) { return engine::Json::parse(read(dir + "/" + file)); };
  // Without the bird the answer is a text that is no suit's name, so the failure message says what
  // went wrong.
  auto wears = [](const engine::Json& state) {
    const engine::Json* f = fieldsOf(state, "Ins_Room/niao", "SetClothes");
    return f ? f->value("clothesName", std::string()) : std::string("(no bird)");
  };
  const engine::Json rack = at("dress-01-rack.json"), fromRack = at("dress-02-from-the-rack.json"),
                     fromFloor = at("dress-03-from-the-floor.json"), fromWardrobe = at("dress-04-from-the-wardrobe.json");
  // Taken from the first dump and used as the expected value from here on.
  const std::string own = wears(rack);
  EXPECT_EQ(own, "niaoyi") << "the bird's own suit";
  EXPECT_TRUE(floorSuits(rack, "Ins_Room").empty());
  EXPECT_EQ(wears(fromRack), "i1") << "the rack's suit is worn";
  EXPECT_EQ(floorSuits(fromRack, "Ins_Room"), std::multiset<std::string>{own}) << "its own suit fell to the floor";
  EXPECT_EQ(wears(fromFloor), own) << "its own suit, picked up from the floor, is worn again";
  EXPECT_EQ(floorSuits(fromFloor, "Ins_Room"), std::multiset<std::string>{"i1"}) << "and the rack's suit lies there now";
  EXPECT_EQ(wears(fromWardrobe), "i12") << "a suit out of the wardrobe is worn";
  EXPECT_EQ(floorSuits(fromWardrobe, "Ins_Room"), (std::multiset<std::string>{"i1", own})) << "nothing is lost";
}

// Each effect is checked in two states, so one that is there from the start, or that never ends,
// fails too.
TEST_F(AppRun, TheHelpersScriptWatersThePlantTakesStickersAndSparklesTheStar) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/behaviours.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto at = [&](const char* file) { return engine::Json::parse(read(dir + "/" + file)); };
  const engine::Json dry = at("behaviours-01-ins-plant-and-can.json"), bloomed = at("behaviours-03-ins-plant-bloomed.json");
  EXPECT_TRUE(activeAt(dry, "Ins_Room/Flowerpot/Bud"));
  EXPECT_FALSE(activeAt(dry, "Ins_Room/Flowerpot/Bloom"));
  EXPECT_TRUE(activeAt(bloomed, "Ins_Room/Flowerpot/Bloom")) << "watered, the plant opened its flower";
  EXPECT_FALSE(activeAt(bloomed, "Ins_Room/Flowerpot/Bud"));
  // The stickers taken off share one path, so they are counted over the whole dump; objectAt would
  // stop at the first.
  int stickers = 0;
  const engine::Json box = at("behaviours-05-bopu-three-stickers.json");
  for (const auto& o : box["objects"])
    stickers += o["path"] == "Bopu_Room/StarSticker" && o.value("active", false);
  // 1 + 2 = 3. If the second of two fingers were ignored it would be 2.
  EXPECT_EQ(stickers, 3) << "one finger took one sticker, then two fingers one each";
  EXPECT_TRUE(activeAt(at("behaviours-06-princess-star-sparkles.json"), "Sparkle")) << "the star sparkles";
  EXPECT_FALSE(activeAt(at("behaviours-07-princess-sparkles-gone.json"), "Sparkle")) << "and the sparkle is over";
}

TEST_F(AppRun, TheLightsScriptSwitchesLampsNightDrawersDoorsAndTheGarland) {
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/fixtures_lights.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto at = [&](const char* file) { return engine::Json::parse(read(dir + "/" + file)); };
  // The alpha of the dark picture laid over the scene, so more means darker. An alpha is never
  // negative, which leaves -1 free to say that the picture was not found.
  auto darkness = [](const engine::Json& state) {
    const engine::Json* f = fieldsOf(state, "DarkCanvas/DarkImage", "UiImage");
    return f ? (*f)["color"][3].get<double>() : -1.0;
  };
  const engine::Json apartment = at("fixtures-02-apartment.json");
  EXPECT_FALSE(activeAt(apartment, "Apartment/Lamp/Light")) << "the lamp is off";
  const engine::Json princess = at("fixtures-06-princess.json");
  // The margin of 0.2 asks for a difference that can be seen, not one that comes from rounding.
  EXPECT_GT(darkness(apartment), darkness(princess) + 0.2) << "night and the lamp off darkened the Apartment; day came back";
  EXPECT_TRUE(flagOf(princess, "Princess_Room/Chest", "OpenCloseDrawer", "isOpened")) << "the drawer slid out";
  EXPECT_TRUE(flagOf(princess, "Princess_Room/ToiletCurtain", "PrincessToiletDoor", "isOpened")) << "the curtain gathered";
  EXPECT_FALSE(flagOf(at("fixtures-09-sports.json"), "Sports_Room/ToiletDoor", "SportToiletDoor", "forword"))
      << "the sliding door is open: its next tap closes it";
  EXPECT_TRUE(flagOf(at("fixtures-11-ins.json"), "Ins_Room/Cupboard", "OpenCloseShelf", "isOpened"));
  EXPECT_TRUE(flagOf(at("fixtures-16-space.json"), "Space_Room/Cabinet", "OpenCloseShelf_Coll", "isOpened"));
  const engine::Json bopu = at("fixtures-21b-bopu-after-two-fingers.json");
  // Each tap switches the garland over, so two fingers counted as two taps would stop it and start
  // it again, and it would still be playing.
  EXPECT_FALSE(flagOf(bopu, "Bopu_Room/Garland", "Bopu_ColorLight", "isPlaying")) << "two fingers at once stopped it once";
  EXPECT_FALSE(flagOf(bopu, "Bopu_Room/LavaLamp", "OpenLightDB", "isOpen")) << "the lava lamp went out";
}

// The strip is named after the last part of the template's name, "door" for "Anim/door". A name
// that does not exist must fail the run and not pass with nothing written.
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
  // Straight from the title into the house: the intro would add nothing but frames.
  const std::string script = dir + "/start.json";
  // The stream is a temporary, so the file is closed at the end of this statement and complete
  // before the game reads it. At 1/60 s a frame, the 6 seconds are 360 frames.
  std::ofstream(script) << R"({"frameStep": 0.016666666666666666, "steps": [
    {"type": "wait", "frames": 1}, {"type": "command", "name": "startGame"},
    {"type": "wait", "seconds": 6.0}, {"type": "quit"}]})";
  const std::string file = dir + "/memory/report.json";
  // The "memory" folder is not there yet; the game has to make it for the report.
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "' --memory-report '" + file + "'"), 0);
  auto r = engine::Json::parse(read(file));
  const auto& last = r["last"];
  // The numbers below mean something only if the system gave them, so this stops the test first.
  ASSERT_TRUE(last["process"]["known"].get<bool>());
  const double resident = last["process"]["resident_MB"], peak = last["process"]["peak_MB"];
  EXPECT_GT(resident, 10.0);
  // The peak is the highest value the process has reached, so it cannot lie under the present one.
  EXPECT_GE(peak, resident);
  EXPECT_GT(last["textures"]["count"].get<int>(), 100) << "the house's pictures are loaded";
  EXPECT_GE(last["textures"]["gpu_peak_MB"].get<double>(), last["textures"]["gpu_MB"].get<double>());
  // 480 / 1920 and 270 / 1080 both give 0.25.
  EXPECT_EQ(last["svg"]["scale"].get<double>(), 0.25) << "pictures made at this small screen's size";
  // The data folder is new for this test, so the entries must come from this run.
  EXPECT_GT(last["svg_disk_cache"]["entries"].get<int>(), 0) << "a first start fills the disk cache";
  // Readings through the run: the title first (few pictures), the house later (many).
  const auto& samples = r["samples"];
  // Fewer readings would leave nothing between the first and the last, and the report is meant to
  // follow the run.
  ASSERT_GE(samples.size(), 3u);
  EXPECT_LT(samples.front()["textures"]["count"].get<int>(), samples.back()["textures"]["count"].get<int>());
  // A reading taken now and then can miss the true peak but cannot go above it.
  EXPECT_LE(r["most_resident"]["process"]["resident_MB"].get<double>(), peak);
}

// Each wrong option must give a failing exit code, and for several of them the words that tell the
// user why are checked too.
TEST_F(AppRun, BadOptionsFailWithAReason) {
  std::string out;
  EXPECT_NE(run("--scene NoSuchScene", &out), 0);
  EXPECT_NE(out.find("no scene named \"NoSuchScene\""), std::string::npos) << out;
  EXPECT_NE(run("--frames notanumber", &out), 0);
  EXPECT_NE(run("--lang '!!'", &out), 0);
  // The first name is fine and the second is not, so one bad name among good ones is enough to
  // refuse the start.
  EXPECT_NE(run("--frames 2 --allow-web-host games.example.org --allow-web-host 'evil host/x'", &out), 0);
  EXPECT_NE(out.find("--allow-web-host: not every name is a plain host name"), std::string::npos) << out;
  // The misspelt step stands in a file that is otherwise valid JSON, so it is the check of the
  // step types that has to catch it.
  std::ofstream(dir + "/bad.json") << R"({"steps": [{"type": "tapp"}]})";
  EXPECT_NE(run("--script '" + dir + "/bad.json'", &out), 0);
  EXPECT_NE(out.find("unknown step type \"tapp\""), std::string::npos) << out;
}

TEST_F(AppRun, EveryOutputPathThatCannotBeWrittenFailsWithItsReasonAndExitCodeOne) {
  // A plain file where a folder must go, and a folder where a file must go.
  std::ofstream(dir + "/plain") << "x";
  // Together with the plain file this gives both kinds of obstacle; the cases below aim the output
  // options at one or the other.
  fs::create_directories(dir + "/folder");
  // The options for one run, and the words that its output must contain.
  struct Case {
    std::string args;
    std::string words;
  };
  // The wording depends on where the obstacle is. For --out, a plain file at the path itself
  // "exists and is not a folder", while one further up means that the folder cannot be made. For
  // the options that write a single file, it is the parent folder that is named.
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
    // Adds the options to each failure message, as the same lines check all the cases.
    SCOPED_TRACE(c.args);
    std::string out;
    // Exactly 1 and not just any failure, since a process that aborts ends with another status.
    EXPECT_EQ(run(c.args, &out), 1) << out;
    EXPECT_NE(out.find(c.words), std::string::npos) << out;
    // The C++ runtime prints these words when an exception is not caught.
    EXPECT_EQ(out.find("terminate called"), std::string::npos) << "never an abort: " << out;
  }
  // A folder for the output that is not there yet is made.
  std::string out;
  // Two levels are missing here, so the folders have to be made one inside the other.
  EXPECT_EQ(run("--frames 2 --dump '" + dir + "/new/deeper/state.json'", &out), 0) << out;
  EXPECT_TRUE(fs::exists(dir + "/new/deeper/state.json"));
}

// Records a doll's suit into a document of the test's own and then tries what must be refused. A
// refusal ends with exit code 1, says why and leaves the files as they were.
TEST_F(AppRun, TheClothesRecorderGrowsTheDocumentAndRefusesWhatItCannotRecord) {
  const std::string doc = dir + "/ClothesPosData.json";
  std::ofstream(doc) << R"({"AllClothesPos": {}})";
  std::string out;
  ASSERT_EQ(run("--save-clothes-pos Characters/mao --clothes-pos-doc '" + doc + "'", &out), 0) << out;
  EXPECT_NE(out.find("suit \"maoyi\" recorded into " + doc), std::string::npos) << out;
  engine::Json j = engine::Json::parse(read(doc));
  // The sprite's name joins the suit and the part, "maoyi" and "CBody".
  EXPECT_EQ(j["AllClothesPos"]["maoyi"]["CBody"]["sprName"], "maoyi_CBody");

  // The same suit again: refused with its reason, the file as it was.
  const std::string before = read(doc);
  EXPECT_EQ(run("--save-clothes-pos Characters/mao --clothes-pos-doc '" + doc + "'", &out), 1);
  EXPECT_NE(out.find("suit \"maoyi\" is recorded already"), std::string::npos) << out;
  // The whole text is compared, so even a rewrite with the same content in another layout would
  // show.
  EXPECT_EQ(read(doc), before);
  EXPECT_EQ(run("--save-clothes-pos Characters/nobody --clothes-pos-doc '" + doc + "'", &out), 1);
  EXPECT_NE(out.find("no template \"Characters/nobody\""), std::string::npos) << out;

  // Without a file of its own the tool writes into the data folder; the shipped document
  // already has every doll, so a doll is refused there and nothing is written.
  EXPECT_EQ(run("--save-clothes-pos Characters/gou", &out), 1);
  EXPECT_NE(out.find("suit \"gouyi\" is recorded already"), std::string::npos) << out;
  // Refused before anything is written, so not even an unchanged copy may appear in the data
  // folder.
  EXPECT_FALSE(fs::exists(dir + "/data/ClothesPosData.json"));
}

// Follows one suit, "i3", from its silhouette through the painting to the bird. The rack, the
// saved document and the bird's clothes must agree at each stage.
TEST_F(AppRun, ThePaintScriptColoursASilhouettesPictureAndTheBirdWearsTheSuit) {
  // The script reaches the silhouette, the picture's areas and the suit by name, so a
  // content change that moves or renames them stops it here rather than unseen.
  std::string script = std::string(DH_ASSETS_DIR) + "/scripts/paint.json";
  std::string log;
  ASSERT_EQ(run(std::string(kSmallScreen) + "--script '" + script + "' --out '" + dir + "'", &log), 0) << log;
  auto at = [&](const char* file) { return engine::Json::parse(read(dir + "/" + file)); };
  // The holder of the suit and its silhouette stand side by side under one name.
  auto holderAndShadow = [](const engine::Json& state, const std::string& path) {
    // objectAt would find just one of the two, so the whole dump is searched and the component
    // tells which is which. Either one stays null if it is missing, and both point into `state`.
    std::pair<const engine::Json*, const engine::Json*> out{nullptr, nullptr};
    for (const auto& o : state["objects"]) {
      if (o["path"] != path) continue;
      for (const auto& c : o["components"]) {
        if (c["type"] == "SetClothes") out.first = &o;
        if (c["type"] == "SuiteShadow") out.second = &o;
      }
    }
    return out;
  };
  // Reads the saved document and not the rack, so it tells whether the suit would still be
  // unlocked after the next start.
  auto unlocked = [](const engine::Json& state) {
    std::vector<std::string> out;
    for (const auto& s : state["savedDocument"]["unlockSuites"]["Ins_Room"]) out.push_back(s.get<std::string>());
    return std::find(out.begin(), out.end(), "i3") != out.end();
  };
  const engine::Json before = at("paint-01-silhouette.json");
  auto [holder1, shadow1] = holderAndShadow(before, "Ins_Room/ClothesRack/i3");
  ASSERT_TRUE(holder1 && shadow1);
  // The holder and the silhouette take turns: one of them is active, the other not. Both are
  // checked here and again after the painting.
  EXPECT_FALSE((*holder1)["active"].get<bool>()) << "the locked suit is hidden";
  EXPECT_TRUE((*shadow1)["active"].get<bool>()) << "its silhouette is shown";
  EXPECT_FALSE(unlocked(before));

  const engine::Json picture = at("paint-02-picture.json");
  EXPECT_EQ(picture["activeRoom"], "NumPaint");
  EXPECT_NE(fieldsOf(picture, "NumPaint/PaintBook/paintGlobal/Picture/col1_a1_0", "FillColor"), nullptr);

  const engine::Json half = at("paint-03-half-coloured.json");
  // A picture begun but not finished is kept under its suit's name, so that it can be taken up
  // again.
  EXPECT_FALSE(half["savedDocument"]["finishenArea"]["i3"].empty()) << "the areas filled so far are kept";

  const engine::Json finished = at("paint-04-finished.json");
  EXPECT_TRUE(unlocked(finished)) << "the finished picture unlocks its suit for good";
  // Once the suit is unlocked the list of its filled areas is no longer needed, and the key itself
  // must be gone, not just emptied.
  EXPECT_FALSE(finished["savedDocument"]["finishenArea"].contains("i3"));

  const engine::Json back = at("paint-05-suit-unlocked.json");
  // Leaving the paint room has to lead back to the room the silhouette was tapped in.
  EXPECT_EQ(back["activeRoom"], "Ins_Room");
  auto [holder5, shadow5] = holderAndShadow(back, "Ins_Room/ClothesRack/i3");
  ASSERT_TRUE(holder5 && shadow5);
  EXPECT_TRUE((*holder5)["active"].get<bool>()) << "the suit hangs on the rack";
  EXPECT_FALSE((*shadow5)["active"].get<bool>()) << "in place of its silhouette";

  const engine::Json dressed = at("paint-06-dressed.json");
  const engine::Json* bird = fieldsOf(dressed, "Ins_Room/niao", "SetClothes");
  ASSERT_NE(bird, nullptr);
  // Being unlocked is not enough: the suit must also go from the rack onto a doll like any other.
  EXPECT_EQ((*bird)["clothesName"], "i3") << "the bird wears the suit it coloured";
}
