// Release over a head: the head wears the thing, lined up by its "Point" (or over the eyes
// for glasses), and pushes an older thing off toward the middle of the house.

#include "hands_fixture.hpp"

namespace handstest {
namespace {

// Drives HitSth::_HitTou directly, with no finger involved: a test builds a character and a thing,
// wear() places the thing over the head and makes the call, and the test then steps frames until
// the move onto the head has ended. Parent, count and drawing order are checked right after the
// call, while resting places are read only after the wait. Heads are found through a shared
// registry that favours the earliest entry, so a test that loops over characters must switch the
// previous one off.
class Head : public HandsTest {
 protected:
  /// Releases `thing` over `parts`' head; returns what _HitTou said.
  bool wear(game::Goods* thing, const CharacterParts& parts) {
    // The offset of 0.1 keeps the thing from starting exactly at its goal, and the -10 in z stays
    // within reach because the test things are 20 deep.
    thing->transform().setPosition(parts.head->transform().position() + Vec3(0.1f, 0.1f, -10));
    return hit()->_HitTou(*thing->this_Coll(), thing->moveY_Tween, thing->moveX_Tween);
  }
  static Vec3 settled(const game::Goods* thing) { return thing->transform().localPosition(); }
};

TEST_F(Head, TheHeadWearsTheThingAtItsOriginInFront) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  step();
  game::Toys* hat = makeToy("hat", {5, 0, 0});
  hat->ThisSortingOrder(4);
  ASSERT_TRUE(wear(hat, p));
  EXPECT_EQ(hat->transform().parent(), &p.head->transform());
  // Wearing adds 30 to the drawing order, so 4 becomes 34.
  EXPECT_EQ(hat->ThisSortingOrder(), 34);
  EXPECT_EQ(p.headTitle->itemCount, 1);
  EXPECT_TRUE(hat->localMove_Tween.isActive());
  EXPECT_EQ(p.faceShown(), "xiao");
  // The move takes 0.2 s, which is 12 frames, and one more frame makes sure it has ended.
  step(framesFor(0.2) + 1);
  EXPECT_NEAR(settled(hat).x, 0, 1e-5);
  EXPECT_NEAR(settled(hat).y, 0, 1e-5);
  EXPECT_NEAR(settled(hat).z, -0.01f, 1e-6);
  step(framesFor(1.0));
  EXPECT_EQ(p.faceShown(), "moren");
}

// The thing is shifted by the opposite of its Point, so (0.1, -0.3) rests at (-0.1, 0.3). For toy
// glasses the eyes are added: (0, 0.1) minus (0.1, -0.3) gives (-0.1, 0.4). The last case shows
// that a Glasses title has no effect on a thing that is not a toy.
TEST_F(Head, WhereTheThingSitsComesFromItsPointAndForGlassesFromTheEyes) {
  struct Case {
    const char* what;
    bool toy;
    bool glasses;
    bool point;
    Vec3 expected;
  };
  // Point at (0.1, -0.3); GlassesPos at (0, 0.1) in the head.
  const Case cases[] = {
      {"plain", true, false, false, {0, 0, -0.01f}},
      {"with point", true, false, true, {-0.1f, 0.3f, -0.01f}},
      {"glasses", true, true, true, {-0.1f, 0.4f, -0.01f}},
      {"glasses without point", true, true, false, {0, 0.1f, -0.01f}},
      {"a wearable that is not a toy", false, true, true, {-0.1f, 0.3f, -0.01f}},
  };
  for (const Case& c : cases) {
    CharacterParts p = makeCharacter(c.what, {0, -1, -1});
    game::Goods* thing = nullptr;
    if (c.toy) {
      thing = makeToy("thing", {5, 0, 0});
    } else {
      GameObject* go = makeFood("thing", FoodEnum::other, {5, 0, 0});
      thing = go->getComponent<game::Goods>();
    }
    if (c.glasses) thing->hitTitles.push_back(_MyTitleEnum::Glasses);
    if (c.point) world().createObject("Point", &thing->gameObject())->transform().setLocalPosition({0.1f, -0.3f, 0});
    ASSERT_TRUE(wear(thing, p)) << c.what;
    step(framesFor(0.2) + 1);
    EXPECT_NEAR(settled(thing).x, c.expected.x, 1e-5) << c.what;
    EXPECT_NEAR(settled(thing).y, c.expected.y, 1e-5) << c.what;
    EXPECT_NEAR(settled(thing).z, c.expected.z, 1e-6) << c.what;
    // Left on, this head would stay first at the same spot and take the next case's thing.
    p.go->setActive(false);  // out of the registry for the next case
  }
}

TEST_F(Head, TheCallersMovesAreForgottenButNotStopped) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  game::Toys* hat = makeToy("hat", {5, 0, 0});
  // Moves that a fall started earlier; the head only empties the handles passed in.
  engine::TweenHandle y = engine::tween::moveY(hat->transform(), 5.f, 10.f);
  engine::TweenHandle x = engine::tween::moveX(hat->transform(), 5.f, 10.f);
  // Copies go into the call, because it empties the handles it is given even when it returns
  // false; y and x remain to show that the tweens still run.
  engine::TweenHandle a = y, b = x;
  EXPECT_FALSE(hit()->_HitTou(*hat->this_Coll(), a, b)) << "far from every head";
  EXPECT_FALSE(a.isActive());
  EXPECT_FALSE(b.isActive());
  EXPECT_TRUE(y.isActive());
  EXPECT_TRUE(x.isActive());
  (void)p;
}

