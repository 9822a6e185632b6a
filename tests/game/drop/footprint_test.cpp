// Small hands do not aim a ray: a thing let go lands in a vessel its body's bottom edge
// meets, not only one straight under its feet. Every "lands" case below fell to the floor
// when only the feet point counted.

#include <algorithm>
#include <functional>
#include <vector>

#include "game/drop/drop_fixture.hpp"
#include "game/interaction/Trash.hpp"

namespace droptest {
namespace {

using Footprint = DropTest;

// The thing of every case: 1.2 wide and 1 tall, standing on its feet (its position).
constexpr Vec3 kBody{1.2f, 1.f, 1.f};

TEST_F(Footprint, ABodyThatMeetsAVesselLandsInIt) {
  struct Case {
    const char* what;
    Vec3 feet;
    // Lays out the vessels; returns the one the thing must land in (null: the floor).
    std::function<game::Vessel*()> layout;
    float restX, restY;  // where it comes to rest
  };
  const Case cases[] = {
      {"a third of the body over the shelf's end", {2.2f, 1, 0}, [&]() -> game::Vessel* { return shelf("Board", -2, 2, 0); }, 1.4f, 0},
      {"from above, beside the shelf", {-2.3f, 1.5f, 0}, [&]() -> game::Vessel* { return shelf("Board", -2, 2, 0); }, -1.4f, 0},
      {"from below, the body covering the board", {0.5f, -0.5f, 0}, [&]() -> game::Vessel* { return shelf("Board", -2, 2, 0); }, 0.5f, 0},
      {"0.2 beside the trash",
       {5.875f, 1, 0},
       [&]() -> game::Vessel* {
         auto* can = vessel<game::Trash>("Trash", _MyTitleEnum::trash, {5, -0.5f, 0}, {1.35f, 2}, {{5, 0, 0}});
         can->XPointCount = 1;
         can->YPointCount = 1;
         return can;
       },
       5, 0},
      {"of two boards beside it, the one nearer the feet",
       {2.3f, 1.5f, 0},
       [&]() -> game::Vessel* {
         shelf("Low", -2, 2, 0);
         return shelf("High", 2.5f, 5, 0.5f);
       },
       3.1f, 0.5f},
      {"a seat takes a body whose bottom edge runs through it",
       {3.2f, 0.2f, 0},
       [&]() -> game::Vessel* {
         auto* seat = vessel("Seat", _MyTitleEnum::chair, {2, 0, 0}, {1.6f, 1}, {{2, 0.3f, 0}});
         seat->onlyInclude = true;
         seat->XPointCount = 1;
         seat->YPointCount = 1;
         return seat;
       },
       2, 0.3f},
      // Not taken: these stay as they were.
      {"a hair beyond the shelf's end",
       {2.65f, 1, 0},
       [&]() -> game::Vessel* {
         shelf("Board", -2, 2, 0);
         return nullptr;
       },
       2.65f, -1},
      {"a seat beside, only covered",
       {3.2f, -0.7f, 0},
       [&]() -> game::Vessel* {
         auto* seat = vessel("Seat", _MyTitleEnum::chair, {2, 0, 0}, {1.6f, 0.6f});
         seat->onlyInclude = true;
         return nullptr;
       },
       3.2f, -1},
      {"a rug in front of the floor line, beside",
       {2.3f, -1.95f, 0},
       [&]() -> game::Vessel* {
         vessel("Rug", _MyTitleEnum::rock, {0, -2.2f, 0}, {4, 0.4f});
         return nullptr;
       },
       2.3f, -1.95f},
  };
  const auto children = [&] {
    std::vector<GameObject*> out;
    for (int i = 0; i < roomTf()->childCount(); ++i) out.push_back(&roomTf()->child(i)->gameObject());
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<GameObject*> before = children();
    game::Vessel* expected = c.layout();
    TestGoods* toy = thing("Toy", c.feet, kBody, {_MyTitleEnum::shelf, _MyTitleEnum::chair, _MyTitleEnum::rock});
    toy->gameObject().getComponent<engine::BoxCollider>()->setCenter({0, 0.5f, 0});
    toy->canInTrash = false;
    toy->hitTitles.push_back(_MyTitleEnum::trash);
    EXPECT_EQ(toy->DropVessel({c.feet.x, c.feet.y + 0.1f}), expected) << "the search alone";
    toy->HitVessel();
    EXPECT_EQ(parentOf(toy), expected ? &expected->transform() : roomTf());
    if (!expected || expected->Mytitle != _MyTitleEnum::trash) {
      stepSeconds(1.5);
      EXPECT_NEAR(x(toy), c.restX, 1e-4f);
      EXPECT_NEAR(y(toy), c.restY, 1e-4f);
    }
    for (GameObject* go : children())
      if (std::find(before.begin(), before.end(), go) == before.end()) world().destroy(go);
    if (toy->transform().parent() != roomTf()) world().destroy(&toy->gameObject());
    step();
  }
}

TEST_F(Footprint, WhereTheFeetStandInAVesselItBeatsOneTheBodyOnlyReaches) {
  // The feet stand on a plate; the body reaches over a shelf board beside it, whose title
  // the thing prefers. The vessel under the feet wins, as with a straight-down drop.
  game::Vessel* plate = vessel("Plate", _MyTitleEnum::dish, {0, 0.2f, 0}, {1, 0.6f}, {{0, 0.3f, 0}});
  plate->YPointCount = 1;
  game::Vessel* board = shelf("Board", 0.55f, 3, 0.3f);
  TestGoods* food = thing("Food", {0.2f, 0.3f, 0}, kBody, {_MyTitleEnum::shelf, _MyTitleEnum::dish});
  food->gameObject().getComponent<engine::BoxCollider>()->setCenter({0, 0.5f, 0});
  EXPECT_EQ(food->DropVessel({0.2f, 0.4f}), plate);
  EXPECT_NE(food->DropVessel({1.2f, 0.4f}), plate) << "moved over the board, the board";
  EXPECT_EQ(food->DropVessel({1.2f, 0.4f}), board);
}

TEST_F(Footprint, TheTrashLidOpensWhereADropWouldGoIn) {
  auto* can = vessel<game::Trash>("Trash", _MyTitleEnum::trash, {5, -0.5f, 0}, {1.35f, 2}, {{5, 0, 0}});
  world().createObject("Gaizi", &can->gameObject());
  step();
  TestGoods* toy = thing("Toy", {5.875f, 1, 0}, kBody, {_MyTitleEnum::shelf, _MyTitleEnum::trash});
  toy->gameObject().getComponent<engine::BoxCollider>()->setCenter({0, 0.5f, 0});
  engine::Collider* coll = toy->this_Coll();
  hit()->_HitVessel_OnDrag(*coll, _MyTitleEnum::trash);
  EXPECT_TRUE(can->counting) << "0.2 beside the can: hovered";
  stepSeconds(1.0);
  EXPECT_FALSE(can->counting);
  // A shelf in between, which the thing would land on first, hides the can.
  shelf("Board", 5, 7, 0.7f);
  hit()->_HitVessel_OnDrag(*coll, _MyTitleEnum::trash);
  EXPECT_FALSE(can->counting);
}

}  // namespace
}  // namespace droptest
