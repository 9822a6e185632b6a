// The food as the game ships it: every kind drawn, one pooled template per dish (no kind
// twice), the two effects, mouths on every doll that refuse something sensible but leave
// every food to somebody, and enough raw food in the rooms to cook every dish somewhere.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/CantEatTitle.hpp"
#include "game/characters/Food.hpp"
#include "game/characters/FoodTitle.hpp"
#include "game/characters/Mouth.hpp"
#include "game/fixtures/Cup.hpp"
#include "game/fixtures/Flowerpot.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/frame/SceneNameType.hpp"
#include "game/interaction/Effect.hpp"

using namespace engine;
using game::FoodEnum;

namespace {

// Holds the FoodEnum values, the recipe table and the shipped resources against one another. The
// tests gather kinds into sets and maps and then look each expected kind up, so a gap is reported
// by the name of the food. Because the loops run over the enum and the table themselves, a new
// kind needs a picture and a doll that eats it, and a new recipe needs a dish template and one
// room holding its ingredients. This list of dolls serves the mouth test alone.
const std::vector<std::string> kAnimals = {"mao", "lu",  "shizi", "tuzi",  "houzi", "niao", "hema",
                                           "gou", "zhu", "yang",  "baozi", "banma", "niu"};

class FoodContent : public ::testing::Test {
 protected:
  void SetUp() override { Resources::instance().setRoot(DH_ASSETS_DIR); }
  // Takes the whole resource path, folder included. A failure is recorded with that path, yet the
  // test goes on and the result may be null.
  GameObject* load(const std::string& path) {
    std::string err;
    GameObject* t = world.service<TemplateLibrary>().get(path, &err);
    EXPECT_NE(t, nullptr) << path << ": " << err;
    return t;
  }
  World world;
};

TEST_F(FoodContent, EveryKindIsDrawn) {
  for (FoodEnum k : enumValues<FoodEnum>()) {
    SCOPED_TRACE(enumName(k));
    const ResourceEntry* e = Resources::instance().find("Art/Food/" + std::string(enumName(k)), {".svg"});
    ASSERT_NE(e, nullptr);
    auto text = Resources::instance().loadText(e->path, {".svg"});
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("<svg"), std::string::npos);
    // The picture's settings lie beside it under a double ending: for carrot,
    // "Art/Food/carrot.sprite" plus ".json".
    EXPECT_NE(Resources::instance().find("Art/Food/" + std::string(enumName(k)) + ".sprite", {".json"}), nullptr);
  }
}

TEST_F(FoodContent, OneTemplatePerDishAndNothingElse) {
  // A set, so two recipes that make the same dish still call for one template.
  std::set<FoodEnum> products;
  for (const auto& r : game::MyGlobal::RecipeTable()) products.insert(r.product);
  std::map<FoodEnum, int> seen;
  for (const ResourceEntry* e : Resources::instance().listFolder("Food", {".json"})) {
    GameObject* t = load(e->path);
    ASSERT_NE(t, nullptr);
    auto* title = t->getComponent<game::FoodTitle>();
    ASSERT_NE(title, nullptr) << e->path;
    ++seen[title->foodType];
    EXPECT_EQ(t->name(), enumName(title->foodType)) << "named as the dish it is";
    auto* food = t->getComponent<game::Food>();
    ASSERT_NE(food, nullptr) << e->path;
    EXPECT_FALSE(food->canRebuild) << e->path << ": a cooked dish goes back to the pool when eaten";
    EXPECT_TRUE(food->canHitCharacter);
    EXPECT_NE(t->getComponent<Collider>(), nullptr);
    EXPECT_NE(t->getComponent<SpriteRenderer>(), nullptr);
  }
  // Looking up a product without a template adds a zero and fails, and two templates for one dish
  // fail as 2. Every product is then a key, so the sizes below differ only if some template's kind
  // is made by no recipe.
  for (FoodEnum p : products) EXPECT_EQ(seen[p], 1) << enumName(p);
  EXPECT_EQ(seen.size(), products.size()) << "no template for a kind no recipe makes";
}

TEST_F(FoodContent, TheEffectsEndThemselvesOrRiseForAsLongAsTheyLive) {
  GameObject* puff = load("Effect/Smoke_Food");
  ASSERT_NE(puff, nullptr);
  auto* e = puff->getComponent<game::Effect>();
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->isDestory) << "a pooled puff is given back, never destroyed";
  EXPECT_GT(e->delayTime, 0.f);
  auto* ps = puff->getComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FALSE(ps->looping);
  EXPECT_NE(ps->particleSprite.get(), nullptr);
  GameObject* steam = load("Effect/Hotsmoke");
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(steam->name(), "Hotsmoke");
  auto* s = steam->getComponent<ParticleSystem>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->looping);
  EXPECT_EQ(steam->getComponent<game::Effect>(), nullptr) << "steam stays until its food is rebuilt";
}

