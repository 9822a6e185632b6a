// Mouths: which mouth may eat a food under it, and what eating does.

#include "hands_fixture.hpp"

namespace handstest {
namespace {

// Puts food colliders straight to the two mouth queries, with no finger involved. _HitMouth_OnDrag
// tells whether a mouth would take the food and writes that mouth through its reference, while
// _HitMouth goes on to eat. Foods are laid relative to a character's mouth, so the character has
// to be made first.
class MouthTest : public HandsTest {
 protected:
  static Vec3 at(GameObject* part) { return part->transform().position() + Vec3(0, 0, -10); }
};

TEST_F(MouthTest, AMouthThatRefusesTheKindIsPassedOverForTheNextOne) {
  CharacterParts a = makeCharacter("a", {0, -1, -1});
  // The food lies at a's mouth with b's 0.2 to the side, still within reach, so refusal and not
  // distance decides between them.
  CharacterParts b = makeCharacter("b", {0.2f, -1, -1});  // mouths overlap
  GameObject* carrot = makeFood("carrot", FoodEnum::carrot, at(a.mouth));
  engine::Collider& coll = *carrot->getComponent<engine::Collider>();

  Transform* mouth = nullptr;
  EXPECT_TRUE(hit()->_HitMouth_OnDrag(coll, mouth));
  EXPECT_EQ(mouth, &a.mouth->transform()) << "registry order: the first mouth";

  a.cantEat->CantEat = {FoodEnum::apple, FoodEnum::carrot};
  EXPECT_TRUE(hit()->_HitMouth_OnDrag(coll, mouth));
  EXPECT_EQ(mouth, &b.mouth->transform());

  b.cantEat->CantEat = {FoodEnum::carrot};
  EXPECT_FALSE(hit()->_HitMouth_OnDrag(coll, mouth));
  // The variable still held b's mouth from the earlier call, so null shows that a failed query
  // clears it.
  EXPECT_EQ(mouth, nullptr);
  // Refused everywhere: nothing is eaten and the food is left alone.
  EXPECT_FALSE(hit()->_HitMouth(coll, {}, {}, true));
  EXPECT_TRUE(coll.enabled());

  // Another kind is still welcome.
  GameObject* apple = makeFood("apple", FoodEnum::apple, at(a.mouth));
  EXPECT_TRUE(hit()->_HitMouth_OnDrag(*apple->getComponent<engine::Collider>(), mouth));
  EXPECT_EQ(mouth, &b.mouth->transform());
}

TEST_F(MouthTest, HiddenSwitchedOffOrFarMouthsDoNotCount) {
  CharacterParts a = makeCharacter("a", {0, -1, -1});
  GameObject* food = makeFood("egg", FoodEnum::egg, at(a.mouth));
  engine::Collider& coll = *food->getComponent<engine::Collider>();
  Transform* mouth = nullptr;
  a.coll(a.mouth)->setEnabled(false);
  EXPECT_FALSE(hit()->_HitMouth_OnDrag(coll, mouth));
  // The collider is switched back on before the mouth is hidden, so the next refusal has one
  // cause.
  a.coll(a.mouth)->setEnabled(true);
  a.mouth->setActive(false);
  EXPECT_FALSE(hit()->_HitMouth_OnDrag(coll, mouth));
  a.mouth->setActive(true);
  food->transform().setPosition({5, 3, -10});
  EXPECT_FALSE(hit()->_HitMouth_OnDrag(coll, mouth));
  EXPECT_EQ(mouth, nullptr);
}

TEST_F(MouthTest, NoMouthEverRegisteredMeansNoMouth) {
  GameObject* food = makeFood("egg", FoodEnum::egg, {0, 0, -10});
  // Starts out pointing at something, so the null below must come from the query.
  Transform* mouth = &food->transform();
  EXPECT_FALSE(hit()->_HitMouth_OnDrag(*food->getComponent<engine::Collider>(), mouth));
  EXPECT_EQ(mouth, nullptr);
  EXPECT_FALSE(hit()->_HitMouth(*food->getComponent<engine::Collider>(), {}, {}, true));
}

TEST_F(MouthTest, EatingMovesTheFoodIntoTheMouthAndShrinksItThenCallsBack) {
  CharacterParts a = makeCharacter("a", {0, -1, -1});
  // Laid exactly on the mouth, the food would pass the x and y checks below without moving.
  GameObject* food = makeFood("egg", FoodEnum::egg, at(a.mouth) + Vec3(0.1f, 0.05f, 0));
  engine::Collider& coll = *food->getComponent<engine::Collider>();
  std::vector<std::string> order;
  a.mouthTitle->onEatFood.add([&] { order.push_back("onEatFood"); });
  bool done = false;
  ASSERT_TRUE(hit()->_HitMouth(coll, [&] { order.push_back("eatFood"); }, [&] { done = true; }, false));
  EXPECT_FALSE(coll.enabled());
  // Both entries are there before a single frame has run, listeners first; done waits for the move
  // to end.
  EXPECT_EQ(order, (std::vector<std::string>{"onEatFood", "eatFood"}));
  EXPECT_TRUE(food->getComponent<game::Goods>()->move_Tween.isActive());

  // One frame short of 0.2 s done is still false, and the next frame sets it.
  step(framesFor(0.2) - 1);
  EXPECT_FALSE(done);
  step(1);
  EXPECT_TRUE(done);
  Vec3 d = food->transform().position() - a.mouth->transform().position();
  EXPECT_NEAR(d.x, 0, 1e-4);
  EXPECT_NEAR(d.y, 0, 1e-4);
  EXPECT_NEAR(food->transform().localScale().x, 0, 1e-5);
}

}  // namespace
}  // namespace handstest
