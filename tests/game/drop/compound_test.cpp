// Two foods dropped on each other become their dish.

#include "game/characters/FoodTitle.hpp"
#include "game/drop/drop_fixture.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyGlobal.hpp"

namespace droptest {
namespace {

using game::FoodEnum;

// Fixture for _CompoundFood, which returns whether the dropped food found a partner. A successful
// call makes its dish only after a short delay, so the tests step on before they look for it by
// name.
class Compound : public DropTest {
 protected:
  // Returns a started food. TestGoods records its start pose in start(), which runs by the step
  // below, so `pos` is where a rebuild puts the food back, wherever a test moves it later.
  TestGoods* food(const std::string& name, FoodEnum kind, Vec3 pos) {
    GameObject* go = world().createObject(name, &roomTf()->gameObject());
    // Inactive while it is put together, so that its kind and canRebuild are set before it first
    // becomes active.
    go->setActive(false);
    go->transform().setPosition(pos);
    go->addComponent<engine::BoxCollider>();
    go->addComponent<engine::SpriteRenderer>();
    go->addComponent<game::FoodTitle>()->foodType = kind;
    auto* g = go->addComponent<TestGoods>();
    g->canRebuild = true;
    go->setActive(true);
    step();
    return g;
  }
  /// A dish template the registry hands out by kind.
  void dishTemplate(FoodEnum kind) {
    // The suffix keeps dishNamed, which compares the whole name, from taking the template for a
    // finished dish.
    GameObject* t = world().createObject(std::string(engine::enumName(kind)) + "Template");
    t->transform().setPosition({100, 100, 0});
    t->addComponent<engine::SpriteRenderer>();
    global->myFood[kind] = engine::Handle<GameObject>(t);
  }
  // The active object named exactly after the kind, or null while there is none. Inactive objects
  // are passed over.
  GameObject* dishNamed(FoodEnum kind) {
    GameObject* found = nullptr;
    world().forEachObject([&](GameObject& go) {
      if (!found && go.name() == engine::enumName(kind) && go.activeInHierarchy()) found = &go;
    });
    return found;
  }
  // The order of the entries matters: egg stands before bread, and the first kind with a usable
  // partner is taken.
  const game::FoodPartners tomatoMap{{FoodEnum::egg, FoodEnum::tomatoOmelette}, {FoodEnum::bread, FoodEnum::eggsToast}};
};

// Follows one pairing from the drop to the return of both foods. The plate as parent and the
// sorting order 7 belong to the egg alone, so finding them on the dish shows that it took the
// egg's place and not the tomato's.
TEST_F(Compound, ATomatoOnAnEggMakesAnOmeletteWhereTheEggWas) {
  dishTemplate(FoodEnum::tomatoOmelette);
  GameObject* plate = world().createObject("Plate", &roomTf()->gameObject());
  TestGoods* egg = food("Egg", FoodEnum::egg, {2, 0, 0});
  egg->transform().setParent(&plate->transform(), true);
  egg->ThisSortingOrder(7);
  TestGoods* tomato = food("Tomato", FoodEnum::tomato, {2.5f, 0.5f, 0});
  const Vec3 tomatoStart = tomato->transform().position();
  // Moved after its start pose was recorded, as a drag would do. The tomato must later return to
  // (2.5, 0.5) and not to this drop point.
  tomato->transform().setPosition({2.4f, 0.3f, 0});

  GameObject* smoke = world().createObject("Smoke_Food");
  smoke->setActive(false);
  ASSERT_TRUE(hit()->_CompoundFood(*tomato->this_Coll(), {1, 1, 1}, tomatoMap, smoke));
  auto* pool = game::MonoSingleton<game::GameObjectPool>::Instances();
  // The pool files its copies under the name of the object they are made from, here Smoke_Food.
  ASSERT_EQ(pool->cache["Smoke_Food"].size(), 1u) << "the effect comes from the pool";
  GameObject* puff = pool->cache["Smoke_Food"][0].get();
  EXPECT_EQ(puff->transform().parent(), roomTf());
  EXPECT_EQ(puff->transform().position(), (Vec3{2, 0, 0}));
  EXPECT_FALSE(tomato->this_Coll()->enabled());
  EXPECT_FALSE(egg->this_Coll()->enabled()) << "the partner is busy while it shrinks: no finger, no second food";
  // 0.2 seconds are 12 frames: after 11 there is no dish yet, and the twelfth brings it.
  step(framesFor(0.2) - 1);
  EXPECT_EQ(dishNamed(FoodEnum::tomatoOmelette), nullptr);
  step();
  GameObject* dish = dishNamed(FoodEnum::tomatoOmelette);
  ASSERT_NE(dish, nullptr);
  EXPECT_EQ(dish->transform().parent(), &plate->transform());
  EXPECT_EQ(dish->transform().position(), (Vec3{2, 0, -0.01f}));
  EXPECT_EQ(dish->getComponent<engine::SpriteRenderer>()->sortingOrder, 7);
  EXPECT_EQ(tomato->rebuilds, 1);
  EXPECT_EQ(egg->rebuilds, 1);
  // Time enough for both foods to come back: the tomato's collider is on again and the egg, which
  // had shrunk, is at full scale.
  stepSeconds(2.0);
  EXPECT_EQ(tomato->transform().position(), tomatoStart) << "back at its start after the reappearance";
  EXPECT_TRUE(tomato->this_Coll()->enabled());
  EXPECT_FLOAT_EQ(egg->transform().localScale().x, 1.f);
}

// The bread is 0.1 away and the egg 0.9, both in touch with the tomato. The egg still wins because
// its entry comes first in tomatoMap.
TEST_F(Compound, ThePartnerKindFirstInTheMapWinsWhateverTheDistance) {
  dishTemplate(FoodEnum::tomatoOmelette);
  dishTemplate(FoodEnum::eggsToast);
  food("Egg", FoodEnum::egg, {0.9f, 0, 0});
  food("Bread", FoodEnum::bread, {0.1f, 0, 0});
  TestGoods* tomato = food("Tomato", FoodEnum::tomato, {0, 0, 0});
  ASSERT_TRUE(hit()->_CompoundFood(*tomato->this_Coll(), {1, 1, 1}, tomatoMap, nullptr));
  step(framesFor(0.2));
  EXPECT_NE(dishNamed(FoodEnum::tomatoOmelette), nullptr);
  EXPECT_EQ(dishNamed(FoodEnum::eggsToast), nullptr);
}

TEST_F(Compound, UnusablePartnersArePassedOver) {
  dishTemplate(FoodEnum::tomatoOmelette);
  struct Case {
    const char* what;
    std::function<void(TestGoods*)> spoil;
  };
  // Each case spoils one thing about an egg that would otherwise pair from 0.5 away, so the
  // refusal can be put down to that one change.
  const Case cases[] = {
      {"cannot combine", [](TestGoods* g) { g->gameObject().getComponent<game::FoodTitle>()->canComplate = false; }},
      {"collider off", [](TestGoods* g) { g->this_Coll()->setEnabled(false); }},
      {"not touching", [](TestGoods* g) { g->transform().setPosition({5, 0, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGoods* egg = food("Egg", FoodEnum::egg, {0.5f, 0, 0});
    TestGoods* tomato = food("Tomato", FoodEnum::tomato, {0, 0, 0});
    c.spoil(egg);
    EXPECT_FALSE(hit()->_CompoundFood(*tomato->this_Coll(), {1, 1, 1}, tomatoMap, nullptr));
    // A refused drop must leave the tomato's collider on, or the food could not be touched again.
    EXPECT_TRUE(tomato->this_Coll()->enabled());
    // Both foods go before the next round, so that a leftover egg cannot serve as partner for the
    // next tomato.
    world().destroy(&egg->gameObject());
    world().destroy(&tomato->gameObject());
    step();
  }
  // A tomato and a tomato: a food never pairs with itself.
  TestGoods* tomato = food("Tomato", FoodEnum::tomato, {0, 0, 0});
  // The foods of the cases are gone, so the dropped tomato is the one food left that this map
  // could match.
  const game::FoodPartners twoTomatoes{{FoodEnum::tomato, FoodEnum::tomatoSauce}};
  EXPECT_FALSE(hit()->_CompoundFood(*tomato->this_Coll(), {1, 1, 1}, twoTomatoes, nullptr));
}

// An empty partner map is a plain refusal with a message, not an error. Debug output is switched
// on before the call because the captured log is searched for that message.
TEST_F(Compound, AFoodWithoutPartnersSaysSo) {
  TestGoods* tomato = food("Tomato", FoodEnum::tomato, {0, 0, 0});
  frametest::LogCapture log;
  engine::log::setDebugEnabled(true);
  EXPECT_FALSE(hit()->_CompoundFood(*tomato->this_Coll(), {1, 1, 1}, {}, nullptr));
  EXPECT_TRUE(log.contains("没有要合成的目标"));
}

}  // namespace
}  // namespace droptest