TEST_F(Head, ThingsThatMayNotBeWornAndHeadsThatAreOffAreRefused) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  game::Toys* hat = makeToy("hat", {5, 0, 0});
  hat->canHitCharacter = false;
  EXPECT_FALSE(wear(hat, p));
  hat->canHitCharacter = true;
  p.coll(p.head)->setEnabled(false);
  EXPECT_FALSE(wear(hat, p));
  EXPECT_EQ(hat->transform().parent(), roomTf());
  EXPECT_EQ(p.headTitle->itemCount, 0);
  p.coll(p.head)->setEnabled(true);
  // The same hat is accepted once both switches are back on, so the refusals left nothing behind
  // that blocks it.
  EXPECT_TRUE(wear(hat, p));
}

TEST_F(Head, OfTwoHeadsTheFirstRegisteredWears) {
  CharacterParts a = makeCharacter("a", {0, -1, -1});
  CharacterParts b = makeCharacter("b", {0.5f, -1, -1});
  game::Toys* hat = makeToy("hat", {5, 0, 0});
  // The hat's centre is at x 0.6, outside head a, which ends at 0.5, yet its left edge at 0.35
  // still overlaps a. Registration order therefore decides, not nearness.
  ASSERT_TRUE(wear(hat, b));  // over both heads
  EXPECT_EQ(hat->transform().parent(), &a.head->transform());
}

TEST_F(Head, AThingPushedOffAHeadLands1Point5TowardTheMiddle) {
  struct Case {
    float characterX;
    float dx;
  };
  for (Case c : {Case{3.f, -1.5f}, Case{-3.f, 1.5f}}) {
    CharacterParts p = makeCharacter("ren", {c.characterX, -1, -1});
    game::Toys* first = makeToy("first", {5, 0, 0});
    game::Toys* second = makeToy("second", {6, 0, 0});
    ASSERT_TRUE(wear(first, p));
    step(framesFor(0.2) + 1);
    // Read before the second thing arrives, since the push starts from here: a head at x 3 drops
    // its old thing at 1.5, one at -3 at -1.5.
    const float firstX = first->transform().position().x;
    ASSERT_TRUE(wear(second, p));
    EXPECT_EQ(first->transform().parent(), roomTf());
    EXPECT_EQ(second->transform().parent(), &p.head->transform());
    step(framesFor(1.5));
    EXPECT_NEAR(first->transform().position().x, firstX + c.dx, 1e-4) << "character at " << c.characterX;
    EXPECT_NEAR(first->transform().position().y, kGroundY, 1e-4);
    p.go->setActive(false);
  }
}

}  // namespace
}  // namespace handstest