TEST_F(FoodContent, EveryDollHasAMouthAndEveryFoodSomebodyToEatIt) {
  // Collects the union of what the dolls accept, so a single willing mouth is enough for a food.
  std::set<FoodEnum> eatenBySomebody;
  for (const std::string& name : kAnimals) {
    SCOPED_TRACE(name);
    GameObject* doll = load("Characters/" + name);
    ASSERT_NE(doll, nullptr);
    Transform* mouth = doll->transform().find("Mouth");
    ASSERT_NE(mouth, nullptr);
    EXPECT_NE(mouth->gameObject().getComponent<game::Mouth>(), nullptr);
    auto* cant = mouth->gameObject().getComponent<game::CantEatTitle>();
    ASSERT_NE(cant, nullptr);
    EXPECT_FALSE(cant->CantEat.empty()) << "every animal turns something away";
    EXPECT_FALSE(cant->Refuses(FoodEnum::water)) << "everybody drinks";
    for (FoodEnum k : enumValues<FoodEnum>())
      if (!cant->Refuses(k)) eatenBySomebody.insert(k);
  }
  for (FoodEnum k : enumValues<FoodEnum>()) EXPECT_TRUE(eatenBySomebody.count(k)) << enumName(k);
  // The plant eaters leave meat, the meat eaters leave hay.
  auto refuses = [&](const std::string& doll, FoodEnum k) {
    // The chain is unguarded because the loop above has already asserted the doll, its mouth and
    // its CantEatTitle for every listed name. Keep these calls after that loop and use only names
    // from the list.
    GameObject* d = load("Characters/" + doll);
    return d->transform().find("Mouth")->gameObject().getComponent<game::CantEatTitle>()->Refuses(k);
  };
  EXPECT_TRUE(refuses("tuzi", FoodEnum::hamburger));
  EXPECT_FALSE(refuses("tuzi", FoodEnum::carrot));
  EXPECT_TRUE(refuses("shizi", FoodEnum::hay));
  EXPECT_FALSE(refuses("shizi", FoodEnum::steak));
}

TEST_F(FoodContent, EveryDishCanBeCookedInSomeRoomFromTheFoodLyingThere) {
  std::map<std::string, std::map<FoodEnum, int>> byRoom;
  for (game::SceneNameType room : enumValues<game::SceneNameType>()) {
    const std::string name(enumName(room));
    // Not every scene name needs a room template. Asking first matters, because load() would
    // record a failure for a missing one.
    if (!Resources::instance().find("Rooms/" + name + ".template", {".json"})) continue;
    GameObject* r = load("Rooms/" + name);
    if (!r) continue;
    for (game::FoodTitle* f : r->getComponentsInChildren<game::FoodTitle>(true)) {
      // Both skips come before the count, so a drink or the potted plant cannot pass for an
      // ingredient, and neither is held to the Food checks below.
      if (f->gameObject().getComponent<game::Cup>()) continue;  // a drink, not a food to cook
      // the potted plant is named a flower only for the watering can to find it
      if (f->gameObject().getComponent<game::Flowerpot>()) continue;
      ++byRoom[name][f->foodType];
      EXPECT_NE(f->gameObject().getComponent<game::Food>(), nullptr) << f->gameObject().path();
      // The opposite of the setting on the cooked dishes, which must not be rebuilt.
      EXPECT_TRUE(f->gameObject().getComponent<game::Food>()->canRebuild) << "a food of the house comes back";
    }
  }
  for (const auto& r : game::MyGlobal::RecipeTable()) {
    const FoodEnum a = r.ingredients[0], b = r.ingredients[1];
    bool somewhere = false;
    // Both ingredients must lie in the same room. A recipe that uses one kind twice needs two
    // pieces there: one piece in each of two rooms gives 1 >= 2 both times and fails. Two
    // different kinds need one of each. Looking up a kind the room lacks adds a zero, which is why
    // the map is taken by non-const reference.
    for (auto& [room, kinds] : byRoom)
      somewhere = somewhere || (a == b ? kinds[a] >= 2 : kinds[a] >= 1 && kinds[b] >= 1);
    EXPECT_TRUE(somewhere) << enumName(r.product);
  }
}

}  // namespace
