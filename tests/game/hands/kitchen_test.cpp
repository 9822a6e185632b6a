// The kitchen: cups, the coffee machine, the kettle, the stove with its pot, the pan, the
// floating stone, and the occupied effect.

#include "engine/motion/tween_animation.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/Mouth.hpp"
#include "game/fixtures/CoffeeMechine.hpp"
#include "game/fixtures/Cup.hpp"
#include "game/fixtures/Dining_FloatStone.hpp"
#include "game/fixtures/Dining_Guo.hpp"
#include "game/fixtures/Guo.hpp"
#include "game/fixtures/Kettle.hpp"
#include "game/fixtures/Stove.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/EffectVessel.hpp"
#include "game/interaction/TouchItem.hpp"
#include "hands_fixture.hpp"

namespace handstest {
namespace {

// Builds small pieces of kitchen equipment from plain objects, puts things into them and checks
// what changes over time. Most devices are a Vessel with a second component on the same object
// that reacts when something enters or leaves; the kettle instead pours through a collider that is
// on only while it is held. Things enter by a direct InVessel call or by a finger, and leave
// mostly by a press and a lift elsewhere. Named children such as "bar" or "Waterdrops" are
// attached before the first step, and the waits are chosen to fall just before or after an
// expected change.
class Kitchen : public HandsTest {
 protected:
  void SetUp() override {
    HandsTest::SetUp();
    GameObject* templates = world().createObject("Templates");
    // The templates hang under an inactive parent, so they are not live in the scene themselves
    // while the global handles still point at them.
    templates->setActive(false);
    steam = world().createObject("Hotsmoke", templates);
    steam->addComponent<engine::ParticleSystem>();
    global->_hotSmoke_Effect = engine::Handle<GameObject>(steam);
    GameObject* puff = world().createObject("Smoke_Food", templates);
    global->smoke_Food = engine::Handle<GameObject>(puff);
  }
  /// A cup at `pos` with the drink pictures named, water kind, empty or full.
  game::Cup* cup(Vec3 pos, bool empty, std::vector<const char*> drinks = {"water", "coffee"}) {
    GameObject* go = world().createObject("Cup", &roomTf()->gameObject());
    // Kept inactive until the pictures, the title and isEmpty are in place, so the cup wakes up
    // complete.
    go->setActive(false);
    go->transform().setPosition(pos);
    go->addComponent<engine::SpriteRenderer>();
    box(go, {0.5f, 0.5f, 20.f});
    go->addComponent<game::FoodTitle>()->foodType = FoodEnum::water;
    for (const char* d : drinks) world().createObject(d, go)->addComponent<engine::SpriteRenderer>();
    auto* c = go->addComponent<game::Cup>();
    c->EditorDefaults();
    // Set again after EditorDefaults so that the test's own box size holds.
    go->getComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f, 20.f});
    c->isEmpty = empty;
    go->setActive(true);
    // One frame passes here, so making a cup also moves on whatever is already running in the
    // test.
    step();
    return c;
  }
  // False both for a hidden picture and for a name the cup does not have, so a negative check
  // alone does not prove that the picture exists.
  static bool shows(game::Cup* c, const char* drink) {
    Transform* t = c->transform().find(drink);
    return t && t->gameObject().activeSelf();
  }
  // Counts direct children by exact name; steam that is fading out no longer counts, even though
  // its removal comes later.
  int steams(Transform& t) {
    int n = 0;
    for (int i = 0; i < t.childCount(); ++i) n += t.child(i)->gameObject().name() == "Hotsmoke";
    return n;
  }
  /// A tap on the stove's button.
  static void tapAt(GameObject* stove) { stove->getComponent<game::Stove>()->OnMouseClick.raise(); }
  GameObject* steam = nullptr;
};

