// The trash can (lid, vanishing) and the return of things after it.

#include "game/drop/drop_fixture.hpp"
#include "game/interaction/Trash.hpp"

namespace droptest {
namespace {

// Drops things into a trash can and checks, frame by frame, what follows: the thing slides over
// the mouth, sinks, shrinks and is gone at 0.8 s, then is switched off or put back at its start.
// SetUp builds the can and its lid, trashable adds a thing, and the tests begin a drop with
// HitVessel or a hover with _HitVessel_OnDrag. Time passes only through step, so the checks count
// frames: at 60 a second, 0.8 s is 48.
class TrashCan : public DropTest {
 protected:
  void SetUp() override {
    DropTest::SetUp();
    // A can 2 x 2 at (0, 0): its first child is the mouth (0, -0.5), the lid "Gaizi" on top.
    can = vessel<game::Trash>("Can", _MyTitleEnum::trash, {0, 0, 0}, {2, 2}, {{0.2f, -0.5f, 0}});
    // Made after the can, so the mouth stays the first child. As a child of the can, the lid has
    // local y 0 when closed, which is what lidY reads.
    lid = world().createObject("Gaizi", &can->gameObject());
    lid->transform().setLocalPosition({0, 0, 0});
    step();
  }

  // Where the thing stands when step runs here becomes the start it later returns to, so a test
  // that wants it elsewhere moves it after this call. hitTitles leaves out the trash title;
  // canInTrash marks the thing as one for the can.
  TestGoods* trashable(const std::string& name, Vec3 pos, bool canRebuild) {
    GameObject* go = world().createObject(name, &roomTf()->gameObject());
    go->transform().setPosition(pos);
    go->addComponent<engine::BoxCollider>();
    go->addComponent<engine::SpriteRenderer>();
    auto* g = go->addComponent<TestGoods>();
    g->hitTitles = {_MyTitleEnum::shelf, _MyTitleEnum::rock};
    g->canInTrash = true;
    g->canRebuild = canRebuild;
    step();
    return g;
  }

  float lidY() const { return lid->transform().localPosition().y; }
  float scaleOf(const game::Goods* g) const { return g->transform().localScale().x; }

