// Scripts nested past reason: refused at once with the path, never copied level by level.
#include <gtest/gtest.h>

#include "engine/core/json_read.hpp"
#include "engine/input/script.hpp"
#include "support/hostile_json.hpp"

namespace engine {
namespace {

// `levels` parallel groups inside each other around one wait.
std::string nestedParallel(int levels) {
  std::string s = R"({"steps": [)";
  for (int i = 0; i < levels; ++i) s += R"({"type": "parallel", "steps": [)";
  s += R"({"type": "wait", "frames": 1})";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s + "]}";
}

TEST(HostileScript, NestingPastTheLimitIsRefusedWithItsPath) {
  struct Case {
    const char* what;
    std::string text;
    std::string start;
  };
  const Case cases[] = {
      {"parallel ten thousand deep", nestedParallel(10'000), "s.json: /steps/0/steps/0/steps/0/steps"},
      {"a million lists", R"({"steps": )" + test::nestedArrays(1'000'000) + "}", "s.json: /steps/0/0/0"},
      {"a sibling after deep nesting", R"({"comment": )" + test::nestedObjectsWithSibling(1'000'000) + "}",
       "s.json: /comment/a/a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string err;
    EXPECT_FALSE(InputScript::parse(c.text, "s.json", err));
    EXPECT_EQ(err.rfind(c.start, 0), 0u) << err.substr(0, 300);
    EXPECT_NE(err.find("nested deeper than"), std::string::npos) << err.substr(0, 300);
  }
}

TEST(HostileScript, TheDeepestAllowedParallelNestingReadsAndWritesBack) {
  // The root object, its step list, then an object and a list per group, and the wait.
  const int levels = (kMaxJsonDepth - 3) / 2;
  std::string err;
  auto script = InputScript::parse(nestedParallel(levels), "s.json", err);
  ASSERT_TRUE(script) << err;
  int depth = 0;
  for (const ScriptStep* s = &script->steps()[0]; s->type == ScriptStep::Type::Parallel; s = &s->branches[0][0]) ++depth;
  EXPECT_EQ(depth, levels);
  auto again = InputScript::parse(script->toJson().dump(), "again.json", err);
  ASSERT_TRUE(again) << err;
  EXPECT_EQ(again->toJson(), script->toJson());
  EXPECT_FALSE(InputScript::parse(nestedParallel(levels + 1), "s.json", err)) << "one more is refused";
}

}  // namespace
}  // namespace engine