// Follows one filling by frames. The lever is down at 30 degrees and the stream at full height
// before the drink appears at about 0.9 s; then the stream closes, and the lever goes back last.
TEST_F(Kitchen, TheCoffeeMachineFillsAnEmptyCupOnTime) {
  game::Vessel* v = makeShelf("Machine", {0, 0, 0}, {1.f, 0.4f}, _MyTitleEnum::juiceMachine);
  GameObject* m = &v->gameObject();
  GameObject* bar = world().createObject("bar", m);
  GameObject* stream = world().createObject("coffee", m);
  m->addComponent<game::CoffeeMechine>();
  step();
  EXPECT_FLOAT_EQ(stream->transform().localScale().y, 0.f);

  game::Cup* full = cup({3, kGroundY, 0}, false);
  v->InVessel(full->transform());
  step(framesFor(1.5));
  EXPECT_FLOAT_EQ(signedZ(bar->transform()), 0.f) << "a full cup is left alone";
  // Takes the cup out by hand in place of a finger: new parent, the count back to 0, then the
  // removal event. The count has to be right before the next cup is put in.
  full->transform().setParent(roomTf());
  v->itemCount = 0;
  v->onChildRemoved.raise(&full->transform());
  step(framesFor(0.5));

  game::Cup* c = cup({-3, kGroundY, 0}, true);
  EXPECT_FALSE(shows(c, "coffee"));
  v->InVessel(c->transform());
  // 0.9 s is 54 frames, so this stops at frame 52 with the cup still empty; the three frames that
  // follow reach 55 and must contain the filling.
  step(framesFor(0.9) - 2);
  EXPECT_FALSE(shows(c, "coffee"));
  EXPECT_NEAR(signedZ(bar->transform()), 30.f, 0.01f) << "the lever is down";
  EXPECT_NEAR(stream->transform().localScale().y, 1.f, 0.01f);
  step(3);
  EXPECT_TRUE(shows(c, "coffee"));
  EXPECT_FALSE(c->isEmpty);
  // The cup's food title is water, yet only the coffee picture may show after this machine has
  // filled it.
  EXPECT_FALSE(shows(c, "water")) << "coffee only";
  step(framesFor(0.2));
  EXPECT_FLOAT_EQ(stream->transform().localScale().y, 0.f);
  step(framesFor(0.3) + 1);
  EXPECT_NEAR(signedZ(bar->transform()), 0.f, 0.01f);
}

TEST_F(Kitchen, TakingTheCupAwayStopsTheFilling) {
  game::Vessel* v = makeShelf("Machine", {0, 0, 0}, {1.f, 0.4f}, _MyTitleEnum::juiceMachine);
  GameObject* bar = world().createObject("bar", &v->gameObject());
  world().createObject("coffee", &v->gameObject());
  v->gameObject().addComponent<game::CoffeeMechine>();
  step();
  game::Cup* c = cup({-3, kGroundY, 0}, true);
  v->InVessel(c->transform());
  // Frame 42 of the 54 that a filling needs, so the cup leaves with the pour under way.
  step(framesFor(0.7));
  // A finger takes it away mid-pour.
  press(1, c->transform().position());
  lift(1, {-4, kGroundY + 0.5f, 0});
  step(framesFor(0.3) + 1);
  EXPECT_NEAR(signedZ(bar->transform()), 0.f, 0.01f);
  // By now the moment at which the cup would have been filled is well past, so a filling that was
  // not cancelled would show.
  step(framesFor(1.0));
  EXPECT_TRUE(c->isEmpty);
  EXPECT_FALSE(shows(c, "coffee"));
}

