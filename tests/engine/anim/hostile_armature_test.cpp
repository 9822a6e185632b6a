// Skeleton files past reason: a bone chain as long as the file, many bones found by name,
// and nesting deeper than any reader allows.
#include <gtest/gtest.h>

#include "engine/anim/armature_data.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/reflect.hpp"
#include "support/hostile_json.hpp"

namespace engine {
namespace {

// `count` bones; with `chain` each is the child of the one before.
std::string bones(int count, bool chain) {
  std::string s = R"({"format": "dollhouse-armature", "version": 1, "bones": [)";
  for (int i = 0; i < count; ++i) {
    if (i) s += ",";
    s += R"({"name": "b)" + std::to_string(i) + "\"";
    if (chain && i) s += R"(, "parent": "b)" + std::to_string(i - 1) + "\"";
    s += "}";
  }
  return s + "]}";
}

std::string refusal(const std::string& text) {
  try {
    parseArmature(text, "h.anim.json");
  } catch (const LoadError& e) {
    return e.what();
  }
  return {};
}

TEST(HostileArmature, ChainsUpToTheLimitLoadAndLongerOnesAreRefused) {
  auto ok = parseArmature(bones(kMaxJsonDepth, true), "h.anim.json");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->bones.back().parent, kMaxJsonDepth - 2);
  for (int count : {kMaxJsonDepth + 1, 100'000}) {
    SCOPED_TRACE(count);
    const std::string err = refusal(bones(count, true));
    EXPECT_EQ(err.rfind("h.anim.json: /bones/" + std::to_string(kMaxJsonDepth) + "/parent: ", 0), 0u) << err;
    EXPECT_NE(err.find("nest deeper than"), std::string::npos) << err;
  }
}

TEST(HostileArmature, ManyBonesAreFoundByName) {
  auto a = parseArmature(bones(50'000, false), "h.anim.json");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->boneIndex("b0"), 0);
  EXPECT_EQ(a->boneIndex("b49999"), 49'999);
  EXPECT_EQ(a->boneIndex("b50000"), -1);
  EXPECT_NE(refusal(R"({"format": "dollhouse-armature", "version": 1, "bones": [{"name": "x"}, {"name": "x"}]})")
                .find("already a bone named"),
            std::string::npos)
      << "the index still catches a repeated name";
}

TEST(HostileArmature, ManyBonesTimesManyAnimationsCostsOnlyWhatIsWritten) {
  // Each of n animations moves one bone of n: the file grows as n, and so must the loaded
  // data (a table of every bone per animation would be n x n: 3.6 GB here).
  constexpr int n = 30'000;
  std::string text = bones(n, false);
  text.pop_back();  // reopen the root object
  text += R"(, "animations": [)";
  for (int i = 0; i < n; ++i) {
    if (i) text += ",";
    const std::string b = std::to_string(n - 1 - i);  // not in bone order
    text += R"({"name": "a)" + std::to_string(i) + R"(", "bones": {"b)" + b +
            R"(": {"rotate": [{"time": 0, "value": 1}, {"time": 1, "value": )" + std::to_string(i) + "}]}}}";
  }
  text += "]}";
  auto a = parseArmature(text, "h.anim.json");
  ASSERT_TRUE(a);
  ASSERT_EQ(a->animations.size(), static_cast<size_t>(n));
  for (int i : {0, 1, n / 2, n - 1}) {
    SCOPED_TRACE(i);
    const AnimationData& anim = a->animations[static_cast<size_t>(i)];
    const BoneTimeline* moved = anim.boneTimeline(n - 1 - i);
    ASSERT_NE(moved, nullptr);
    EXPECT_FLOAT_EQ(moved->rotate.back().value, static_cast<float>(i));
    EXPECT_EQ(anim.boneTimeline(i == 0 ? 0 : n - i), nullptr) << "a bone it does not move";
    EXPECT_EQ(anim.boneTimeline(-1), nullptr);
    EXPECT_EQ(anim.boneTimeline(n), nullptr);
  }
}

TEST(HostileArmature, DeepOrOverflowingTextIsRefusedWithItsPath) {
  struct Case {
    std::string text;
    std::string start;
    std::string words;
  };
  const Case cases[] = {
      {R"({"bones": )" + test::nestedArrays(1'000'000) + "}", "h.anim.json: /bones/0/0", "nested deeper than"},
      {R"({"bones": [{"name": "r", "rotation": 1e999}]})", "h.anim.json: /bones/0/rotation: ", "number overflow"},
  };
  for (const Case& c : cases) {
    const std::string err = refusal(c.text);
    EXPECT_EQ(err.rfind(c.start, 0), 0u) << err.substr(0, 300);
    EXPECT_NE(err.find(c.words), std::string::npos) << err.substr(0, 300);
  }
}

}  // namespace
}  // namespace engine
