// Reading armature files: the structure they give, the errors bad files get, and loading
// through the resources and from scene files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "anim_fixture.hpp"
#include "engine/core/json.hpp"
#include "engine/core/reflect.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks the armature reader from raw JSON text up to live scene objects. One known good figure is
// parsed as it stands, then broken one edit at a time to pin the file, path and wording of each
// error. The fixture tests further down write the same figure to a temporary folder and point the
// shared Resources at it, so that loading by path, caching, missing pictures and scene templates
// run on real files. That root has to be set back afterwards, since other tests read the real
// assets.
TEST(ArmatureData, ReadsBonesSlotsAndAnimations) {
  auto d = animtest::figureData();
  ASSERT_EQ(d->bones.size(), 3u);
  EXPECT_EQ(d->name, "figure");
  EXPECT_EQ(d->bones[2].name, "hand");
  EXPECT_EQ(d->bones[2].parent, 1);
  EXPECT_EQ(d->bones[1].position, (Vec2{1, 0}));
  EXPECT_EQ(d->bones[0].parent, -1);

  ASSERT_EQ(d->slots.size(), 2u);
  const SlotData& body = d->slots[0];
  EXPECT_EQ(body.display, 0) << "a slot with displays shows the first by default";
  ASSERT_EQ(body.displays.size(), 2u);
  EXPECT_EQ(body.displays[1].sprite, "Art/Anim/test/body_happy");
  EXPECT_EQ(body.displays[1].scale, (Vec2{2, 2})) << "one number scales both axes";
  EXPECT_EQ(body.displays[1].pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_NEAR(d->slots[1].color.a, 128 / 255.f, 1e-6);
  // drawOrder holds slot indices from back to front: slot 1 is drawn first and slot 0 over it.
  EXPECT_EQ(d->drawOrder, (std::vector<int>{1, 0})) << "order -1 puts the hand behind the body (listed at order 0)";

  const AnimationData* swing = d->animation("swing");
  ASSERT_NE(swing, nullptr);
  EXPECT_FLOAT_EQ(swing->duration, 1.f);
  EXPECT_EQ(swing->frameCount(), 30);
  EXPECT_EQ(swing->playCount, 2);
  EXPECT_NEAR(swing->boneTimeline(1)->rotate[1].time, 0.5f, 1e-6) << "frame 15 at 30 frames per second";
  EXPECT_EQ(swing->boneTimeline(2), nullptr) << "the hand is not keyed by swing";
  EXPECT_EQ(d->animation("wave")->playCount, 0);
  EXPECT_EQ(d->animation("grow")->playCount, 1) << "one play when the file says nothing";
  EXPECT_FLOAT_EQ(d->animation("blink")->duration, 0.2f) << "no length given: it ends at its last key";
  EXPECT_EQ(d->defaultAnimation, "wave");
  EXPECT_EQ(d->animation("nope"), nullptr);
}

// Each bad file must fail with the file's name, the JSON path of the mistake and what is wrong.
struct BadCase {
  const char* what;
  std::function<void(Json&)> edit;
  // Matched whole, up to the colon after it, so a path that stops at a parent or goes on to a
  // child fails.
  const char* path;     // JSON path expected in the message
  const char* problem;  // words expected in the message
};

TEST(ArmatureData, BadDataNamesFilePathAndProblem) {
  // Indices follow the good figure: bone 1 is the arm, bone 2 the hand, animation 0 is swing.
  // Moving the third key to frame 10 puts it before the second at frame 15, an order error
  // reported at that key. Frame 45 is 1.5 s at 30 frames per second, past the 1 s length, and is
  // reported at the animation instead.
  const std::vector<BadCase> cases = {
      {"no bones", [](Json& j) { j.erase("bones"); }, "/", "missing \"bones\""},
      {"empty bones", [](Json& j) { j["bones"] = Json::array(); }, "/bones", "at least one bone"},
      {"two bones of one name", [](Json& j) { j["bones"][2]["name"] = "arm"; }, "/bones/2/name", "already a bone named \"arm\""},
      {"unknown parent", [](Json& j) { j["bones"][1]["parent"] = "torso"; }, "/bones/1/parent", "\"torso\" is not a bone"},
      {"parent listed later", [](Json& j) { j["bones"][1]["parent"] = "hand"; }, "/bones/1/parent", "list parents before"},
      {"typo in a key", [](Json& j) { j["bones"][1]["rotaion"] = 5; }, "/bones/1/rotaion", "unknown key \"rotaion\""},
      {"position not a pair", [](Json& j) { j["bones"][1]["position"] = "left"; }, "/bones/1/position", "expected [x, y]"},
      {"slot on no bone", [](Json& j) { j["slots"][0]["bone"] = "leg"; }, "/slots/0/bone", "\"leg\" is not a bone"},
      {"display out of range", [](Json& j) { j["slots"][1]["display"] = 1; }, "/slots/1/display", "display 1 does not exist"},
      {"sprite leaves the assets", [](Json& j) { j["slots"][0]["displays"][0]["sprite"] = "../secret"; },
       "/slots/0/displays/0/sprite", "not a resource path"},
      {"absolute sprite path", [](Json& j) { j["slots"][0]["displays"][0]["sprite"] = "/etc/passwd"; },
       "/slots/0/displays/0/sprite", "not a resource path"},
      {"bad colour", [](Json& j) { j["slots"][1]["color"] = "red"; }, "/slots/1/color", "expected a colour"},
      {"frames and duration", [](Json& j) { j["animations"][0]["duration"] = 1; }, "/animations/0", "not both"},
      {"key without a time", [](Json& j) { j["animations"][0]["bones"]["arm"]["rotate"][1].erase("frame"); },
       "/animations/0/bones/arm/rotate/1", "needs \"frame\" or \"time\""},
      {"keys out of order", [](Json& j) { j["animations"][0]["bones"]["arm"]["rotate"][2]["frame"] = 10; },
       "/animations/0/bones/arm/rotate/2", "in time order"},
      {"key after the end", [](Json& j) { j["animations"][0]["bones"]["arm"]["rotate"][2]["frame"] = 45; },
       "/animations/0", "after the end of the animation"},
      {"unknown curve", [](Json& j) { j["animations"][0]["bones"]["arm"]["rotate"][0]["curve"] = "wobbly"; },
       "/animations/0/bones/arm/rotate/0/curve", "unknown curve \"wobbly\""},
      {"bezier x outside 0..1", [](Json& j) { j["animations"][0]["bones"]["arm"]["rotate"][0]["curve"] = Json::array({1.5, 0, 0.5, 1}); },
       "/animations/0/bones/arm/rotate/0/curve", "must lie in 0..1"},
      {"timeline of no bone", [](Json& j) { j["animations"][0]["bones"]["leg"] = Json::object(); },
       "/animations/0/bones/leg", "\"leg\" is not a bone"},
      {"timeline of no slot", [](Json& j) { j["animations"][1]["slots"]["hat"] = Json::object(); },
       "/animations/1/slots/hat", "\"hat\" is not a slot"},
      {"display key out of range", [](Json& j) { j["animations"][1]["slots"]["body"]["display"][0]["index"] = 2; },
       "/animations/1/slots/body/display/0/index", "display 2 does not exist"},
      {"negative play count", [](Json& j) { j["animations"][0]["playCount"] = -1; }, "/animations/0/playCount", "must be 0"},
      {"two animations of one name", [](Json& j) { j["animations"][1]["name"] = "swing"; }, "/animations/1/name",
       "already an animation named \"swing\""},
      {"unknown default animation", [](Json& j) { j["defaultAnimation"] = "dance"; }, "/defaultAnimation", "\"dance\" is not an animation"},
      {"someone else's format", [](Json& j) { j["format"] = "other"; }, "/format", "expected \"dollhouse-armature\""},
      {"zero frame rate", [](Json& j) { j["frameRate"] = 0; }, "/frameRate", "must be above 0"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Parsed anew for each case, so that one case's edit can't leak into the next.
    Json j = Json::parse(animtest::kFigure);
    c.edit(j);
    try {
      parseArmature(j.dump(), "Anim/figure.anim.json");
      // Reached when parseArmature returns normally; an exception other than LoadError isn't
      // caught here and fails the whole test.
      ADD_FAILURE() << "loaded without an error";
    } catch (const LoadError& e) {
      const std::string msg = e.what();
      // rfind with start 0 can match at index 0 only, so the message must begin with file, path
      // and colon. For the unknown parent that is "Anim/figure.anim.json: /bones/1/parent: ".
      EXPECT_EQ(msg.rfind(std::string("Anim/figure.anim.json: ") + c.path + ": ", 0), 0u) << msg;
      EXPECT_NE(msg.find(c.problem), std::string::npos) << msg;
    }
  }
}

TEST(ArmatureData, BrokenJsonAndWrongRootAreReported) {
  // The first text is 11 characters long and stops right after the bracket, so the parser fails at
  // column 12, where element 0 of bones should begin; that gives the path /bones/0. The second is
  // valid JSON, but its root is an array and not an object.
  for (auto [text, words] : {std::pair{"{\"bones\": [", "/bones/0: parse error at line 1, column 12"},
                             std::pair{"[1, 2]", "/: expected an armature"}}) {
    try {
      parseArmature(text, "x.anim.json");
      ADD_FAILURE() << text;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("x.anim.json: ") + words), std::string::npos) << e.what();
    }
  }
}