TEST_F(Kitchen, TheKettleFillsACupThatStaysUnderItsStreamOnly) {
  GameObject* k = world().createObject("Kettle", &roomTf()->gameObject());
  k->setActive(false);
  k->transform().setPosition({0, 1, 0});
  box(k, {1, 1, 20});
  k->addComponent<game::TouchItem>();
  GameObject* drops = world().createObject("Waterdrops", k);
  GameObject* wc = world().createObject("WaterColl", k);
  // In the world the stream's box is centred at (0.8, -0.2) and reaches from y -0.7 to 0.3, so a
  // cup at (0.8, -0.5) stands in it.
  wc->transform().setLocalPosition({0.8f, -1.2f, 0});
  box(wc, {0.4f, 1.f, 20});
  auto* kettle = k->addComponent<game::Kettle>();
  k->setActive(true);
  step();
  EXPECT_FALSE(wc->getComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(drops->activeSelf());

  game::Cup* quick = cup({0.8f, -0.5f, 0}, true);
  game::Cup* slow = cup({5, kGroundY, 0}, true);
  // Finger 1 holds the kettle; the quick cup leaves before the second check.
  kettle->OnTouchDown();
  EXPECT_TRUE(drops->activeSelf());
  step(framesFor(0.3));
  quick->transform().setPosition({5, -3, 0});
  slow->transform().setPosition({0.8f, -0.5f, 0});
  // The slow cup came in at 0.3 s. At 0.8 s it is still empty and at 1.3 s it is full, so a single
  // sighting is not enough to fill it.
  step(framesFor(0.5));
  EXPECT_TRUE(quick->isEmpty);
  EXPECT_TRUE(slow->isEmpty) << "seen only once so far";
  step(framesFor(0.5));
  EXPECT_FALSE(slow->isEmpty);
  EXPECT_TRUE(shows(slow, "water"));
  EXPECT_FALSE(shows(slow, "coffee"));
  kettle->OnTouchUp();
  EXPECT_FALSE(drops->activeSelf());
  EXPECT_FALSE(wc->getComponent<engine::Collider>()->enabled());
}

TEST_F(Kitchen, AWobblingFingerKeepsPouringWhileAnotherBringsTheCup) {
  GameObject* k = world().createObject("Kettle", &roomTf()->gameObject());
  k->setActive(false);
  k->transform().setPosition({-1, 1, 0});
  box(k, {1, 1, 20});
  // Lets the kettle keep its touch when the finger moves further than a tap allows; the shaking
  // below depends on it.
  k->addComponent<game::TouchItem>()->holdsSwipes = true;
  world().createObject("Waterdrops", k);
  GameObject* wc = world().createObject("WaterColl", k);
  wc->transform().setLocalPosition({0.8f, -1.2f, 0});
  // As deep as the things it pours into: a cup carried at the drag depth still meets it.
  box(wc, {0.6f, 1.f, 20.f});
  k->addComponent<game::Kettle>();
  k->setActive(true);
  step();
  game::Cup* c = cup({3, kGroundY, 0}, true);
  const Vec3 kettleAt = k->transform().position();
  const Vec3 under = {-0.2f, -0.75f, 0};
  press(1, kettleAt);
  // Finger 2 brings the cup while finger 1 shakes by up to 0.4 units (well past a tap).
  press(2, c->transform().position() + Vec3(0, 0.2f, 0));
  // Read after the press, which has already run a frame, so the path starts from where the cup is
  // now.
  const Vec3 from = c->transform().position() + Vec3(0, 0.2f, 0);
  for (int i = 1; i <= 60; ++i) {
    // Runs through 0, 0.4 and -0.4 units, up to 25 pixels sideways, with half of that the opposite
    // way in y.
    const float w = (i % 3 - 1) * 0.4f;
    input().move(1, screenOf(kettleAt + Vec3(w, -w * 0.5f, 0)));
    // Both fingers are moved before the one step, so they change in the same frame. Finger 2
    // arrives at i = 20 and then holds the cup under the stream for 40 more frames.
    input().move(2, screenOf(from + (under - from) * std::min(1.f, i / 20.f)));
    step();
  }
  EXPECT_FALSE(c->isEmpty) << "the shaking finger still holds the kettle";
  EXPECT_TRUE(shows(c, "water"));
  lift(2, under);
  lift(1, kettleAt);
  EXPECT_FALSE(wc->getComponent<engine::Collider>()->enabled());
}

TEST_F(Kitchen, AFullCupIsDrunkAtTheFirstTouchOfAMouth) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  p.mouth->addComponent<game::Mouth>();
  step();
  game::Cup* c = cup({-3, kGroundY, kGroundY}, false);
  ASSERT_TRUE(shows(c, "water"));
  const Vec3 from = c->transform().position();
  const Vec3 mouth = p.mouth->getComponent<engine::Collider>()->bounds().center;
  press(1, from);
  dragAlong(1, from, mouth + Vec3(0.1f, 0, 0), 10);
  // Checked with the finger still down: touching the mouth is enough, no release is needed.
  EXPECT_TRUE(c->isEmpty);
  EXPECT_FALSE(shows(c, "water"));
  EXPECT_EQ(p.faceShown(), "chi");
  // Carried on across the mouth and let go beside it: nothing comes back into the cup.
  dragAlong(1, mouth, mouth + Vec3(2.f, 0, 0), 6);
  lift(1, mouth + Vec3(2.f, 0, 0));
  // Two seconds leave time for a late refill or a return to show up.
  step(framesFor(2.0));
  EXPECT_TRUE(c->isEmpty);
  EXPECT_FALSE(shows(c, "water"));
}

