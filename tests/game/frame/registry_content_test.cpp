// What the registry loads from the content, on a small assets folder of its own: clothes
// sprites by key (floor clothes first), food templates keyed by their food title, and the
// effect templates loaded once on first use.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/resources.hpp"
#include "room_fixture.hpp"

namespace roomtest {
namespace {

// Stands in for the food's own title component, which names the food's kind in the field
// "foodType"; the registry reads it by its declared fields.
class TestFoodTitle : public engine::Component {
 public:
  game::FoodEnum foodType = game::FoodEnum::other;
  static void declareFields(engine::Fields& f) { f.field("foodType", &TestFoodTitle::foodType); }
};

const bool kFoodTitleRegistered [[maybe_unused]] = [] {
  // The real component takes the name once it exists; the stand-in only fills the gap.
  if (!engine::TypeRegistry::instance().find("FoodTitle"))
    engine::TypeRegistry::instance().add<TestFoodTitle>("FoodTitle");
  return true;
}();

const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" fill="#c33"/></svg>)";

class RegistryContent : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    previousRoot_ = engine::Resources::instance().root();
    assets_ = std::filesystem::path(root()) / "assets";
    write("yifu_Floor/shirt_1.svg", kSvg);
    write("yifu/shirt_2.svg", kSvg);
    write("yifu/hat.svg", kSvg);
    write("Food/tomato.template.json",
          R"({"name": "Tomato", "components": [{"type": "FoodTitle", "fields": {"foodType": "tomato"}}]})");
    write("Food/egg.template.json",
          R"({"name": "Egg", "components": [{"type": "FoodTitle", "fields": {"foodType": "egg"}}]})");
    write("Food/plate.template.json", R"({"name": "Plate"})");
    write("Effect/Smoke_Food.template.json", R"({"name": "Smoke"})");
    engine::Resources::instance().clearCache();
    engine::Resources::instance().setRoot(assets_);
  }
  void TearDown() override {
    RoomTest::TearDown();
    engine::Resources::instance().clearCache();
    engine::Resources::instance().setRoot(previousRoot_);
  }
  void write(const std::string& rel, const std::string& text) {
    std::filesystem::path p = assets_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

 private:
  std::filesystem::path previousRoot_;
  std::filesystem::path assets_;
};

std::vector<std::string> paths(const std::vector<engine::AssetRef<engine::Sprite>>& list) {
  std::vector<std::string> out;
  for (const auto& a : list) out.push_back(a.path);
  return out;
}

TEST_F(RegistryContent, ClothesSpritesAreFiledByNameUpToTheFirstUnderscoreFloorFirst) {
  buildHouse();
  ASSERT_EQ(global->allClothes_Spr.size(), 2u);
  EXPECT_EQ(paths(global->allClothes_Spr["shirt"]), (std::vector<std::string>{"yifu_Floor/shirt_1", "yifu/shirt_2"}));
  EXPECT_EQ(paths(global->allClothes_Spr["hat"]), std::vector<std::string>{"yifu/hat"}) << "no \"_\": the whole name";
  // Only the paths are known at start; each picture loads when asked for, from its path.
  EXPECT_EQ(global->LoadedClothes(), 0) << "nothing is loaded before it is shown";
  std::shared_ptr<engine::Sprite> floor = global->ClothesSprite("shirt", 0);
  ASSERT_TRUE(floor);
  EXPECT_FALSE(floor->isPlaceholder()) << floor->loadError();
  EXPECT_EQ(floor->resourcePath(), "yifu_Floor/shirt_1");
  EXPECT_EQ(global->ClothesSprite("shirt", std::string("shirt_2"))->resourcePath(), "yifu/shirt_2");
  EXPECT_EQ(global->ClothesSprite("shirt", 2), nullptr);
  EXPECT_EQ(global->ClothesSprite("shirt", std::string("shirt_9")), nullptr);
  EXPECT_EQ(global->ClothesSprite("coat", 0), nullptr);
  EXPECT_EQ(global->LoadedClothes(), 2);
  // Let go once nothing shows it: the one still held here stays, the other is freed.
  EXPECT_EQ(global->TrimClothes(), 1);
  EXPECT_EQ(global->LoadedClothes(), 1);
  floor.reset();
  EXPECT_EQ(global->TrimClothes(), 1);
  EXPECT_EQ(global->LoadedClothes(), 0);
  EXPECT_TRUE(global->ClothesSprite("shirt", 0)) << "and loads again when shown again";
}

TEST_F(RegistryContent, FoodTemplatesAreKeyedByTheirFoodTitleAndOthersAreLeftOut) {
  frametest::LogCapture log;
  buildHouse();
  ASSERT_EQ(global->myFood.size(), 2u);
  ASSERT_TRUE(global->myFood[game::FoodEnum::tomato]);
  EXPECT_EQ(global->myFood[game::FoodEnum::tomato]->name(), "Tomato");
  EXPECT_EQ(global->myFood[game::FoodEnum::egg]->name(), "Egg");
  EXPECT_TRUE(log.contains("1 food template(s) have no FoodTitle"));
}

TEST_F(RegistryContent, EffectTemplatesLoadOnceAndAMissingOneIsNullAndLogged) {
  buildHouse();
  frametest::LogCapture log;
  engine::GameObject* smoke = global->Smoke_Food();
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->name(), "Smoke");
  EXPECT_EQ(global->Smoke_Food(), smoke);
  EXPECT_EQ(global->smoke_Food.get(), smoke);
  EXPECT_EQ(global->HotSmoke_Effect(), nullptr);
  EXPECT_TRUE(log.contains("Effect/Hotsmoke"));
  EXPECT_FALSE(global->floorClothes) << "no \"FloorClothes\" in this content";
}

}  // namespace
}  // namespace roomtest
