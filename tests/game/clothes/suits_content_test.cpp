// The shipped suits: every suit of the paint book's pictures exists with its floor and
// wardrobe pictures and its worn pieces, the position document covers every suit and names
// only pictures that exist, and each themed room holds every suit of its book once.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/json.hpp"
#include "engine/data/resources.hpp"
#include "game/clothes/ClothesSavePos.hpp"

namespace {

// Checks the shipped assets against suit names rebuilt from one table, a prefix plus a number from
// 1 to the count, such as g1 to g24. The first test compares those names with the picture folders
// and the position document in both directions; the second walks each room template as JSON and
// counts its suit holders. Both read through engine::Resources, so its root must already point at
// the shipped assets. Adding a suit means changing the table, the total and the assets together.
struct Book {
  const char* room;
  const char* prefix;
  int count;
};
const Book kBooks[] = {{"Princess_Room", "g", 24}, {"Sports_Room", "y", 20}, {"Ins_Room", "i", 20},
                       {"Ocean_Room", "d", 19},    {"Space_Room", "space", 19}, {"Royal_Room", "royal", 19},
                       {"Ice_Room", "ice", 19},    {"Bopu_Room", "bopu", 19}};

// A picture present as both .svg and .png folds into one name. The lookups use names such as
// g1_Floor, so entry names must carry no extension.
std::set<std::string> names(const char* folder) {
  std::set<std::string> out;
  for (const engine::ResourceEntry* e : engine::Resources::instance().listFolder(folder, {".svg", ".png"}))
    out.insert(e->name);
  return out;
}

TEST(ShippedSuits, EveryPictureOfThePaintBookIsASuitWithItsPicturesAndItsPlaces) {
  const std::set<std::string> floor = names("yifu_Floor"), worn = names("yifu");
  std::optional<std::string> text = engine::Resources::instance().loadText("ClothesPosData", {".json"});
  ASSERT_TRUE(text) << "the position document is shipped";
  std::string err;
  std::optional<game::SerClothesPos> doc = game::SerClothesPos::Parse(*text, &err);
  ASSERT_TRUE(doc) << err;
  int suits = 0;
  for (const Book& b : kBooks) {
    for (int k = 1; k <= b.count; ++k) {
      const std::string suit = b.prefix + std::to_string(k);
      SCOPED_TRACE(suit);
      ++suits;
      EXPECT_TRUE(floor.count(suit + "_Floor")) << "floor picture";
      EXPECT_TRUE(floor.count(suit + "_Wardrobe")) << "wardrobe picture";
      auto it = doc->AllClothesPos.find(suit);
      ASSERT_NE(it, doc->AllClothesPos.end()) << "in the position document";
      EXPECT_EQ(it->second.size(), 5u) << "every part has a record";
      ASSERT_TRUE(it->second.count(game::BodyEnum::CBody));
      EXPECT_FALSE(it->second.at(game::BodyEnum::CBody).sprName.empty()) << "every suit has a body";
    }
    // For the g book this looks for g25_Floor; just the next number is tried.
    EXPECT_FALSE(floor.count(b.prefix + std::to_string(b.count + 1) + "_Floor")) << b.room << ": no suit beyond its book";
  }
  // 24 + 20 + 20 + 5 * 19 = 159, so a changed count in the table has to be confirmed here too.
  EXPECT_EQ(suits, 159);
  // The document names only pictures that exist, and covers every suit that has pictures.
  for (const auto& [suit, parts] : doc->AllClothesPos)
    for (const auto& [part, piece] : parts) {
      // An empty name marks a part without a picture. It must sit at (0, 0) and skips the picture
      // checks below.
      if (piece.sprName.empty()) {
        EXPECT_EQ(piece.clothesPos, (engine::Vec2{0, 0})) << suit;
        continue;
      }
      EXPECT_TRUE(worn.count(piece.sprName)) << suit << ": " << piece.sprName;
      EXPECT_EQ(piece.sprName, suit + "_" + std::string(engine::enumName(part)));
    }
  // The suit is the text before the first underscore, space12_Floor giving space12, so a suit name
  // cannot contain one.
  for (const std::string& n : floor) EXPECT_TRUE(doc->AllClothesPos.count(n.substr(0, n.find('_')))) << n;
  for (const std::string& n : worn) EXPECT_TRUE(doc->AllClothesPos.count(n.substr(0, n.find('_')))) << n;
}

TEST(ShippedSuits, EachThemedRoomHoldsEverySuitOfItsBookOnceAndAFewAreOutFromTheStart) {
  for (const Book& b : kBooks) {
    SCOPED_TRACE(b.room);
    std::optional<std::string> text = engine::Resources::instance().loadText(std::string("Rooms/") + b.room + ".template");
    ASSERT_TRUE(text);
    engine::Json room = engine::Json::parse(*text);
    std::map<std::string, int> held;
    int shown = 0;
    // A std::function because the lambda calls itself. The active flag passes down the tree, so a
    // node under an inactive ancestor counts as off whatever its own value.
    std::function<void(const engine::Json&, bool)> walk = [&](const engine::Json& n, bool active) {
      const bool on = active && n.value("active", true);
      for (const engine::Json& c : n.value("components", engine::Json::array())) {
        if (c.value("type", "") != "SetClothes" || !c.contains("fields")) continue;
        const std::string suit = c["fields"].value("clothesName", "");
        ++held[suit];
        EXPECT_EQ(n.value("name", ""), suit) << "a holder is named after its suit";
        // A holder with a suit's silhouette in it is hidden by that silhouette until the
        // suit's picture is finished: out from the start are the others.
        bool silhouette = false;
        // Direct children alone are searched, and a silhouette counts even if its own node is
        // inactive.
        for (const engine::Json& k : n.value("children", engine::Json::array()))
          for (const engine::Json& kc : k.value("components", engine::Json::array()))
            silhouette = silhouette || kc.value("type", "") == "SuiteShadow";
        if (on && !silhouette) ++shown;
      }
      for (const engine::Json& k : n.value("children", engine::Json::array())) walk(k, on);
    };
    walk(room, true);
    // Compared before the loop below, whose operator[] would add missing suits with a count of 0.
    // The right number of distinct names plus exactly one holder for each expected name rules out
    // both strangers and duplicates.
    EXPECT_EQ(int(held.size()), b.count);
    for (int k = 1; k <= b.count; ++k) EXPECT_EQ(held[b.prefix + std::to_string(k)], 1) << b.prefix << k;
    EXPECT_GE(shown, 2);
    EXPECT_LE(shown, 4);
  }
}

}  // namespace
