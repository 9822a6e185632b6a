#pragma once
// The paint tests' house: the test house of the touch tests on a 1920 x 1080 screen (the
// phone layout; 100 pixels to a world unit, the house's own zoom), the paint book's manager
// in the paint room, and a small picture "zz1" of the paint book's format:
//
//   colour 1: "col1_hook_0", a U 300 x 200 px open at the top, its mouth x 100..200 px;
//   colour 2: "col2_peg_0", a peg 60 x 180 px standing in the U's mouth (gaps of 20 px on
//             either side), so the two areas interlock and their boxes overlap;
//   colour 3: "col3_left_0" and "col3_right_0", two squares of 100 px;
// each with its number label, a decoration and an outline. The assets are the game's own,
// seen through a scratch folder of links with the picture and its palette line added (the
// line of "zz10" comes first in the table, as "g10" comes before "g1" in a careless one).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/resources.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/mesh_collider_2d.hpp"
#include "engine/render/vector_picture.hpp"
#include "game/frame/SceneProperty.hpp"
#include "game/interaction/MoveCam.hpp"
#include "game/interaction/TouchFrame.hpp"
#include "game/paint/ColorBtn.hpp"
#include "game/paint/ColorBtnItem.hpp"
#include "game/paint/FillColor.hpp"
#include "game/paint/NumPaintGlobal.hpp"
#include "game/paint/NumberPaint.hpp"
#include "game/paint/PaintSvgs.hpp"
#include "game/startup/startup_fixture.hpp"
#include "support/temp_dir.hpp"

namespace painttest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::SceneNameType;

inline constexpr float kDt = 1.f / 60.f;
inline int framesFor(double seconds) { return int(seconds / kDt + 0.5); }

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

inline std::string svgOf(int w, int h, const std::string& body, const std::string& mesh = "") {
  std::string meta = mesh.empty() ? "" : "<metadata id=\"mesh\">" + mesh + "</metadata>";
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\">" + meta + body + "</svg>\n";
}

/// The palette lines of the fixture pictures, as the game's table would hold them.
inline const char* kFixtureLines = "zz10,3.111111.222222.333333\nzz1,3.FF0000.00FF00.0000FF\r\n";

/// Writes the fixture picture "zz1" under `root`/Paint/zz/zz1.
inline void writeFixturePicture(const std::filesystem::path& root) {
  const std::filesystem::path d = root / "Paint/zz/zz1";
  const std::string white = "fill=\"#ffffff\"";
  writeFile(d / "col1_hook_0.svg",
            svgOf(300, 200, "<path " + white + " d=\"M0 200H300V0H200V100H100V0H0Z\"/>",
                  "{\"v\":[0,200,300,200,300,0,200,0,200,100,100,100,100,0,0,0],"
                  "\"t\":[0,1,4,0,4,5,1,2,3,1,3,4,0,5,6,0,6,7]}"));
  writeFile(d / "col2_peg_0.svg", svgOf(60, 180, "<rect width=\"60\" height=\"180\" " + white + "/>",
                                        "{\"v\":[0,0,60,0,60,180,0,180],\"t\":[0,1,2,0,2,3]}"));
  for (const char* sq : {"col3_left_0", "col3_right_0"})
    writeFile(d / (std::string(sq) + ".svg"), svgOf(100, 100, "<rect width=\"100\" height=\"100\" " + white + "/>"));
  for (const char* label : {"col1_hook_1", "col2_peg_1", "col3_left_1", "col3_right_1"})
    writeFile(d / (std::string(label) + ".svg"), svgOf(30, 30, "<circle cx=\"15\" cy=\"15\" r=\"12\" fill=\"#444444\"/>"));
  writeFile(d / "dec0_dot_2.svg", svgOf(20, 20, "<circle cx=\"10\" cy=\"10\" r=\"9\" fill=\"#ff00ff\"/>"));
  writeFile(d / "line.svg",
            svgOf(820, 420, "<rect x=\"4\" y=\"4\" width=\"812\" height=\"412\" fill=\"none\" stroke=\"#222\" stroke-width=\"8\"/>"));
  // The rest of the book "zz" as far as counting goes: a description each (24 pictures).
  for (int k = 2; k <= 24; ++k)
    writeFile(root / ("Paint/zz/zz" + std::to_string(k)) / "infos.json", "{}");
  writeFile(d / "infos.json", R"({"width": 820, "height": 420, "line": {"x": 90, "y": 290, "n": "line.svg"},
    "items": [{"x": 400, "y": 300, "n": "col1_hook_0.svg"}, {"x": 520, "y": 410, "n": "col2_peg_0.svg"},
              {"x": 100, "y": 300, "n": "col3_left_0.svg"}, {"x": 800, "y": 300, "n": "col3_right_0.svg"},
              {"x": 700, "y": 600, "n": "dec0_dot_2.svg"},
              {"x": 430, "y": 320, "n": "col1_hook_1.svg"}, {"x": 535, "y": 520, "n": "col2_peg_1.svg"},
              {"x": 135, "y": 335, "n": "col3_left_1.svg"}, {"x": 835, "y": 335, "n": "col3_right_1.svg"}]})");
}