// Unknown keys are errors elsewhere, as the "rotaion" case shows; a leading underscore exempts a
// key, both at the root and inside a bone.
TEST(ArmatureData, NotesStartingWithUnderscoreAreAllowed) {
  Json j = Json::parse(animtest::kFigure);
  j["_note"] = "drawn by hand";
  j["bones"][0]["_why"] = "the hip";
  EXPECT_NO_THROW(parseArmature(j.dump(), "x"));
}

// ---- through the resources ----

class ArmatureFiles : public ::testing::Test {
 protected:
  // Builds a small assets folder: a good figure, one whose slot names a bone that isn't there, and
  // the good text under a name without the .anim part. body_happy gets no picture, which the
  // missing-sprite test counts on.
  void SetUp() override {
    root = fs::temp_directory_path() / ("dh_anim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that stopped before TearDown may have left files here, and a stale one could change
    // what the loads find.
    fs::remove_all(root);
    write("Anim/figure.anim.json", animtest::kFigure);
    Json bad = Json::parse(animtest::kFigure);
    bad["slots"][0]["bone"] = "leg";
    write("Anim/bad.anim.json", bad.dump());
    write("Anim/plain.json", animtest::kFigure);
    write("Art/Anim/test/body.svg", "<svg/>");
    write("Art/Anim/test/hand.png", "png");
    Resources::instance().setRoot(root);
  }
  // Resources is shared by the whole process, so the real root goes back before the temporary
  // folder is deleted.
  void TearDown() override {
    Resources::instance().setRoot(DH_ASSETS_DIR);
    fs::remove_all(root);
  }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // anything loads it.
    std::ofstream(root / rel) << text;
  }
  fs::path root;
};

