// The keyframe clip player for plain objects: what a clip does to its targets over time,
// looping, and the errors bad clips in scene files get.
#include <gtest/gtest.h>

#include "anim_fixture.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/data/scene_file.hpp"

using namespace engine;

namespace {

// Runs keyframe clips on plain objects and checks the sampled values step by step. The table text
// is loaded as a template and instantiated; its player starts "kick" by itself, moving the Ball
// and turning the Rod, while "spin" loops and scales the table itself through an empty path. Each
// key is a time followed by x, y and z, in time order and within the clip's length. Clips that
// break those rules must make the whole template fail to load.
constexpr const char* kTable = R"({"name": "Table", "children": [{"name": "Ball"}, {"name": "Rod"}],
  "components": [{"type": "ClipPlayer", "fields": {"clip": "kick", "playAutomatically": true, "clips": [
    {"name": "kick", "length": 1, "tracks": [
      {"path": "Ball", "property": "LocalPosition", "keys": [[0, 0, 0, 0], [0.5, 2, 1, 0], [1, 4, 0, 0]]},
      {"path": "Rod", "property": "LocalEuler", "keys": [[0, 0, 0, 0], [1, 0, 0, 40]]}]},
    {"name": "spin", "length": 0.5, "loop": true, "tracks": [
      {"path": "", "property": "LocalScale", "keys": [[0, 1, 1, 1], [0.5, 2, 2, 2]]}]}]}}]})";

// Returns null, with the reason in err, when the template is refused; otherwise a new instance in
// the world.
GameObject* load(World& w, const std::string& text, std::string* err) {
  GameObject* tpl = w.service<TemplateLibrary>().loadFromText("t", "table.template.json", text, err);
  return tpl ? w.instantiate(*tpl) : nullptr;
}

TEST(ClipPlayer, TheDefaultClipMovesAndTurnsItsTargetsBetweenKeysAndEndsOnTheLast) {
  World w;
  w.setFixedDelta(0.25f);
  std::string err;
  GameObject* table = load(w, kTable, &err);
  ASSERT_NE(table, nullptr) << err;
  auto* p = table->getComponent<ClipPlayer>();
  Transform* ball = table->transform().find("Ball");
  Transform* rod = table->transform().find("Rod");
  // The first step starts the clip at time 0; from then on each step adds 0.25 s.
  animtest::steps(w, 1);
  EXPECT_EQ(p->playingClip(), "kick");
  animtest::steps(w, 1);  // 0.25 s in: halfway to the middle key
  EXPECT_NEAR(ball->localPosition().x, 1.f, 1e-4);
  EXPECT_NEAR(ball->localPosition().y, 0.5f, 1e-4);
  animtest::steps(w, 2);  // 0.75 s
  // Halfway from (2, 1) at 0.5 s to (4, 0) at 1 s gives (3, 0.5); the rod has turned 0.75 * 40 =
  // 30 degrees.
  EXPECT_NEAR(ball->localPosition().x, 3.f, 1e-4);
  EXPECT_NEAR(ball->localPosition().y, 0.5f, 1e-4);
  EXPECT_NEAR(rod->localEulerAngles().z, 30.f, 1e-3);
  animtest::steps(w, 3);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(ball->localPosition(), (Vec3{4, 0, 0})) << "a clip that ends rests on its last key";
  EXPECT_NEAR(rod->localEulerAngles().z, 40.f, 1e-3);
  // Play without a name takes the default clip, and its start pose is applied at once, with no
  // step in between.
  EXPECT_TRUE(p->Play());
  EXPECT_EQ(ball->localPosition(), (Vec3{0, 0, 0})) << "played again from its start";
}

TEST(ClipPlayer, ALoopingClipGoesRoundAndAnUnknownClipPlaysNothing) {
  World w;
  w.setFixedDelta(0.125f);
  std::string err;
  GameObject* table = load(w, kTable, &err);
  ASSERT_NE(table, nullptr) << err;
  auto* p = table->getComponent<ClipPlayer>();
  animtest::steps(w, 1);
  ASSERT_TRUE(p->Play("spin"));
  animtest::steps(w, 5);  // 0.625 s = 0.125 s into the second round
  EXPECT_TRUE(p->isPlaying());
  // 0.125 s into a 0.5 s round is a quarter of the way from 1 to 2, so 1.25.
  EXPECT_NEAR(table->transform().localScale().x, 1.25f, 1e-4);
  EXPECT_FALSE(p->Play("nope"));
  EXPECT_EQ(p->playingClip(), "spin") << "a wrong name leaves the clip playing";
}

TEST(ClipPlayer, BadClipsInASceneNameWhatIsWrong) {
  struct Case {
    const char* clip;
    const char* says;
  };
  for (Case c : {Case{R"({"length": 1})", "needs a name"},
                 Case{R"({"name": "a", "length": 0})", "above 0"},
                 Case{R"({"name": "a", "tracks": [{"path": "x", "keys": [[0, 1, 2]]}]})", "[time, x, y, z]"},
                 Case{R"({"name": "a", "tracks": [{"keys": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})", "time order"},
                 Case{R"({"name": "a", "length": 1, "tracks": [{"keys": [[2, 0, 0, 0]]}]})", "outside the clip"},
                 Case{R"({"name": "a", "tracks": [{"property": "Colour", "keys": [[0, 0, 0, 0]]}]})", "Colour"},
                 Case{R"({"name": "a", "tracks": [{"keys": []}]})", "list of keys"}}) {
    SCOPED_TRACE(c.clip);
    // Each case loads under the same template name, so it gets a world and template library of its
    // own.
    World w;
    std::string err;
    const std::string text = std::string(R"({"name": "T", "components": [{"type": "ClipPlayer", "fields": {"clips": [)") +
                             c.clip + "]}}]}";
    EXPECT_EQ(load(w, text, &err), nullptr);
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_NE(err.find("clips"), std::string::npos) << "the error names where: " << err;
  }
}

}  // namespace
