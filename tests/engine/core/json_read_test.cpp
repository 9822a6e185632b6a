// The shared JSON reader: where it draws the depth line, what it says when it refuses, and
// that it reads members the way Json::parse does.
#include "engine/core/json_read.hpp"

#include <gtest/gtest.h>

#include "support/hostile_json.hpp"

namespace engine {
namespace {

TEST(JsonRead, NestingUpToTheLimitReadsAndOneLevelMoreIsRefusedWithItsPath) {
  struct Case {
    std::string text;
    bool accepted;
    std::string path;  // of the refusal
  };
  const Case cases[] = {
      {test::nestedArrays(kMaxJsonDepth), true, ""},
      // The first array too many is the first entry of the deepest allowed one.
      {test::nestedArrays(kMaxJsonDepth + 1), false, [] {
         std::string p;
         for (int i = 0; i < kMaxJsonDepth; ++i) p += "/0";
         return p;
       }()},
      // The inputs that overflowed the stack: a million levels, then a sibling member.
      {test::nestedArrays(1'000'000), false, ""},
      {test::nestedObjectsWithSibling(1'000'000), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::string error;
    std::optional<Json> doc = readJson(c.text, "deep.json", error);
    EXPECT_EQ(doc.has_value(), c.accepted) << error;
    if (c.accepted) continue;
    EXPECT_EQ(error.rfind("deep.json: /", 0), 0u) << error;
    EXPECT_NE(error.find("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"), std::string::npos) << error;
    if (!c.path.empty()) {
      EXPECT_EQ(error.substr(0, error.find(": nested")), "deep.json: " + c.path);
    }
    JsonReadError sorted;
    EXPECT_FALSE(readJsonAs<nlohmann::json>(c.text, sorted)) << "the sorted kind keeps the same limit";
  }
}

TEST(JsonRead, EveryKindOfBadTextNamesItsPathAndNeverThrows) {
  struct Case {
    const char* text;
    const char* where;    // "<label>: <path>: " the message starts with
    const char* problem;  // words it holds
  };
  const Case cases[] = {
      {R"({"transform": {"position": [1, 1e999, 0]}})", "f.json: /transform/position/1: ", "number overflow"},
      {R"([1, -1e400])", "f.json: /1: ", "number overflow"},
      {R"({"a": [1, 2,, 3]})", "f.json: /a/2: ", "syntax error"},
      {R"({"a": 1} trailing)", "f.json: /: ", "syntax error"},
      {"{\"name\": \"\xff\xfe\"}", "f.json: /name: ", "syntax error"},
      {"", "f.json: /: ", "unexpected end of input"},
      {R"({"a": tru})", "f.json: /a: ", "syntax error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(readJson(c.text, "f.json", error));
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << "the library's tag is not for players: " << error;
  }
}

TEST(JsonRead, ReadsWhatJsonParseReads) {
  const char* texts[] = {
      R"({"b": 1, "a": [true, null, "x", -3, 18446744073709551615, 2.5e-3], "c": {}})",
      R"({"k": 1, "k": 2, "z": 0})",  // a repeated member: first place, last value
      R"([])", R"("just text")", R"(  7  )",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::string error;
    std::optional<Json> doc = readJson(text, "f.json", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->dump(), Json::parse(text).dump()) << "same members, same order, same values";
    JsonReadError why;
    std::optional<nlohmann::json> sorted = readJsonAs<nlohmann::json>(text, why);
    ASSERT_TRUE(sorted);
    EXPECT_EQ(sorted->dump(), nlohmann::json::parse(text).dump());
  }
}

TEST(JsonRead, AHugeKeyIsShortenedInThePath) {
  const std::string key(100'000, 'k');
  std::string error;
  EXPECT_FALSE(readJson("{\"" + key + "\": [1e999]}", "f.json", error));
  EXPECT_LT(error.size(), 300u) << "the message points at the key without repeating it";
  EXPECT_NE(error.find("kkk.../0: number overflow"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
