// Scene and template files written by someone careless or hostile: they fail to load with
// one message naming the right file and the JSON path, and never crash or stall the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/json_read.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "support/hostile_json.hpp"
#include "support/temp_dir.hpp"

namespace engine {
namespace {

// Returns the load error, or an empty string on success. The provider answers only to "H", and
// "H.json" is the name that error messages start with. text is captured by reference, which holds
// because the world does not outlive this call.
std::string loadText(const std::string& text) {
  World w;
  w.addSceneProvider([&](const std::string& name) -> std::unique_ptr<SceneBuilder> {
    return name == "H" ? makeJsonSceneBuilder("H.json", text) : nullptr;
  });
  return w.loadScene("H");
}

// Objects nested `levels` deep through "children".
std::string nestedChildren(int levels) {
  // Two levels give {"objects": [{"name": "n", "children": [{"name": "n", "children": []}]}]}; the
  // innermost list is empty but still counts as a level of JSON nesting.
  std::string s = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s + "]}";
}

TEST(HostileScene, DamagedTextFailsWithFilePathAndProblem) {
  struct Case {
    const char* what;
    std::string text;
    std::string start;  // the message starts with this
    std::string words;
  };
  const Case cases[] = {
      {"a number past a double", R"({"objects": [{"name": "a", "transform": {"position": [0, 1e999, 0]}}]})",
       "H.json: /objects/0/transform/position/1: ", "number overflow"},
      {"a million nested lists", R"({"objects": )" + test::nestedArrays(1'000'000) + "}", "H.json: /objects/0/0",
       "nested deeper than"},
      {"nesting with a sibling member", R"({"objects": [{"name": )" + test::nestedObjectsWithSibling(1'000'000) + "}]}",
       "H.json: /objects/0/name/a/a", "nested deeper than"},
      {"children ten thousand deep", nestedChildren(10'000), "H.json: /objects/0/children/0/children",
       "nested deeper than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string err = loadText(c.text);
    // rfind from position 0 matches only at the very start, so this is a prefix test. Output is
    // cut to 300 characters because the path of a deep failure can be very long.
    EXPECT_EQ(err.rfind(c.start, 0), 0u) << err.substr(0, 300);
    EXPECT_NE(err.find(c.words), std::string::npos) << err.substr(0, 300);
  }
}

// The 2 taken off the limit is the outer object and its "objects" list; a limit of 20, say, would
// leave room for 9 levels.
TEST(HostileScene, TheDeepestNestingAllowedStillLoads) {
  // Each level of objects is two levels of JSON (the object and its "children" list).
  const int levels = (kMaxJsonDepth - 2) / 2;
  World w;
  const std::string text = nestedChildren(levels);
  w.addSceneProvider([&](const std::string& name) -> std::unique_ptr<SceneBuilder> {
    return name == "H" ? makeJsonSceneBuilder("H.json", text) : nullptr;
  });
  ASSERT_EQ(w.loadScene("H"), "");
  int depth = 0;
  // Follows the first child down from the root, counting one object per level until childCount is
  // zero.
  for (GameObject* go = w.find("n"); go; ++depth) {
    Transform* child = go->transform().childCount() ? go->transform().child(0) : nullptr;
    go = child ? &child->gameObject() : nullptr;
  }
  EXPECT_EQ(depth, levels);
  EXPECT_NE(loadText(nestedChildren(levels + 1)), "") << "one more level is refused";
}

TEST(HostileScene, ABadTemplateIsBlamedOnTheTemplateNotTheScene) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.sub("props"));
  std::ofstream(dir.sub("props/bad.template.json")) << R"({"name": "B", "transform": {"scale": 1e999}})";
  const std::filesystem::path before = Resources::instance().root();
  Resources::instance().setRoot(dir.path());
  const std::string err = loadText(R"({"objects": [{"template": "props/bad"}]})");
  // Resources is shared by the whole process, so the old root goes back before the checks.
  Resources::instance().setRoot(before);
  // The outer part says where the scene asked for the template, the inner part which file and
  // value failed.
  EXPECT_EQ(err.rfind("H.json: /objects/0/template: ", 0), 0u) << err;
  EXPECT_NE(err.find("assets/props/bad.template.json: /transform/scale: number overflow"), std::string::npos) << err;
}

}  // namespace
}  // namespace engine
