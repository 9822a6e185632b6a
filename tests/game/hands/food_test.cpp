// Food: what a food learns from the recipe table, eating and refusing with the face chain,
// hand or mouth, combining into every dish, the busy partner, the steam, and the puff.

#include "game/characters/Food.hpp"

#include "engine/render/particle_system.hpp"
#include "game/characters/Mouth.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/Effect.hpp"
#include "game/interaction/TouchFrame.hpp"
#include "hands_fixture.hpp"

namespace handstest {
namespace {

using game::Food;
using game::FoodPartners;

class FoodTest : public HandsTest {
 protected:
  void SetUp() override {
    HandsTest::SetUp();
    // Templates sleep under a switched-off holder, as loaded templates do: switched on
    // themselves, so that their copies wake.
    templates = world().createObject("Templates");
    templates->setActive(false);
    // The puff the mouths and the combining use: a pooled, self-ending effect.
    puffTemplate = world().createObject("Smoke_Food", templates);
    puffTemplate->addComponent<game::Effect>()->delayTime = 0.5f;
    global->smoke_Food = engine::Handle<GameObject>(puffTemplate);
    steamTemplate = world().createObject("Hotsmoke", templates);
    steamTemplate->addComponent<engine::ParticleSystem>();
    global->_hotSmoke_Effect = engine::Handle<GameObject>(steamTemplate);
  }

  /// A real food of `kind` at `pos` (feet), with the food defaults, a tinted sprite and a
  /// 0.5 x 0.5 box; started.
  Food* food(const std::string& name, FoodEnum kind, Vec3 pos, GameObject* parent = nullptr) {
    GameObject* go = world().createObject(name, parent ? parent : &roomTf()->gameObject());
    go->setActive(false);
    go->transform().setPosition(pos);
    go->addComponent<engine::SpriteRenderer>()->color = engine::Color{1, 0.5f, 0.5f, 1};
    box(go, {0.5f, 0.5f, 20.f});
    go->addComponent<game::FoodTitle>()->foodType = kind;
    auto* f = go->addComponent<Food>();
    f->EditorDefaults();
    go->getComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f, 20.f});
    go->setActive(true);
    step();
    return f;
  }
  /// A character whose mouth eats (a Mouth on it), started.
  CharacterParts eater(const std::string& name, Vec3 pos) {
    CharacterParts p = makeCharacter(name, pos);
    p.mouth->addComponent<game::Mouth>();
    step();
    return p;
  }
  /// A dish template for each product of the recipe table.
  void dishTemplates() {
    for (const auto& r : game::MyGlobal::RecipeTable()) {
      GameObject* t = world().createObject(std::string(engine::enumName(r.product)) + "Template", templates);
      t->addComponent<engine::SpriteRenderer>();
      global->myFood[r.product] = engine::Handle<GameObject>(t);
    }
  }
  /// Active objects named like the kind.
  int dishes(FoodEnum kind) {
    int n = 0;
    world().forEachObject([&](GameObject& go) {
      if (go.name() == engine::enumName(kind) && go.activeInHierarchy()) ++n;
    });
    return n;
  }
  /// Finger `finger` takes the food, wobbles along to `to` and lets go there.
  void carry(int finger, Food* f, Vec3 to, int frames = 12) {
    const Vec3 from = f->transform().position();
    press(finger, from);
    for (int i = 1; i <= frames; ++i) {
      const float t = float(i) / float(frames);
      // A child's finger: a sideways shake of 0.15 units along the way.
      const float wobble = (i % 2 ? 0.15f : -0.15f) * (1.f - t);
      drag(finger, from + (to - from) * t + Vec3(wobble, wobble * 0.5f, 0));
    }
    lift(finger, to);
  }
  static Vec3 centre(GameObject* part) { return part->getComponent<engine::Collider>()->bounds().center; }
  game::GameObjectPool* pool() { return game::MonoSingleton<game::GameObjectPool>::Instances(); }

  GameObject* templates = nullptr;
  GameObject* puffTemplate = nullptr;
  GameObject* steamTemplate = nullptr;
};