/// The game's assets seen through links, plus the fixture picture and palette lines. Made
/// once per test program.
inline const std::filesystem::path& fixtureAssets() {
  static engine::test::TempDir dir("dh-paint-assets");
  static const std::filesystem::path root = [] {
    namespace fs = std::filesystem;
    const fs::path real = fs::path(DH_ASSETS_DIR);
    const fs::path out = fs::path(dir.path()) / "assets";
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(real, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      fs::path rel = fs::relative(it->path(), real, ec);
      fs::create_directories((out / rel).parent_path(), ec);
      // Linked where the folders share a disk, copied otherwise (the index resolves
      // symbolic links, so those would not do).
      fs::create_hard_link(it->path(), out / rel, ec);
      if (ec) fs::copy_file(it->path(), out / rel, ec);
    }
    // The palette table: the game's (when there is one) with the fixture's lines in front.
    std::string table;
    if (std::ifstream in(real / "Paint/colors.txt", std::ios::binary); in) {
      std::ostringstream ss;
      ss << in.rdbuf();
      table = ss.str();
    }
    fs::remove(out / "Paint/colors.txt", ec);
    writeFile(out / "Paint/colors.txt", std::string(kFixtureLines) + table);
    writeFixturePicture(out);
    return out;
  }();
  return root;
}

class PaintTest : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::instance().root();
    engine::Resources::instance().setRoot(fixtureAssets());
    StartupTest::SetUp();
    engine::platform::current().setScreenSize(1920, 1080);
    buildHouse(SceneNameType::Princess_Room);
    world().setFixedDelta(kDt);
    useSceneFiles();
    input().setScreenSize({1920, 1080});
    cam->orthographicSize = 5.4f;
    camObj->transform().setPosition({0, 0, -10});
    for (SceneNameType r : {SceneNameType::NumPaint}) {
      room(r)->transform().find("Left")->setPosition({-9.6f, -5.4f, 0});
      room(r)->transform().find("Right")->setPosition({9.6f, -5.4f, 0});
    }
    game::MonoSingleton<game::SceneProperty>::Instances()->halfScreenWidth_World = 0;
    world().createObject("TouchFrame")->addComponent<game::TouchFrame>();
    world().createObject("MoveCam")->addComponent<game::MoveCam>();
    GameObject* book = world().createObject("PaintBook", room(SceneNameType::NumPaint));
    painter = book->addComponent<game::NumberPaint>();
    step();
  }
  void TearDown() override {
    StartupTest::TearDown();
    engine::Resources::instance().setRoot(previousRoot_);
  }

  engine::Input& input() { return world().service<engine::Input>(); }
  game::MyDataInfo& data() { return save()->DataInfo(); }

  /// The way a silhouette opens a picture: the switch into the paint room, the painting
  /// made at once (while the room is still hidden), then the whole switch.
  void open(const std::string& picture, SceneNameType from = SceneNameType::Princess_Room) {
    dd()->LoadSceneFakeAsync(SceneNameType::NumPaint, true);
    painter->StartPaint(picture, from);
    step(framesFor(3.0) + 2);
    step(framesFor(0.3));  // built 0.1 s after the painting starts, centred 0.1 s later
  }
  game::NumPaintGlobal* global() {
    GameObject* go = painter->paintGlobal_Go.get();
    return go ? go->getComponent<game::NumPaintGlobal>() : nullptr;
  }
  game::PaintSvgs* svgs() { return global() ? global()->GetPaintSvgs() : nullptr; }
  game::ColorBtn* palette() { return global() ? global()->GetColorBtn() : nullptr; }
  GameObject* piece(const std::string& name) {
    engine::Transform* t = svgs() ? svgs()->transform().find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  engine::VectorPictureRenderer* renderer(const std::string& name) {
    GameObject* go = piece(name);
    return go ? go->getComponent<engine::VectorPictureRenderer>() : nullptr;
  }
  /// The screen point of a point of a piece, in the piece's own pixels (x right, y up from
  /// its bottom-left corner).
  Vec2 pointOf(const std::string& name, float px, float py) {
    GameObject* go = piece(name);
    EXPECT_NE(go, nullptr) << name;
    if (!go) return {};
    Vec3 w = go->transform().localToWorld().transformPoint({px / 100.f, py / 100.f, 0});
    return screenOf(w);
  }
  /// One finger: down, the given moves a frame each, up where the last one was.
  void tapAt(Vec2 at, std::initializer_list<Vec2> wobble = {}, int finger = 1) {
    input().press(finger, at);
    step();
    Vec2 last = at;
    for (Vec2 d : wobble) {
      last = at + d;
      input().move(finger, last);
      step();
    }
    input().release(finger, last);
    step(2);
  }
  void choose(int k) {
    game::ColorBtnItem* b = palette()->Button(k);
    ASSERT_NE(b, nullptr);
    b->Click();
    step();
  }
  engine::Color tint(const std::string& name) {
    auto* r = renderer(name);
    return r ? r->color : engine::Color::clear();
  }
  bool filled(const std::string& name) {
    GameObject* go = piece(name);
    auto* f = go ? go->getComponent<game::FillColor>() : nullptr;
    return f && f->filled();
  }
  /// Each area's centre, from the fixture's layout.
  Vec2 hookBottom() { return pointOf("col1_hook_0", 150, 50); }
  Vec2 hookMouth() { return pointOf("col1_hook_0", 110, 150); }  // the gap beside the peg
  Vec2 peg() { return pointOf("col2_peg_0", 30, 90); }
  Vec2 left() { return pointOf("col3_left_0", 50, 50); }
  Vec2 right() { return pointOf("col3_right_0", 50, 50); }

  game::NumberPaint* painter = nullptr;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace painttest
