// The table's depth lay-out, the custom title matcher, the picture limits and the drawing
// order of a thing.

#include "engine/physics/box_collider_2d.hpp"
#include "game/drop/drop_fixture.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/interaction/CustomTitle.hpp"
#include "game/interaction/CustomTitleTarget.hpp"
#include "game/interaction/LimitedPos.hpp"
#include "game/interaction/Table.hpp"
#include "game/paint/NumPaintGlobal.hpp"

namespace droptest {
namespace {

using SmallBehaviours = DropTest;

// Each child takes the table's depth less 0.01 for every child before it: 3, 2.99 and 2.98 here.
// Only the depth changes; x and y stay as they were placed.
TEST_F(SmallBehaviours, ATableLaysItsChildrenOutInFrontOfEachOtherWhenAsked) {
  GameObject* table = world().createObject("Table", &roomTf()->gameObject());
  table->transform().setPosition({1, 2, 3});
  table->addComponent<game::Table>();
  std::vector<GameObject*> things;
  for (int i = 0; i < 3; ++i) {
    things.push_back(world().createObject("T" + std::to_string(i), table));
    things.back()->transform().setPosition({float(i), 5.f - float(i), 9});
  }
  step();
  EXPECT_FLOAT_EQ(things[1]->transform().position().z, 9.f) << "nothing moves until asked";
  // The table is reached through the hub's event and not by a direct call.
  hub()->_TableAddSth();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(things[size_t(i)]->transform().position(), (Vec3{float(i), 5.f - float(i), 3.f - 0.01f * float(i)}))
        << i;
  }
  // The count is compared with its earlier value, not with zero, as other listeners may be on the
  // same event. The step after the destroy gives the table time to leave it.
  const size_t listening = hub()->TableAddSth.count();
  world().destroy(table);
  step();
  EXPECT_EQ(hub()->TableAddSth.count(), listening - 1) << "a table that is gone is not called";
}

// The target reports true when a thing with its title comes in and false when such a thing leaves.
// Things with another title, or with none, pass in both directions without a call.
TEST_F(SmallBehaviours, ACustomTitleTargetReportsMatchingThingsComingAndGoing) {
  game::Vessel* holder = vessel("Holder", _MyTitleEnum::shelf, {0, 0, 0}, {2, 1}, {{0, 0, 0}});
  holder->XPointCount = holder->YPointCount = 1;
  // With room for one thing and this setting, every newcomer pushes out the thing before it, so a
  // single InVessel call tests a leaving and a coming at once.
  holder->maxCount = 1;
  holder->howDoWenSetFull = SetFull::noMove;
  auto* target = holder->gameObject().addComponent<game::CustomTitleTarget>();
  target->thisTitle = "cup";
  std::vector<bool> calls;
  target->isTitleIn = [&](bool in) { calls.push_back(in); };
  step();

  auto tagged = [&](const std::string& name, const char* tag) {
    TestGoods* g = thing(name, {0, 1, 0});
    // Without a tag the component itself is absent, so the target has to cope with a thing that
    // has no title to compare as well as with one that differs.
    if (tag) g->gameObject().addComponent<game::CustomTitle>()->thisTitle = tag;
    return g;
  };
  TestGoods* cup = tagged("Cup", "cup");
  TestGoods* plain = tagged("Plain", nullptr);
  TestGoods* spoon = tagged("Spoon", "spoon");
  holder->InVessel(cup->transform());
  EXPECT_EQ(calls, std::vector<bool>{true});
  holder->InVessel(plain->transform());  // pushes the cup out
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  holder->InVessel(spoon->transform());  // pushes the untagged thing out; a spoon comes in
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));

  // The callback may be empty. A matching cup still goes in, and the recorded calls stay at two.
  target->isTitleIn = nullptr;
  holder->InVessel(tagged("Cup2", "cup")->transform());  // nobody to tell: nothing happens
  EXPECT_EQ(calls.size(), 2u);
}

class PictureLimits : public DropTest {
 protected:
  void SetUp() override {
    DropTest::SetUp();
    // A frame from (-5, -5) to (5, 5) and a 6 x 6 picture in it.
    GameObject* painting = world().createObject("Painting");
    // The corners are in place, under these exact names, before the component that looks for them
    // is added.
    GameObject* ld = world().createObject("LeftDown", painting);
    ld->transform().setPosition({-5, -5, 0});
    GameObject* ru = world().createObject("RightUp", painting);
    ru->transform().setPosition({5, 5, 0});
    painting->addComponent<game::NumPaintGlobal>();
    picture = world().createObject("Picture", painting);
    picture->addComponent<engine::BoxCollider2D>()->setSize({6, 6});
    limits = picture->addComponent<game::LimitedPos>();
    // One step lets the new components start before a test uses them.
    step();
  }
  Vec3 pos() const { return picture->transform().position(); }
  GameObject* picture = nullptr;
  game::LimitedPos* limits = nullptr;
};

// The fixture never assigns the two corner fields, so a value in them shows that the component
// found the children itself. The first check must stop the test, since the next line reads through
// the pointer.
TEST_F(PictureLimits, TheFrameCornersAreFoundByName) {
  auto* paint = game::MonoSingleton<game::NumPaintGlobal>::Instances();
  ASSERT_TRUE(paint->leftDown_Tf);
  EXPECT_EQ(paint->leftDown_Tf->name(), "LeftDown");
  EXPECT_EQ(paint->rightUp_Tf->name(), "RightUp");
}