TEST_F(FoodTest, EachFoodLearnsItsPartnersInRecipeOrder) {
  using F = FoodEnum;
  const auto table = game::MyGlobal::RecipeTable();
  const struct {
    F kind;
    FoodPartners partners;
  } cases[] = {
      {F::tomato,
       {{F::tomato, F::tomatoSauce},
        {F::egg, F::tomatoOmelette},
        {F::beef, F::tomatoBeef},
        {F::cheese, F::tomatoCheese},
        {F::bread, F::sandwich}}},
      {F::apple, {{F::apple, F::jam_apple}, {F::bread, F::applePie}}},
      {F::bread, {{F::tomato, F::sandwich}, {F::egg, F::eggsToast}, {F::apple, F::applePie}, {F::beef, F::hamburger}}},
      {F::egg, {{F::tomato, F::tomatoOmelette}, {F::vegetable, F::vegetableEgg}, {F::bread, F::eggsToast}}},
      {F::water, {}},
      {F::hamburger, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::enumName(c.kind));
    EXPECT_EQ(Food::PartnersOf(c.kind, table), c.partners);
  }
  // A started food has the same map.
  Food* t = food("Tomato", F::tomato, {5, kGroundY, 0});
  EXPECT_EQ(t->compoundTarget, cases[0].partners);
}

TEST_F(FoodTest, EveryDishCooksFromItsTwoFoodsInEitherOrder) {
  dishTemplates();
  const auto table = game::MyGlobal::RecipeTable();
  for (const auto& r : table) {
    for (int order = 0; order < 2; ++order) {
      const FoodEnum dropped = r.ingredients[order], lying = r.ingredients[1 - order];
      SCOPED_TRACE(std::string(engine::enumName(dropped)) + " on " + std::string(engine::enumName(lying)));
      Food* a = food("A", lying, {2, kGroundY, kGroundY});
      Food* b = food("B", dropped, {-3, kGroundY, kGroundY});
      const Vec3 bStart = b->transform().position();
      carry(1, b, a->transform().position() + Vec3(0.15f, 0.1f, 0));
      step(framesFor(0.2));
      EXPECT_EQ(dishes(r.product), 1) << engine::enumName(r.product);
      step(framesFor(2.0));
      EXPECT_EQ(b->transform().position(), bStart) << "the dropped food is back where it started";
      EXPECT_TRUE(b->this_Coll()->enabled());
      EXPECT_TRUE(a->this_Coll()->enabled());
      // Clear the kitchen for the next pair.
      world().forEachObject([&](GameObject& go) {
        if (go.name() == engine::enumName(r.product)) world().destroy(&go);
      });
      world().destroy(&a->gameObject());
      world().destroy(&b->gameObject());
      pool()->cache.clear();
      step();
    }
  }
}

TEST_F(FoodTest, ANonPairDropsAsAnyThingWould) {
  dishTemplates();
  using F = FoodEnum;
  const std::pair<F, F> nonPairs[] = {{F::apple, F::tomato},
                                      {F::carrot, F::carrot},
                                      {F::grape, F::bread},
                                      {F::water, F::egg},
                                      {F::tomatoSauce, F::tomato}};
  for (auto [dropped, lying] : nonPairs) {
    SCOPED_TRACE(std::string(engine::enumName(dropped)) + " on " + std::string(engine::enumName(lying)));
    Food* a = food("A", lying, {2, kGroundY, kGroundY});
    Food* b = food("B", dropped, {-3, kGroundY, kGroundY});
    carry(1, b, a->transform().position() + Vec3(0.1f, 0.6f, 0));
    EXPECT_TRUE(b->this_Coll()->enabled()) << "not swallowed by a dish";
    step(framesFor(1.5));
    int made = 0;
    for (const auto& r : game::MyGlobal::RecipeTable()) made += dishes(r.product);
    EXPECT_EQ(made, 0);
    EXPECT_NEAR(b->transform().position().y, kGroundY, 0.05f) << "it fell to the floor";
    EXPECT_TRUE(a->gameObject().activeSelf());
    world().destroy(&a->gameObject());
    world().destroy(&b->gameObject());
    step();
  }
}

