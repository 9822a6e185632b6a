// Armatures drawn by the real renderer (offscreen): slot order, display pivots, hidden
// slots, tint and bone motion, read back as pixels; and the viewer's strip of frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "anim_fixture.hpp"
#include "engine/anim/anim_viewer.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/svg.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Two 100 x 100 squares: red behind (its pivot at its bottom-left corner), blue in front
// (centred), and a green one that starts hidden. Turning the root a quarter turn carries
// the red square to the left of the origin.
const char* kSquares = R"({
  "bones": [{"name": "root"}],
  "slots": [
    {"name": "front", "bone": "root", "order": 2, "displays": [{"sprite": "Art/sq/blue"}]},
    {"name": "back", "bone": "root", "order": 1, "displays": [{"sprite": "Art/sq/red", "pivot": [0, 0]}]},
    {"name": "ghost", "bone": "root", "order": 3, "display": -1, "displays": [{"sprite": "Art/sq/green"}]}
  ],
  "animations": [{"name": "turn", "frames": 30, "bones": {"root": {"rotate": [{"frame": 0, "value": 0}, {"frame": 30, "value": 90}]}}}]
})";

// Gives an SVG filled edge to edge with one colour, so a pixel read inside the square is that
// plain colour.
std::string square(const char* colour) {
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill=")") +
         colour + R"("/></svg>)";
}

// Sets up a temporary assets folder, an offscreen 200 x 200 display, a camera and the squares
// figure, so a test can pose the figure and read back pixels. A pixel p lies at (p - 100) / 50
// units: pixel 140 is 0.8 units from the origin, pixel 80 is at -0.4.
class Drawn : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("dh_anim_draw_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "Art/sq");
    std::ofstream(root / "Art/sq/red.svg") << square("#ff0000");
    std::ofstream(root / "Art/sq/blue.svg") << square("#0000ff");
    std::ofstream(root / "Art/sq/green.svg") << square("#00ff00");
    Resources::instance().setRoot(root);
    setSvgRasterScale(1);
    DisplayOptions o;
    o.headless = true;
    o.width = o.height = 200;
    o.fit = FitMode::Expand;
    o.setRasterScale = false;
    std::string err;
    display = Display::create(o, &err);
    ASSERT_NE(display, nullptr) << err;
    w.setFixedDelta(1.f / 60);
    GameObject* cam = w.createObject("Camera");
    cam->transform().setPosition({0, 0, -10});
    auto* c = cam->addComponent<Camera>();
    c->orthographicSize = 2;  // 4 units over 200 pixels: 50 pixels a unit, origin at the centre
    c->backgroundColor = Color::black();
    fig = animtest::spawn(w, parseArmature(kSquares, "squares.anim.json"), "Squares");
  }
  void TearDown() override {
    // The display goes first, while the world and its objects still exist; the world is destroyed
    // with the fixture, after this method.
    display.reset();
    Resources::instance().setRoot(DH_ASSETS_DIR);
    fs::remove_all(root);
  }
  // Draws a frame and reads one pixel (y from the bottom).
  Color at(int x, int y) {
    display->beginFrame();
    // The world draws during its step, so the step must come between beginFrame and the read. Each
    // call also moves the world on by one frame of 1/60 s, so an animation left playing would move
    // between two reads.
    w.step(0);
    Color c = display->readPixel(x, y);
    display->endFrame();
    return c;
  }
  // Alpha is not compared; 0.05 allows about 13 of 255 levels per channel.
  static void expectColour(Color got, Color want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.05) << where;
    EXPECT_NEAR(got.g, want.g, 0.05) << where;
    EXPECT_NEAR(got.b, want.b, 0.05) << where;
  }
  fs::path root;
  std::unique_ptr<Display> display;
  World w;
  GameObject* fig = nullptr;
};

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kBlack{0, 0, 0, 1};

TEST_F(Drawn, SlotsDrawInTheirOrderWithTheirPivots) {
  // Pixel (110, 110) is 0.2 units up and right of the origin, a point both squares cover.
  expectColour(at(110, 110), kBlue, "where both squares lie the front one shows");
  expectColour(at(140, 140), kRed, "the red square's pivot is its corner: it reaches up and right of the origin");
  expectColour(at(80, 80), kBlue, "the blue square is centred on the origin");
  expectColour(at(60, 140), kBlack, "nothing up and left");
  // Orders 1 and 2 in the file become 0 and 1: a slot's sorting order counts its place in the draw
  // order, not the number written.
  EXPECT_EQ(animtest::armature(fig).slotObject("back")->getComponent<SpriteRenderer>()->sortingOrder, 0);
  EXPECT_EQ(animtest::armature(fig).slotObject("front")->getComponent<SpriteRenderer>()->sortingOrder, 1);
}