TEST_F(PictureLimits, APictureWithOneUnitLeftInsideIsPulledBackToTwo) {
  struct Case {
    const char* what;
    Vec3 dragged;
    Vec3 settled;
  };
  // The picture is 6 wide: its right edge at x + 3 must stay 2 right of the frame's left
  // (-5), its left edge at x - 3 2 left of the frame's right (5); the same for y.
  const Case cases[] = {
      {"off to the left", {-7, 0, 0}, {-6, 0, 0}},
      {"off to the right", {7, 0, 0}, {6, 0, 0}},
      {"off the bottom", {0, -7, 0}, {0, -6, 0}},
      {"off the top right", {7.5f, 7.5f, 0}, {6, 6, 0}},
      {"inside", {1, 1, 0}, {1, 1, 0}},
  };
  // All cases share one picture. MouseDown ends the pulling left over from the case before, so the
  // new position is not corrected before its own MouseUp.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    limits->MouseDown();
    picture->transform().setPosition(c.dragged);
    // At x -7 the right edge is at -4, only 1 inside the frame, and the picture returns to -5 + 2
    // - 3 = -6. The axes are settled separately, so the corner case is corrected in both.
    limits->MouseUp();
    step(framesFor(0.3));
    EXPECT_NEAR(pos().x, c.settled.x, 1e-5);
    EXPECT_NEAR(pos().y, c.settled.y, 1e-5);
  }
}

// Letting go starts a routine that corrects the picture again and again, 40 times in 4 s or about
// every 0.1 s. A picture that drifts off after the release is therefore still caught.
TEST_F(PictureLimits, AfterReleaseItKeepsPullingForFourSecondsAndATouchStopsIt) {
  limits->MouseUp();
  step(framesFor(1.0));
  picture->transform().setPosition({-7, 0, 0});  // an inertial drag carries it off
  step(framesFor(0.5));
  EXPECT_NEAR(pos().x, -6.f, 1e-5) << "the routine caught it";

  limits->MouseDown();
  picture->transform().setPosition({-7, 0, 0});
  step(framesFor(1.0));
  EXPECT_FLOAT_EQ(pos().x, -7.f) << "a held picture is left alone";

  limits->MouseUp();
  // 4.2 s is just past the last correction, so the move that follows finds nothing left to pull it
  // back.
  step(framesFor(4.2));
  picture->transform().setPosition({-7, 0, 0});
  step(framesFor(0.5));
  EXPECT_FLOAT_EQ(pos().x, -7.f) << "40 corrections, then it stops";
}

// With limited off, MouseUp leaves the picture at -7, where it would otherwise be drawn back to
// -6.
TEST_F(PictureLimits, AFinishedPictureIsNoLongerLimited) {
  limits->limited = false;
  picture->transform().setPosition({-7, 0, 0});
  limits->MouseUp();
  step(framesFor(0.5));
  EXPECT_FLOAT_EQ(pos().x, -7.f);
}

// ThisSortingOrder with a number writes the order and without one reads it, and both must use the
// same component. With a sorting group present the sprite keeps its own 0; without one the sprite
// takes the order.
TEST_F(SmallBehaviours, TheDrawingOrderGoesToTheSortingGroupBeforeTheSprite) {
  TestGoods* withSprite = thing("Sprite", {0, 0, 0});
  withSprite->ThisSortingOrder(12);
  EXPECT_EQ(withSprite->gameObject().getComponent<engine::SpriteRenderer>()->sortingOrder, 12);
  EXPECT_EQ(withSprite->ThisSortingOrder(), 12);

  GameObject* go = world().createObject("Grouped", &roomTf()->gameObject());
  go->addComponent<engine::BoxCollider>();
  auto* sr = go->addComponent<engine::SpriteRenderer>();
  auto* sg = go->addComponent<engine::SortingGroup>();
  auto* g = go->addComponent<TestGoods>();
  step();
  g->ThisSortingOrder(40);
  EXPECT_EQ(sg->sortingOrder, 40);
  EXPECT_EQ(sr->sortingOrder, 0);
  EXPECT_EQ(g->ThisSortingOrder(), 40);
}

// A side that is too small is raised and a larger one is kept: 0.3 becomes 0.7 while 1.5 stays.
// The depth goes from 1 to 20.
TEST_F(SmallBehaviours, EditorDefaultsGrowSmallCollidersAndLiftTheDragOffset) {
  TestGoods* small = thing("Small", {0, 0, 0}, {0.3f, 1.5f, 1});
  small->EditorDefaults();
  EXPECT_EQ(small->gameObject().getComponent<engine::BoxCollider>()->size(), (Vec3{0.7f, 1.5f, 20}));
  EXPECT_EQ(small->offset, (Vec3{0, 0.2f, 0}));
}

// The ball is stopped in mid-air and must neither jump to the end of its fall nor go on.
TEST_F(SmallBehaviours, KillTweensStopsEveryMoveWithoutFinishingIt) {
  TestGoods* ball = thing("Ball", {0, 3, 0});
  ball->HitVessel();  // a fall, a slide and a turn
  step(3);
  const Vec3 at = ball->transform().position();
  ball->KillTweens();
  // Every handle is checked, also those this drop may not have used.
  for (const engine::TweenHandle* t : {&ball->rotateTween, &ball->moveX_Tween, &ball->moveY_Tween,
                                       &ball->move_Tween, &ball->localMove_Tween, &ball->ancherMove_Tween})
    EXPECT_FALSE(t->isActive());
  // Holding still for 60 more frames shows that no move is running outside these handles.
  step(60);
  EXPECT_EQ(ball->transform().position(), at);
}

}  // namespace
}  // namespace droptest