TEST_F(Kitchen, ACupThrownAwayComesBackWhereItStoodAndStaysEmpty) {
  game::Vessel* shelf = makeShelf("Shelf", {2, 0, 0}, {2.f, 0.4f});
  game::Cup* c = cup({6, kGroundY, 0}, false);
  shelf->InVessel(c->transform());
  step(framesFor(1.0));
  // Recorded again where the house put it (as the scene does before start).
  c->startParent = engine::Handle<GameObject>(&shelf->gameObject());
  c->startPos = c->transform().localPosition();
  const Vec3 start = c->transform().position();
  c->isEmpty = true;
  c->ChangeEmpty();
  press(1, start + Vec3(0, 0.2f, 0));
  dragAlong(1, start, {-4, kGroundY + 0.5f, 0}, 8);
  lift(1, {-4, kGroundY + 0.5f, 0});
  step(framesFor(1.0));
  // The return is started by hand once the cup has had a second to come down away from the shelf.
  c->RebuildAndInVessel();
  step(framesFor(2.5));
  EXPECT_EQ(c->transform().parent(), &shelf->transform());
  EXPECT_NEAR((c->transform().position() - start).length(), 0.f, 1e-3f);
  EXPECT_TRUE(c->isEmpty);
  EXPECT_FALSE(shows(c, "water")) << "not refilled by coming back";
  EXPECT_FALSE(shows(c, "coffee"));
}

