// Every picture of the shipped paint book: it builds in the painting, has a number label for
// each area, colour numbers from 1 up with a palette line of exactly that many colours, an
// area mesh of its own for every area, and in its room a holder of the suit of its name with
// the picture's silhouette (or the suit hangs there from the start).
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/json.hpp"
#include "engine/render/svg.hpp"
#include "game/paint/PaintInfo.hpp"
#include "game/paint/SuiteShadow.hpp"
#include "paint_fixture.hpp"

namespace painttest {
namespace {

struct Book {
  const char* prefix;
  SceneNameType room;
  int count;
};
const Book kBooks[] = {{"g", SceneNameType::Princess_Room, 24}, {"y", SceneNameType::Sports_Room, 20},
                       {"i", SceneNameType::Ins_Room, 20},      {"d", SceneNameType::Ocean_Room, 19},
                       {"space", SceneNameType::Space_Room, 19}, {"royal", SceneNameType::Royal_Room, 19},
                       {"ice", SceneNameType::Ice_Room, 19},     {"bopu", SceneNameType::Bopu_Room, 19}};

/// What a room template holds for the paint book: suit holders by name, and for each the
/// name of the silhouette inside it (empty when none).
struct RoomSuits {
  std::map<std::string, std::string> holders;
};
RoomSuits roomSuits(SceneNameType room) {
  RoomSuits out;
  auto text = engine::Resources::instance().loadText("Rooms/" + engine::enumName(room) + ".template");
  EXPECT_TRUE(text) << engine::enumName(room);
  if (!text) return out;
  engine::Json j = engine::Json::parse(*text);
  std::function<void(const engine::Json&)> walk = [&](const engine::Json& n) {
    for (const engine::Json& c : n.value("components", engine::Json::array()))
      if (c.value("type", "") == "SetClothes" && c.contains("fields")) {
        std::string& shadow = out.holders[c["fields"].value("clothesName", "")];
        for (const engine::Json& k : n.value("children", engine::Json::array()))
          for (const engine::Json& kc : k.value("components", engine::Json::array()))
            if (kc.value("type", "") == "SuiteShadow") shadow = k.value("name", "");
      }
    for (const engine::Json& k : n.value("children", engine::Json::array())) walk(k);
  };
  walk(j);
  return out;
}

class PaintContent : public PaintTest {};

TEST_F(PaintContent, EveryPictureBuildsAndHasItsLabelsPaletteSilhouetteAndSuit) {
  // Small rasters: what is checked here is the pictures' structure, not their pixels.
  const float scale = engine::svgRasterScale();
  engine::setSvgRasterScale(0.25f);
  // The paint room shown from the start, so that each painting starts at once.
  dd()->LoadSceneFakeAsync(SceneNameType::NumPaint, true);
  step(framesFor(3.0) + 2);
  ASSERT_TRUE(room(SceneNameType::NumPaint)->activeSelf());
  const auto startOpen = game::paint::StartUnlocked();
  int total = 0;
  for (const Book& b : kBooks) {
    const RoomSuits suits = roomSuits(b.room);
    const auto& open = startOpen.count(b.room) ? startOpen.at(b.room) : std::vector<std::string>{};
    int pictures = 0;
    for (const engine::ResourceEntry* e :
         engine::Resources::instance().listTree(std::string("Paint/") + b.prefix, {".json"})) {
      if (e->name != "infos") continue;
      const std::string p = std::filesystem::path(e->path).parent_path().filename().string();
      if (game::paint::Book(p) != b.prefix) continue;  // "space" is not part of the book "s"
      SCOPED_TRACE(p);
      ++pictures;
      data().finishenArea.clear();
      painter->StartPaint(p, b.room);
      step(framesFor(0.25));
      ASSERT_NE(svgs(), nullptr);
      ASSERT_TRUE(svgs()->built()) << svgs()->buildError();
      // Numbers from 1 up, a label per area, the palette line of exactly those colours.
      const int colours = svgs()->plane_SVG.rbegin()->first;
      EXPECT_EQ(int(svgs()->plane_SVG.size()), colours) << "colour numbers run from 1 without a gap";
      EXPECT_EQ(palette()->colorCount(), colours);
      for (const auto& [k, areas] : svgs()->plane_SVG) {
        ASSERT_TRUE(svgs()->num_SVG.count(k)) << "colour " << k;
        EXPECT_EQ(svgs()->num_SVG.at(k).size(), areas.size()) << "labels of colour " << k;
        for (const auto& a : areas) EXPECT_TRUE(a->picture->hasOwnMesh()) << a->gameObject().name();
      }
      EXPECT_EQ(global()->selectColorNum, 1);
      // In its room: the suit's holder, with the silhouette unless it hangs there from the start.
      auto h = suits.holders.find(p);
      ASSERT_NE(h, suits.holders.end()) << "no holder of the suit in " << engine::enumName(b.room);
      const bool isOpen = std::find(open.begin(), open.end(), p) != open.end();
      if (isOpen) EXPECT_EQ(h->second, "") << "open from the start";
      else EXPECT_EQ(h->second, p) << "its silhouette";
    }
    EXPECT_EQ(pictures, b.count) << b.prefix;
    EXPECT_EQ(game::SuiteShadow::BookSize(b.prefix), b.count) << b.prefix;
    total += pictures;
  }
  EXPECT_EQ(total, 159);
  engine::setSvgRasterScale(scale);
}

}  // namespace
}  // namespace painttest