  game::Trash* can = nullptr;
  GameObject* lid = nullptr;
};

TEST_F(TrashCan, TakesItsDefaultsAsATrashTitle) {
  game::Trash fresh;
  EXPECT_EQ(fresh.Mytitle, _MyTitleEnum::trash);
  EXPECT_EQ(fresh.XPointCount, 1);
  EXPECT_EQ(fresh.YPointCount, 1);
  EXPECT_EQ(fresh.putInEase, engine::Ease::OutCubic);
}

TEST_F(TrashCan, AThingVanishesOverEightTenthsAndTheLidClosesHalfASecondLater) {
  // This test never hovers, so the lid is raised by hand; from its closed height the later closing
  // would show no movement.
  lid->transform().setLocalPosition({0, game::Trash::kLidOpenY, 0});
  TestGoods* apple = trashable("Apple", {0, 2, 0}, false);
  apple->HitVessel();
  EXPECT_EQ(parentOf(apple), &can->transform());
  EXPECT_EQ(can->itemCount, 0) << "the can does not count what it swallows";
  EXPECT_FALSE(apple->this_Coll()->enabled());

  step(framesFor(0.3));
  EXPECT_FLOAT_EQ(scaleOf(apple), 1.f) << "the shrinking waits 0.3 s";
  EXPECT_FLOAT_EQ(x(apple), 0.2f) << "slid over the mouth in 0.3 s";
  step(framesFor(0.2));
  EXPECT_FLOAT_EQ(y(apple), -0.5f) << "sank to the mouth in 0.5 s";
  EXPECT_GT(scaleOf(apple), 0.f);
  // 18 + 12 + 17 = 47 frames have passed after this, one short of the 48 that make 0.8 s. Checking
  // both sides of the last frame pins the vanishing to it.
  step(framesFor(0.3) - 1);
  EXPECT_GT(scaleOf(apple), 0.f);
  EXPECT_EQ(apple->inTrashNotices, 0);
  step();
  EXPECT_EQ(apple->inTrashNotices, 1) << "gone at 0.8 s";
  // Not rebuilt: back to the pool, ready to be used again.
  EXPECT_FALSE(apple->gameObject().activeSelf());
  EXPECT_EQ(apple->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(apple->this_Coll()->enabled());

  EXPECT_FLOAT_EQ(lidY(), game::Trash::kLidOpenY);
  step(framesFor(0.5));
  EXPECT_FLOAT_EQ(lidY(), game::Trash::kLidOpenY) << "the lid waits 0.5 s";
  step(framesFor(0.1));
  EXPECT_LT(lidY(), game::Trash::kLidOpenY);
  EXPECT_GT(lidY(), 0.f);
  step(framesFor(0.1));
  EXPECT_FLOAT_EQ(lidY(), 0.f) << "closed 0.2 s after it began";
}

TEST_F(TrashCan, HoveringKeepsTheLidUpAndItDropsHalfASecondAfterLeaving) {
  TestGoods* apple = trashable("Apple", {0, 3, 0}, true);
  auto hover = [&] { hit()->_HitVessel_OnDrag(*apple->this_Coll(), _MyTitleEnum::trash); };
  for (int i = 0; i < framesFor(0.2); ++i) {
    hover();
    step();
  }
  EXPECT_FLOAT_EQ(lidY(), game::Trash::kLidOpenY) << "opened in 0.2 s";
  for (int i = 0; i < framesFor(3.0); ++i) {
    hover();
    step();
    ASSERT_FLOAT_EQ(lidY(), game::Trash::kLidOpenY) << "frame " << i;
  }
  // The thing moves away from the can's column.
  apple->transform().setPosition({6, 3, 0});
  // At x 6 the thing is outside the can, which spans x -1 to 1, so this hover must not renew the
  // wait. The last one that counted was a frame earlier: 1 + 28 = 29 frames leave the lid up, and
  // 14 more make 43, past 30 of waiting plus 12 of closing.
  hover();
  step(framesFor(0.5) - 2);
  EXPECT_FLOAT_EQ(lidY(), game::Trash::kLidOpenY);
  step(2 + framesFor(0.2));
  EXPECT_FLOAT_EQ(lidY(), 0.f);
}

TEST_F(TrashCan, AShelfBetweenTheThingAndTheCanKeepsTheLidShut) {
  shelf("Shelf", -2, 2, 1.5f);
  TestGoods* apple = trashable("Apple", {0, 3, 0}, true);
  // The hover asks for the trash title only, yet the shelf at y 1.5 lies between the thing at 3
  // and the can and blocks it. 30 frames are ample, as an unblocked lid is up after 12.
  for (int i = 0; i < framesFor(0.5); ++i) {
    hit()->_HitVessel_OnDrag(*apple->this_Coll(), _MyTitleEnum::trash);
    step();
  }
  EXPECT_FLOAT_EQ(lidY(), 0.f);
  apple->transform().setPosition({0, 1, 0});  // below the shelf, over the can
  for (int i = 0; i < framesFor(0.3); ++i) {
    hit()->_HitVessel_OnDrag(*apple->this_Coll(), _MyTitleEnum::trash);
    step();
  }
  EXPECT_FLOAT_EQ(lidY(), game::Trash::kLidOpenY);
}

TEST_F(TrashCan, ARebuiltThingReappearsAtItsStartAndIsTouchableOnlyAfterItsAnimation) {
  TestGoods* apple = trashable("Apple", {5, -1, 0}, true);
  const Vec3 start = apple->transform().position();
  apple->transform().setPosition({0, 2, 0});
  apple->HitVessel();
  step(framesFor(0.8));
  ASSERT_EQ(apple->inTrashNotices, 1);
  ASSERT_EQ(apple->rebuilds, 1);
  EXPECT_TRUE(apple->gameObject().activeSelf());
  EXPECT_EQ(parentOf(apple), roomTf());
  EXPECT_FLOAT_EQ(x(apple), start.x);
  EXPECT_FLOAT_EQ(y(apple), start.y + 0.5f) << "raised by 0.5 at once";
  EXPECT_FLOAT_EQ(scaleOf(apple), 0.f) << "hidden at scale 0 from the start of the wait";

  // 59 frames of the 60-frame wait. The next 16 reach 1.25 s, halfway through growing, and 15 more
  // reach 1.5 s; then 18 frames bring the thing down by 0.5, here from y -0.5 to -1.
  step(framesFor(1.0) - 1);
  EXPECT_FLOAT_EQ(scaleOf(apple), 0.f) << "still hidden just before 1 s";
  step(framesFor(0.25) + 1);
  EXPECT_GT(scaleOf(apple), 0.f);
  EXPECT_LT(scaleOf(apple), 1.f);
  step(framesFor(0.25));
  EXPECT_FLOAT_EQ(scaleOf(apple), 1.f) << "grown back at 1.5 s";
  EXPECT_FLOAT_EQ(y(apple), start.y + 0.5f);
  EXPECT_FALSE(apple->this_Coll()->enabled());
  step(framesFor(0.3) - 1);
  EXPECT_FALSE(apple->this_Coll()->enabled()) << "untouchable until 1.8 s";
  EXPECT_GT(y(apple), start.y);
  step();
  EXPECT_FLOAT_EQ(y(apple), start.y) << "bounced down onto its start";
  EXPECT_TRUE(apple->this_Coll()->enabled());
}

TEST_F(TrashCan, AThingThatStartedOnAShelfIsCountedThereAgainAndStaysAtItsStart) {
  game::Vessel* board = shelf("Board", 3, 7, 1);
  GameObject* go = world().createObject("Cup", &board->gameObject());
  go->transform().setPosition({5, 1, 0});
  go->addComponent<engine::BoxCollider>();
  auto* cup = go->addComponent<TestGoods>();
  cup->hitTitles = {_MyTitleEnum::shelf};
  cup->canInTrash = cup->canRebuild = true;
  board->itemCount = 1;  // placed there in the scene
  step();

  // Emptied by hand, so that the 1 found later proves a fresh count and not one left from the
  // scene.
  board->itemCount = 0;  // picked up out of it, as a down handler does
  go->transform().setParent(roomTf(), true);
  go->transform().setPosition({0, 2, 0});
  cup->MyOnTouchDown.raise();
  cup->HitVessel();
  EXPECT_EQ(parentOf(cup), &can->transform());
  step(framesFor(0.8));
  ASSERT_EQ(cup->rebuilds, 1);
  EXPECT_EQ(parentOf(cup), &board->transform());
  EXPECT_EQ(board->itemCount, 1) << "its start vessel counts it again";
  EXPECT_EQ(cup->wasInVessels.size(), 1u);
  step(framesFor(2.0));
  EXPECT_FLOAT_EQ(x(cup), 5.f) << "the placement's slide was stopped";
  EXPECT_FLOAT_EQ(y(cup), 1.f);
  EXPECT_TRUE(cup->this_Coll()->enabled());
}

}  // namespace
}  // namespace droptest