// Steam needs three things at once: a pot on the stove, food in the pot's inner vessel and a
// burning fire. The test adds them one after another, then switches the fire quickly to check that
// the delayed removal of old steam does not touch the new.
TEST_F(Kitchen, TheStoveSteamsThePotWhileTheFireBurns) {
  game::Vessel* top = makeShelf("StoveTop", {0, 0, 0}, {1.6f, 0.4f}, _MyTitleEnum::stove);
  GameObject* st = &top->gameObject();
  // The pot point must be the first child: put it in front of the shelf's points.
  GameObject* point = world().createObject("PotPoint", st);
  point->transform().setLocalPosition({0, 0.3f, 0});
  point->transform().setSiblingIndex(0);
  GameObject* fire = world().createObject("BlueFire", st);
  auto* stove = st->addComponent<game::Stove>();
  step();
  // Nothing here sets isFireOpen, so this also shows that a stove starts with its fire on.
  ASSERT_TRUE(fire->activeSelf());

  // The pot with its own vessel inside and one food in it.
  GameObject* pot = world().createObject("Pot", &roomTf()->gameObject());
  pot->setActive(false);
  pot->transform().setPosition({4, kGroundY, 0});
  box(pot, {1, 0.6f, 20});
  auto* pg = pot->addComponent<game::Goods>();
  (void)pg;
  // The pot is placed by this point and not by its origin: with PotPoint at (0, 0.3) and this one
  // 0.3 below the origin, the pot comes to rest at (0, 0.6).
  world().createObject("Point", pot)->transform().setLocalPosition({0, -0.3f, 0});
  GameObject* inner = world().createObject("Inner", pot);
  inner->addComponent<engine::BoxCollider2D>()->setSize({0.8f, 0.3f});
  auto* iv = inner->addComponent<game::Vessel>();
  iv->Mytitle = _MyTitleEnum::dish;
  pot->addComponent<game::Dining_Guo>();
  pot->setActive(true);
  step();
  GameObject* egg = makeFood("Egg", FoodEnum::egg, {6, kGroundY, 0});
  iv->InVessel(egg->transform());
  EXPECT_EQ(steams(egg->transform()), 0) << "not on a stove yet";

  top->InVessel(pot->transform());
  step(framesFor(0.2) + 1);
  const Vec3 potPointWorld = pot->transform().find("Point")->position();
  EXPECT_NEAR(potPointWorld.x, point->transform().position().x, 1e-3f);
  EXPECT_NEAR(potPointWorld.y, point->transform().position().y, 1e-3f);
  EXPECT_EQ(steams(egg->transform()), 1);

  // Off and on again quickly: the old steam goes after 2 s, the new one stays.
  tapAt(st);
  EXPECT_FALSE(stove->isFireOpen);
  EXPECT_FALSE(fire->activeSelf());
  EXPECT_EQ(steams(egg->transform()), 0) << "the old steam is on its way out";
  step(framesFor(0.5));
  tapAt(st);
  EXPECT_TRUE(stove->isFireOpen);
  EXPECT_EQ(steams(egg->transform()), 1);
  // The old steam's removal is due 2 s after the first tap, 1.5 s into this wait, so it happens
  // while the new steam is present.
  step(framesFor(2.5));
  EXPECT_EQ(steams(egg->transform()), 1) << "removing the old steam left the new one";
  // The count by name had dropped to 0 before the old steam was removed, so it cannot tell whether
  // that object is gone. The egg has no children of its own, so counting them all can.
  int all = 0;
  for (int i = 0; i < egg->transform().childCount(); ++i) ++all;
  EXPECT_EQ(all, 1) << "and the old one is gone";
}

TEST_F(Kitchen, AStoveTakesAThingThatIsNoPotAndAPotOnACold) {
  game::Vessel* top = makeShelf("StoveTop", {0, 0, 0}, {1.6f, 0.4f}, _MyTitleEnum::stove);
  GameObject* st = &top->gameObject();
  // This stove has no BlueFire child, and its first child is the shelf's own P0, not a pot point;
  // taking a toy and switching the fire must work all the same.
  auto* stove = st->addComponent<game::Stove>();
  // Set before the first step, so the stove starts cold and the later tap turns the fire on.
  stove->isFireOpen = false;
  step();
  game::Toys* toy = makeToy("Ball", {3, kGroundY, 0});
  step();
  top->InVessel(toy->transform());
  step(framesFor(0.5));
  EXPECT_EQ(toy->transform().parent(), &st->transform()) << "it stands on the stove";
  tapAt(st);  // the fire on: a toy has nothing to steam
  EXPECT_TRUE(stove->isFireOpen);
  EXPECT_EQ(steams(toy->transform()), 0);
}

TEST_F(Kitchen, ThePanSmokesWhileAnythingLiesInIt) {
  game::Vessel* v = makeShelf("Pan", {0, 0, 0}, {1.4f, 0.3f}, _MyTitleEnum::dish);
  // Room for two is needed to tell "one thing left" from "the pan is empty".
  v->maxCount = 2;
  GameObject* smoke = world().createObject("Smoke", &v->gameObject());
  smoke->setActive(false);
  v->gameObject().addComponent<game::Guo>();
  step();
  game::Toys* a = makeToy("A", {3, kGroundY, 0});
  game::Toys* b = makeToy("B", {4, kGroundY, 0});
  step();
  v->InVessel(a->transform());
  EXPECT_TRUE(smoke->activeSelf());
  v->InVessel(b->transform());
  // The toys come to rest first, so the positions read for the presses are where they really lie.
  step(framesFor(1.0));
  press(1, a->transform().position());
  lift(1, {5, kGroundY + 1, 0});
  EXPECT_TRUE(smoke->activeSelf()) << "the beef is still frying";
  press(1, b->transform().position());
  lift(1, {6, kGroundY + 1, 0});
  EXPECT_FALSE(smoke->activeSelf());
}

