// The title registries: what characters and food titles list, and that nothing is listed
// twice or stays listed after it went away.

#include "hands_fixture.hpp"

namespace handstest {
namespace {

using game::DontDestory;

class Registration : public HandsTest {};

TEST_F(Registration, AnActiveCharacterListsEachTitleColliderOnceUnderItsTitle) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  EXPECT_EQ(registered(_MyTitleEnum::characters_hand, p.coll(p.lArm)), 1u);
  EXPECT_EQ(registered(_MyTitleEnum::characters_hand, p.coll(p.rArm)), 1u);
  EXPECT_EQ(registered(_MyTitleEnum::characters_Tou, p.coll(p.head)), 1u);
  EXPECT_EQ(registered(_MyTitleEnum::character_Mouth, p.coll(p.mouth)), 1u);
  // The character's own collider carries no title: it is not listed anywhere.
  for (auto& [t, list] : DontDestory::AllTitleColl)
    for (auto& h : list) EXPECT_NE(h.get(), p.coll(p.go)) << engine::enumName(t);
  EXPECT_EQ(DontDestory::AllTitleColl[_MyTitleEnum::characters_hand].size(), 2u);
}

TEST_F(Registration, HidingAndShowingAgainNeverListsTwice) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  for (int i = 0; i < 3; ++i) {
    p.go->setActive(false);
    EXPECT_EQ(registered(_MyTitleEnum::characters_hand, p.coll(p.lArm)), 0u);
    EXPECT_EQ(registered(_MyTitleEnum::character_Mouth, p.coll(p.mouth)), 0u);
    // Keys stay once made.
    EXPECT_EQ(DontDestory::AllTitleColl.count(_MyTitleEnum::characters_Tou), 1u);
    p.go->setActive(true);
    EXPECT_EQ(registered(_MyTitleEnum::characters_hand, p.coll(p.lArm)), 1u);
  }
  // Hiding the room hides the character with it.
  room(game::SceneNameType::Princess_Room)->setActive(false);
  EXPECT_EQ(registered(_MyTitleEnum::characters_Tou, p.coll(p.head)), 0u);
  room(game::SceneNameType::Princess_Room)->setActive(true);
  EXPECT_EQ(registered(_MyTitleEnum::characters_Tou, p.coll(p.head)), 1u);
}

TEST_F(Registration, EveryColliderOfATitleObjectIsListed) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  p.go->setActive(false);
  engine::BoxCollider* second = box(p.head, {0.2f, 0.2f, 1.f});
  p.go->setActive(true);
  EXPECT_EQ(registered(_MyTitleEnum::characters_Tou, p.coll(p.head)), 1u);
  EXPECT_EQ(registered(_MyTitleEnum::characters_Tou, second), 1u);
}

TEST_F(Registration, FoodTitlesListThemselvesAndCharactersListTheOnesTheyCarry) {
  GameObject* apple = makeFood("apple", FoodEnum::apple, {3, 0, 0});
  engine::Collider* appleColl = apple->getComponent<engine::Collider>();
  EXPECT_EQ(registeredFood(FoodEnum::apple, appleColl), 1u);
  apple->setActive(false);
  EXPECT_EQ(registeredFood(FoodEnum::apple, appleColl), 0u);
  apple->setActive(true);

  // An apple held by a character is listed by both, and still only once.
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  apple->transform().setParent(&p.lArm->transform());
  p.go->setActive(false);
  EXPECT_EQ(registeredFood(FoodEnum::apple, appleColl), 0u);
  p.go->setActive(true);
  EXPECT_EQ(registeredFood(FoodEnum::apple, appleColl), 1u);

  // A food title inside the character that is not active itself is listed by the character.
  GameObject* bread = world().createObject("bread", p.go);
  bread->setActive(false);
  box(bread, {0.3f, 0.3f, 1.f});
  bread->addComponent<game::FoodTitle>()->foodType = FoodEnum::bread;
  p.go->setActive(false);
  p.go->setActive(true);
  EXPECT_EQ(registeredFood(FoodEnum::bread, bread->getComponent<engine::Collider>()), 1u);
  p.go->setActive(false);
  EXPECT_EQ(registeredFood(FoodEnum::bread, bread->getComponent<engine::Collider>()), 0u);
}

TEST_F(Registration, DestroyedCollidersLeaveTheLists) {
  CharacterParts a = makeCharacter("a", {0, -1, -1});
  CharacterParts b = makeCharacter("b", {3, -1, -1});
  world().destroy(a.go);
  step();
  // Readers skip what is gone; the next change of the list drops it.
  Transform* target = nullptr;
  game::Toys* toy = makeToy("ball", b.lArm->transform().position() + Vec3(0, 0, -10));
  hit()->_HitHand_OnDrag(*toy->this_Coll(), target);
  EXPECT_EQ(target, &b.lArm->transform());
  b.go->setActive(false);
  b.go->setActive(true);
  for (auto& [t, list] : DontDestory::AllTitleColl)
    for (auto& h : list) EXPECT_TRUE(h.get() != nullptr) << engine::enumName(t);
  EXPECT_EQ(DontDestory::AllTitleColl[_MyTitleEnum::characters_hand].size(), 2u);
}

}  // namespace
}  // namespace handstest