TEST_F(FoodTest, EatingShowsTheChewThenSmileChainAndTheFoodComesBack) {
  CharacterParts p = eater("ren", {0, -1, -1});
  Food* apple = food("Apple", FoodEnum::apple, {-3, kGroundY, kGroundY});
  const Vec3 start = apple->transform().localPosition();
  carry(1, apple, centre(p.mouth));
  EXPECT_EQ(p.faceShown(), "chi");
  EXPECT_FALSE(apple->this_Coll()->enabled());
  ASSERT_EQ(pool()->cache["Smoke_Food"].size(), 1u);
  GameObject* puff = pool()->cache["Smoke_Food"][0].get();
  EXPECT_EQ(puff->transform().parent(), roomTf());
  EXPECT_LT((puff->transform().position() - centre(p.mouth)).length(), 1e-4f);

  step(framesFor(1.0) - 2);
  EXPECT_EQ(p.faceShown(), "chi");
  step(2);
  EXPECT_EQ(p.faceShown(), "xiao");
  step(framesFor(0.6) - 2);
  EXPECT_EQ(p.faceShown(), "xiao");
  step(2);
  EXPECT_EQ(p.faceShown(), "moren");
  EXPECT_FALSE(puff->activeSelf()) << "the puff gave itself back to the pool";
  EXPECT_TRUE(puff->getComponent<game::Effect>() != nullptr);

  step(framesFor(2.0));
  EXPECT_EQ(apple->transform().parent(), roomTf());
  EXPECT_EQ(apple->transform().localPosition(), start);
  EXPECT_FLOAT_EQ(apple->transform().localScale().x, 1.f);
  EXPECT_EQ(apple->getComponent<engine::SpriteRenderer>()->color, (engine::Color{1, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(apple->this_Coll()->enabled());

  // A second bite reuses the puff.
  carry(1, apple, centre(p.mouth));
  EXPECT_EQ(pool()->cache["Smoke_Food"].size(), 1u);
  EXPECT_TRUE(puff->activeSelf());
}

TEST_F(FoodTest, ANewFaceInTheMiddleCutsTheChainShort) {
  CharacterParts p = eater("ren", {0, -1, -1});
  Food* apple = food("Apple", FoodEnum::apple, {-3, kGroundY, kGroundY});
  carry(1, apple, centre(p.mouth));
  step(framesFor(0.5));
  p.character->ChangeFace(CharacterFace::shuijiao);
  step(framesFor(2.0));
  EXPECT_EQ(p.faceShown(), "shuijiao");
}

TEST_F(FoodTest, ARefusedFoodFallsThroughAndANearMissIsNotEaten) {
  CharacterParts p = eater("tu", {0, -1, -1});
  p.cantEat->CantEat = {FoodEnum::carrot};
  Food* carrot = food("Carrot", FoodEnum::carrot, {-3, kGroundY, kGroundY});
  carry(1, carrot, centre(p.mouth));
  EXPECT_TRUE(carrot->this_Coll()->enabled()) << "not eaten";
  EXPECT_EQ(p.faceShown(), "xiao") << "worn on the head instead: the doll smiles, it does not chew";
  EXPECT_EQ(carrot->transform().parent(), &p.head->transform());

  // A near miss: let go just below and beside the mouth, over the left paw: the paw takes
  // it, nobody chews, and it stays where the child put it.
  Food* apple = food("Apple", FoodEnum::apple, {-3, kGroundY, kGroundY});
  carry(2, apple, centre(p.mouth) + Vec3(-0.9f, -0.5f, 0));
  EXPECT_TRUE(apple->this_Coll()->enabled());
  EXPECT_NE(p.faceShown(), "chi");
  step(framesFor(1.5));
  EXPECT_EQ(apple->transform().parent(), &p.lArm->transform());
  EXPECT_TRUE(apple->gameObject().activeInHierarchy());
}

TEST_F(FoodTest, HandOrMouthIsDecidedByDistanceInThePicture) {
  CharacterParts p = eater("ren", {0, -1, -1});
  // Mouth far behind the hand in depth but level with it in the picture: depth must not count.
  p.mouth->transform().setLocalPosition({0, 0.9f, 6});
  struct Case {
    const char* what;
    Vec3 offsetFromMouth;  // where the food's centre is let go
    bool eaten;
  };
  // The right arm's centre is at (0.8, 0.3) local, the mouth's at (0, 0.9).
  const Vec3 mouthC = p.go->transform().position() + Vec3(0, 0.9f, 0);
  const Vec3 handC = p.go->transform().position() + Vec3(0.8f, 0.3f, 0);
  const Vec3 mid = (mouthC + handC) * 0.5f;
  const Case cases[] = {
      {"exactly between: eaten", mid - mouthC, true},
      {"a little toward the mouth", mid - mouthC + (mouthC - handC) * 0.1f, true},
      {"a little toward the hand", mid - mouthC + (handC - mouthC) * 0.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Food* f = food("Egg", FoodEnum::egg, {-3, kGroundY, kGroundY});
    f->gameObject().getComponent<engine::BoxCollider>()->setSize({1.2f, 1.2f, 40.f});
    Vec3 to = mouthC + c.offsetFromMouth;
    to.z = kGroundY;
    // The box is centred on the food's origin; the finger lets go where the food is.
    f->offset = {};
    carry(1, f, to);
    EXPECT_EQ(!f->this_Coll()->enabled(), c.eaten);
    EXPECT_EQ(f->transform().parent() == &p.rArm->transform(), !c.eaten);
    step(framesFor(3.0));
    if (f->transform().parent() == &p.rArm->transform()) p.rTitle->itemCount = 0;
    world().destroy(&f->gameObject());
    step();
  }
}

TEST_F(FoodTest, TwoFingersDropTwoFoodsOnOnePartnerAndOnlyOneDishIsMade) {
  dishTemplates();
  Food* egg = food("Egg", FoodEnum::egg, {0, kGroundY, kGroundY});
  Food* t1 = food("Tomato1", FoodEnum::tomato, {-3, kGroundY, kGroundY});
  Food* t2 = food("Tomato2", FoodEnum::tomato, {3, kGroundY, kGroundY});
  const Vec3 at = egg->transform().position();
  // Both fingers carry at once and lift in the same frame.
  press(1, t1->transform().position());
  press(2, t2->transform().position());
  const Vec3 from1 = t1->transform().position(), from2 = t2->transform().position();
  for (int i = 1; i <= 10; ++i) {
    input().move(1, screenOf(from1 + (at + Vec3(-0.1f, 0.1f, 0) - from1) * (i / 10.f)));
    input().move(2, screenOf(from2 + (at + Vec3(0.1f, 0.1f, 0) - from2) * (i / 10.f)));
    step();
  }
  input().release(1, screenOf(at + Vec3(-0.1f, 0.1f, 0)));
  input().release(2, screenOf(at + Vec3(0.1f, 0.1f, 0)));
  step();
  EXPECT_EQ(t1->this_Coll()->enabled() + t2->this_Coll()->enabled(), 1) << "one tomato cooks, the other does not";
  EXPECT_FALSE(egg->this_Coll()->enabled()) << "the egg is busy";
  // A third finger reaching for the shrinking egg gets nothing.
  press(3, at);
  EXPECT_FALSE(egg->IsHeld());
  EXPECT_FALSE(egg->touchOn);
  lift(3, at);
  step(framesFor(0.2));
  EXPECT_EQ(dishes(FoodEnum::tomatoOmelette), 1);
  step(framesFor(2.0));
  EXPECT_TRUE(egg->this_Coll()->enabled()) << "back at its start, touchable again";
}

TEST_F(FoodTest, SteamIsPutOnOnceAndGoesWithTheRebuild) {
  Food* f = food("Beef", FoodEnum::beef, {1, kGroundY, kGroundY});
  f->ShowHotSmoke();
  f->ShowHotSmoke();
  int steams = 0;
  for (int i = 0; i < f->transform().childCount(); ++i)
    steams += f->transform().child(i)->gameObject().name() == "Hotsmoke";
  EXPECT_EQ(steams, 1);
  ASSERT_NE(f->HotSmoke(), nullptr);
  EXPECT_FLOAT_EQ(f->HotSmoke()->transform().position().z, f->transform().position().z - 0.01f);
  int rebuilt = 0;
  f->onFoodRebuild.event.add(f, [&](engine::Collider* c) {
    EXPECT_EQ(c, f->this_Coll());
    ++rebuilt;
  });
  f->RebuildReset();
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(f->HotSmoke(), nullptr);
  // Steam again right away is a new one, not the old one on its way out.
  f->ShowHotSmoke();
  step();
  ASSERT_NE(f->HotSmoke(), nullptr);
}

TEST_F(FoodTest, AnEffectEndsBySwitchingOffWhenPooledAndIsDestroyedOnlyWhenItIsItsOwn) {
  puffTemplate->getComponent<game::Effect>()->isDestory = true;
  GameObject* pooled = pool()->CreateObject("Smoke_Food", puffTemplate, {0, 0, 0}, engine::Quat::identity(), roomTf());
  GameObject* own = world().instantiate(*puffTemplate, &roomTf()->gameObject());
  const engine::Handle<GameObject> ownH(own), pooledH(pooled);
  step(framesFor(0.5) + 1);
  ASSERT_TRUE(pooledH.get());
  EXPECT_FALSE(pooled->activeSelf());
  EXPECT_EQ(ownH.get(), nullptr) << "a copy of its own is destroyed";
  // Reused, it ends again after its time, not at once.
  GameObject* again = pool()->CreateObject("Smoke_Food", puffTemplate, {0, 0, 0}, engine::Quat::identity(), roomTf());
  EXPECT_EQ(again, pooled);
  step(framesFor(0.25));
  EXPECT_TRUE(pooled->activeSelf());
  step(framesFor(0.25) + 1);
  EXPECT_FALSE(pooled->activeSelf());
}

}  // namespace
}  // namespace handstest