TEST_F(Kitchen, TheFloatingStoneRisesThenBobs) {
  game::Vessel* v = makeShelf("Stone", {0, -1, 0}, {1.4f, 0.3f}, _MyTitleEnum::chair);
  GameObject* look = world().createObject("FloatStone", &v->gameObject());
  look->setActive(false);
  v->gameObject().addComponent<game::Dining_FloatStone>();
  step();
  game::Toys* toy = makeToy("Ball", {0, 2, 0});
  step();
  // Let go above the stone: it falls in, and the stone waits for the landing.
  press(1, toy->transform().position());
  // Pressed and released at the same point, so the toy simply drops from y 2 onto the stone.
  lift(1, toy->transform().position());
  step(framesFor(0.1));
  EXPECT_NEAR(v->transform().localPosition().y, -1.f, 1e-4f) << "waits for the landing";
  step(framesFor(3.5));
  EXPECT_TRUE(look->activeSelf());
  // Both start far outside the possible range, so the first frame replaces them.
  float lo = 100, hi = -100;
  // Two seconds have to hold both ends of the bob: the low end is near -1 + 1.325 = 0.325 and the
  // high end 0.6 above it, near 0.925. Sampling once a frame can miss the exact ends, hence the
  // tolerance.
  for (int i = 0; i < framesFor(2.0); ++i) {
    step();
    lo = std::min(lo, v->transform().localPosition().y);
    hi = std::max(hi, v->transform().localPosition().y);
  }
  EXPECT_NEAR(lo, -1.f + 1.325f, 0.05f);
  EXPECT_NEAR(hi - lo, 0.6f, 0.05f);
  // Taken off: it sinks back and the floating look goes.
  press(1, toy->transform().position());
  lift(1, {5, kGroundY + 1, 0});
  step(framesFor(2.5));
  EXPECT_NEAR(v->transform().localPosition().y, -1.f, 1e-3f);
  EXPECT_FALSE(look->activeSelf());
}

TEST_F(Kitchen, AnOccupiedEffectStaysOnUntilTheLastThingLeaves) {
  game::Vessel* v = makeShelf("Bowl", {0, 0, 0}, {2.f, 0.3f}, _MyTitleEnum::rock);
  v->maxCount = 2;
  GameObject* e = world().createObject("Bubbles", &v->gameObject());
  e->setActive(false);
  auto* ev = v->gameObject().addComponent<game::EffectVessel>();
  // The effect is handed over through a handle, unlike the pan, which is given nothing but a child
  // called "Smoke"; it is set before the first step.
  ev->effect_Obj = engine::Handle<GameObject>(e);
  step();
  game::Toys* a = makeToy("A", {3, kGroundY, 0});
  game::Toys* b = makeToy("B", {4, kGroundY, 0});
  step();
  v->InVessel(a->transform());
  v->InVessel(b->transform());
  step(framesFor(1.0));
  EXPECT_TRUE(e->activeSelf());
  press(1, a->transform().position());
  lift(1, {6, kGroundY + 1, 0});
  // One of two things has left, so the effect must not follow single removals; it goes off only
  // when the second one is lifted away.
  EXPECT_TRUE(e->activeSelf());
  press(1, b->transform().position());
  lift(1, {7, kGroundY + 1, 0});
  EXPECT_FALSE(e->activeSelf());
}

}  // namespace
}  // namespace handstest