TEST_F(Drawn, HiddenAndShownSlotsAndTint) {
  Armature& arm = animtest::armature(fig);
  arm.setSlotDisplay("front", -1);
  expectColour(at(110, 110), kRed, "the front square is hidden");
  expectColour(at(80, 80), kBlack, "");
  arm.setSlotDisplay("ghost", 0);
  expectColour(at(110, 110), kGreen, "the ghost, last in the draw order, shows over all");
  arm.color = {1, 1, 1, 0};
  expectColour(at(110, 110), kBlack, "a clear tint hides everything, in the next frame drawn");
  // The tint multiplies channel by channel: green (0, 1, 0) times blue (0, 0, 1) is 0 in each, and
  // so is red times blue.
  arm.color = {0, 0, 1, 1};
  arm.sortingOrder = 7;
  expectColour(at(110, 110), kBlack, "green tinted blue is black");
  expectColour(at(140, 140), kBlack, "and so is red");
  // 7 from the armature plus the ghost's place 2. The hidden front slot keeps place 1, so hiding a
  // slot doesn't renumber the rest.
  EXPECT_EQ(arm.slotObject("ghost")->getComponent<SpriteRenderer>()->sortingOrder, 9);
}

TEST_F(Drawn, BonesCarryTheirPictures) {
  // Time 1 s is the last key, 90 degrees. A quarter turn takes (x, y) to (-y, x), so the red point
  // at (0.8, 0.8) lands at (-0.8, 0.8), which is pixel (60, 140).
  animtest::player(fig).gotoAndStopByTime("turn", 1);
  expectColour(at(60, 140), kRed, "a quarter turn carries the red square up and left");
  expectColour(at(140, 140), kBlack, "");
  expectColour(at(110, 110), kBlue, "the centred square turns in place");
}

TEST(Viewer, HeadlessWritesAStripOfFrames) {
  Resources::instance().setRoot(DH_ASSETS_DIR);
  const fs::path out = fs::temp_directory_path() / "dh_anim_viewer_door.png";
  // A strip left by an earlier run could let the checks below pass without anything being written.
  fs::remove(out);
  AnimViewerOptions o;
  o.file = "Anim/door";
  o.headless = true;
  o.output = out.string();
  o.framesPerAnimation = 4;
  o.cellSize = 128;
  ASSERT_EQ(runAnimViewer(o), 0);
  std::string err;
  Image img = loadImageFile(out.string(), &err);
  ASSERT_FALSE(img.empty()) << err;
  EXPECT_EQ(img.width, 4 * 128);
  EXPECT_EQ(img.height, 2 * 128) << "a row for each of open and close";

  // Every cell shows the door (many pixels unlike the background), and opening changes it.
  const uint32_t bg = img.at(img.width - 1, img.height - 1);
  // Counts the pixels that differ between two cells, from row fromY down; a negative col2 compares
  // with the background colour instead.
  auto cellDiff = [&](int col, int row, int col2, int row2, int fromY = 0) {
    int n = 0;
    for (int y = fromY; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const uint32_t a = img.at(col * 128 + x, row * 128 + y);
        const uint32_t b = col2 < 0 ? bg : img.at(col2 * 128 + x, row2 * 128 + y);
        n += a != b;
      }
    return n;
  };
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) EXPECT_GT(cellDiff(col, row, -1, -1), 128 * 128 / 10) << col << "," << row;
  EXPECT_GT(cellDiff(0, 0, 3, 0), 500) << "the open door looks unlike the closed one";
  // Skipping the top 24 rows leaves out the labels, which differ between the two animations.
  EXPECT_LT(cellDiff(3, 0, 0, 1, 24), 50) << "close begins where open ends (below the labels)";
  fs::remove(out);
}

TEST(Viewer, ReportsWhatItCannotShow) {
  Resources::instance().setRoot(DH_ASSETS_DIR);
  AnimViewerOptions o;
  o.headless = true;
  o.file = "Anim/no_such_thing";
  EXPECT_EQ(runAnimViewer(o), 1);
  const fs::path bad = fs::temp_directory_path() / "dh_anim_viewer_bad.anim.json";
  std::ofstream(bad) << R"({"bones": [{"name": "root", "parent": "nowhere"}]})";
  std::string err;
  // Takes a plain file path outside the assets folder, where loadArmature takes a resource path.
  EXPECT_EQ(loadArmatureForViewer(bad.string(), &err), nullptr);
  EXPECT_NE(err.find("/bones/0/parent"), std::string::npos) << err;
  o.file = bad.string();
  EXPECT_EQ(runAnimViewer(o), 1);
  fs::remove(bad);
}

TEST(Viewer, WindowShowsEachAnimationInTurn) {
  Resources::instance().setRoot(DH_ASSETS_DIR);
  AnimViewerOptions o;
  o.file = "Anim/door";
  // Ends the run after 20 frames; headless is left at its default here, unlike in the tests above.
  o.maxFrames = 20;
  EXPECT_EQ(runAnimViewer(o), 0);
}

}  // namespace