TEST_F(ArmatureFiles, LoadsByPathWithOrWithoutTheAnimPartAndCaches) {
  std::string err;
  auto a = loadArmature("Anim/figure", &err);
  ASSERT_NE(a, nullptr) << err;
  EXPECT_EQ(a->file, "Anim/figure.anim.json");
  EXPECT_EQ(loadArmature("Anim/figure.anim"), a) << "one cached copy for both spellings";
  EXPECT_EQ(Resources::instance().load<ArmatureData>("Anim/figure.anim"), a);
}

TEST_F(ArmatureFiles, ErrorsNameTheFile) {
  std::string err;
  EXPECT_EQ(loadArmature("Anim/bad", &err), nullptr);
  EXPECT_NE(err.find("Anim/bad.anim.json: /slots/0/bone: \"leg\" is not a bone"), std::string::npos) << err;
  EXPECT_EQ(loadArmature("Anim/missing", &err), nullptr);
  EXPECT_EQ(err, "no such resource");
  // plain.json holds the same text as the good figure, so what gets it refused is its name, not
  // its contents.
  EXPECT_EQ(Resources::instance().load<ArmatureData>("Anim/plain", &err), nullptr);
  EXPECT_NE(err.find("not an armature file"), std::string::npos) << err;
  EXPECT_EQ(loadArmature("../Anim/figure", &err), nullptr) << "paths may not leave the assets folder";
}

TEST_F(ArmatureFiles, ListsSpritesThatHaveNoPicture) {
  auto a = loadArmature("Anim/figure");
  ASSERT_NE(a, nullptr);
  const std::vector<std::string> missing = missingArmatureSprites(*a);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("\"Art/Anim/test/body_happy\""), std::string::npos) << missing[0];
  EXPECT_NE(missing[0].find("slot \"body\""), std::string::npos) << missing[0];
}

TEST_F(ArmatureFiles, SceneFilesNameArmaturesAsAssets) {
  World w;
  w.setFixedDelta(1.f / 60);
  const std::string text = R"({"name": "Fig", "components": [
      {"type": "Armature", "fields": {"data": "Anim/figure.anim", "sortingOrder": 10}},
      {"type": "AnimationPlayer", "fields": {"animation": "swing", "playCount": 1}}]})";
  std::string err;
  GameObject* tpl = w.service<TemplateLibrary>().loadFromText("fig", "fig.template.json", text, &err);
  ASSERT_NE(tpl, nullptr) << err;
  // No step is run after this, so the checks below see what instantiating alone sets up: bones
  // built as children and swing started.
  GameObject* fig = w.instantiate(*tpl);
  auto* p = fig->getComponent<AnimationPlayer>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->lastAnimationName(), "swing") << "the named animation starts when the player wakes";
  // The component's playCount of 1 wins over the 2 that swing has in the file.
  EXPECT_EQ(p->state("swing")->playCount(), 1);
  ASSERT_NE(fig->transform().find("root/arm/hand"), nullptr) << "bones are child objects";
  // The armature's sortingOrder 10 plus the slot's place in the draw order: drawOrder is {1, 0},
  // so slot 0 has place 1 and gets 11.
  EXPECT_EQ(fig->getComponent<Armature>()->slotSortingOrder(0), 11) << "body is drawn second";

  const std::string bad = R"({"name": "Fig", "components": [{"type": "Armature", "fields": {"data": "Anim/bad.anim"}}]})";
  // A bad armature fails the whole template, and its own file and path pass through into the scene
  // error.
  EXPECT_EQ(w.service<TemplateLibrary>().loadFromText("bad", "bad.template.json", bad, &err), nullptr);
  EXPECT_NE(err.find("Anim/bad.anim.json: /slots/0/bone"), std::string::npos) << err;
}

}  // namespace
