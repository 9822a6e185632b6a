// The furnished rooms played as a child plays them: the real main scene and room templates,
// a finger carrying a toy through the real input, and what the room does with it: a shelf
// board, a table top, a seat, a rug or the trash can takes it where the child let go.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/Bed_Bed.hpp"
#include "game/characters/Character.hpp"
#include "game/fixtures/Dining_FloatStone.hpp"
#include "game/fixtures/Dining_Guo.hpp"
#include "game/fixtures/Ins_Oven.hpp"
#include "game/fixtures/Quilt.hpp"
#include "game/fixtures/ToiletPaper.hpp"
#include "game/characters/Food.hpp"
#include "game/interaction/Goods.hpp"
#include "game/fixtures/Toys.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/TouchFrame.hpp"
#include "game/interaction/Trash.hpp"
#include "game/interaction/Vessel.hpp"
#include "game/startup/startup_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using game::_MyTitleEnum;
using game::SceneNameType;

constexpr float kPlayFrame = 1.f / 60.f;
int playFramesFor(double seconds) { return int(seconds * 60 + 0.5); }

class FurnishedRoom : public startuptest::StartupTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    world().setFixedDelta(kPlayFrame);
  }

  /// The shipped house, switched into the room under test.
  void enter(SceneNameType room) {
    useSceneFiles();
    ASSERT_EQ(world().loadScene("Main"), "");
    step(playFramesFor(3.0) + 2);
    dd()->LoadSceneFakeAsync(room, true);
    step(playFramesFor(3.0) + 2);
    ASSERT_EQ(game::MonoSingleton<game::MyGlobal>::Instances()->ActiveScene_Enum, room);
    roomObj = world().find(engine::enumName(room));
    ASSERT_NE(roomObj, nullptr);
  }

  /// Points the camera at x (kept inside the room) so both ends of a carry are on screen.
  void lookAt(float x) {
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float left = roomObj->transform().find("Left")->position().x + 9.6f;
    const float right = roomObj->transform().find("Right")->position().x - 9.6f;
    Vec3 p = cam->transform().position();
    p.x = std::clamp(x, left, right);
    cam->transform().setPosition(p);
    step();
  }

  engine::Input& input() { return world().service<engine::Input>(); }

  /// A finger picks the toy up at the middle of its box and carries it so that its feet
  /// come to `to` (plus the drag lift of its offset) as the finger lifts; then the room has
  /// `settle` seconds. The finger keeps its grip, so it ends above `to` by as much as it
  /// took the toy above its feet.
  void carry(game::Toys* toy, Vec3 to, double settle = 1.5) {
    engine::BoxCollider* box = toy->gameObject().getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vec3 from = box->bounds().center;
    const Vec3 feet = toy->transform().position();
    to = to + Vec3{from.x - feet.x, from.y - feet.y, 0};
    input().press(1, screenOf(from));
    step();
    if (!toy->touchOn) {
      input().release(1, screenOf(from));  // let go of whatever the finger took instead
      step();
    }
    ASSERT_TRUE(toy->touchOn) << toy->gameObject().name() << " was not picked up";
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
      input().move(1, screenOf(from + (to - from) * (float(i) / kSteps)));
      step();
    }
    input().release(1, screenOf(to));
    step(playFramesFor(settle));
  }

  /// The toy on screen nearest to x that a finger on the middle of its box picks up (one
  /// standing half behind a neighbour is skipped: the finger would take the neighbour).
  game::Toys* toyNear(float x) {
    game::Toys* best = nullptr;
    const float camX = engine::Camera::main()->transform().position().x;
    game::TouchFrame* frame = game::MonoSingleton<game::TouchFrame>::Instances();
    world().forEachObject([&](GameObject& go) {
      game::Toys* t = go.getComponent<game::Toys>();
      if (!t || !go.activeInHierarchy() || !go.transform().isChildOf(&roomObj->transform())) return;
      if (go.getComponent<game::Dining_Guo>()) return;  // a pot belongs on the stove
      const Vec3 middle = go.getComponent<engine::BoxCollider>()->bounds().center;
      if (std::abs(middle.x - camX) > 8.5f) return;  // on screen, clear of the creeping edges
      if (frame->ItemAt(screenOf(middle)) != t) return;
      if (!best || std::abs(go.transform().position().x - x) < std::abs(best->transform().position().x - x))
        best = t;
    });
    return best;
  }

  /// The vessels of the room with that title.
  std::vector<game::Vessel*> vessels(_MyTitleEnum title) {
    std::vector<game::Vessel*> out;
    world().forEachObject([&](GameObject& go) {
      for (game::Vessel* v : go.getComponents<game::Vessel>())
        if (v->Mytitle == title && go.transform().isChildOf(&roomObj->transform())) out.push_back(v);
    });
    return out;
  }

  static Vec3 point(game::Vessel* v, int i) { return v->transform().child(i)->position(); }

  /// Half the width of a toy's box.
  static float halfWidth(game::Toys* toy) {
    return toy->gameObject().getComponent<engine::BoxCollider>()->bounds().extents.x;
  }

  /// The x on a two-point surface where a toy of half-width h stands clearest of the things
  /// already on it (so the finger lands on the toy it carries, not on a neighbour), away
  /// from the ends: a carried toy is tilted and grown, so the ends clamp it further in.
  float freeX(game::Vessel* v, float h) {
    const float lo = point(v, 0).x + h + 0.4f, hi = point(v, 1).x - h - 0.4f;
    float best = (lo + hi) / 2, bestGap = -1e9f;
    for (float x = lo; x <= hi + 1e-4f; x += 0.05f) {
      float gap = 1e9f;
      for (int i = 0; i < v->transform().childCount(); ++i) {
        GameObject& other = v->transform().child(i)->gameObject();
        engine::BoxCollider* b = other.getComponent<engine::BoxCollider>();
        if (!b) continue;
        const engine::Bounds ob = b->bounds();
        gap = std::min(gap, std::max(ob.min().x - (x + h), (x - h) - ob.max().x));
      }
      if (gap > bestGap) bestGap = gap, best = x;
    }
    return best;
  }

  /// The carry's finger point for the toy to come down on x above a surface at height y.
  static Vec3 above(float x, float y) { return {x, y + 0.8f, 0}; }

  GameObject* roomObj = nullptr;
};

SceneNameType roomOf(const char* name) { return engine::enumParse<SceneNameType>(name).value(); }

TEST_P(FurnishedRoom, AToyLetGoOverAShelfATableOrASeatComesToRestOnIt) {
  enter(roomOf(GetParam()));
  ASSERT_FALSE(HasFailure());

  struct Surface {
    const char* what;
    game::Vessel* vessel;
  };
  std::vector<Surface> surfaces;
  for (game::Vessel* v : vessels(_MyTitleEnum::shelf)) surfaces.push_back({"shelf", v});
  for (game::Vessel* v : vessels(_MyTitleEnum::rock))
    // (the floating stone rises with what it is given, and the oven sets what it is given on
    // its rack, its top standing under a wall shelf that takes what comes down from above:
    // their own tests follow them)
    if (v->YPointCount == 1 && !v->gameObject().getComponent<game::Dining_FloatStone>() &&
        !v->gameObject().getComponentInParent<game::Ins_Oven>())
      surfaces.push_back({"table top", v});
  for (game::Vessel* v : vessels(_MyTitleEnum::chair))
    if (!v->gameObject().getComponent<game::Dining_FloatStone>()) surfaces.push_back({"seat", v});
  ASSERT_GE(surfaces.size(), 4u);

  for (const Surface& s : surfaces) {
    SCOPED_TRACE(std::string(s.what) + " " + s.vessel->gameObject().name());
    const Vec3 board = point(s.vessel, 0);
    const float midX = s.vessel->XPointCount == 2 ? (board.x + point(s.vessel, 1).x) / 2 : board.x;
    lookAt(midX);
    game::Toys* toy = toyNear(midX);
    ASSERT_NE(toy, nullptr);
    SCOPED_TRACE(toy->gameObject().name());
    if (toy->transform().parent() == &s.vessel->transform()) {
      // take one that is not on this surface yet: move it away first, onto the floor
      carry(toy, {midX + 2.5f, -3.6f, 0});
    }
    const float x = s.vessel->XPointCount == 2 ? freeX(s.vessel, halfWidth(toy)) : board.x;
    // a seat takes only what is let go inside it; the others also what comes down from above
    const Vec3 to = s.vessel->onlyInclude ? Vec3{board.x, board.y + 0.2f, 0} : above(x, board.y);
    carry(toy, to);
    EXPECT_EQ(toy->transform().parent(), &s.vessel->transform());
    const Vec3 at = toy->transform().position();
    EXPECT_NEAR(at.y, board.y, 0.05f) << "it stands on the surface";
    EXPECT_NEAR(at.x, x, 0.05f) << "where it was let go";
    EXPECT_FALSE(toy->touchOn);
  }
}

TEST_P(FurnishedRoom, AToyLetGoOnTheRugStaysAndOneLetGoOverTheCanComesBack) {
  enter(roomOf(GetParam()));
  ASSERT_FALSE(HasFailure());

  // the rug: a floor area; what is let go on it stays where it was let go
  game::Vessel* rug = nullptr;
  for (game::Vessel* v : vessels(_MyTitleEnum::rock))
    if (v->YPointCount > 2) rug = v;
  ASSERT_NE(rug, nullptr);
  const engine::Bounds area = rug->gameObject().getComponent<engine::Collider2D>()->bounds();
  lookAt(area.center.x);
  game::Toys* toy = toyNear(area.center.x);
  ASSERT_NE(toy, nullptr);
  const Vec3 onRug{area.center.x + 0.4f, area.center.y - 0.4f, 0};
  carry(toy, onRug);
  EXPECT_EQ(toy->transform().parent(), &rug->transform());
  Vec3 at = toy->transform().position();
  EXPECT_NEAR(at.x, onRug.x, 0.05f);
  EXPECT_GT(at.y, area.min().y);
  EXPECT_LT(at.y, area.max().y) << "it lies on the rug";
  EXPECT_NEAR(at.z, at.y, 0.01f) << "lower things are drawn in front";

  // the trash can: the toy sinks in, shrinks away and comes back where it started
  std::vector<game::Vessel*> cans = vessels(_MyTitleEnum::trash);
  ASSERT_FALSE(cans.empty());
  game::Trash* can = dynamic_cast<game::Trash*>(cans.front());
  ASSERT_NE(can, nullptr);
  const Vec3 rim = can->transform().position();
  lookAt(rim.x);
  toy = toyNear(rim.x);
  ASSERT_NE(toy, nullptr);
  carry(toy, {rim.x, rim.y + 0.8f, 0}, 0.9);
  EXPECT_LT(toy->transform().localScale().x, 0.05f) << "it has gone into the can";
  step(playFramesFor(2.5));
  ASSERT_NE(toy->startParent.get(), nullptr);
  EXPECT_EQ(toy->transform().parent(), &toy->startParent->transform());
  at = toy->transform().localPosition();
  EXPECT_NEAR(at.x, toy->startPos.x, 0.05f);
  EXPECT_NEAR(at.y, toy->startPos.y, 0.05f) << "it is back at its start place";
  EXPECT_NEAR(toy->transform().localScale().x, 1.f, 1e-3f);
  EXPECT_FLOAT_EQ(can->transform().find("Gaizi")->localPosition().y, 0.f) << "the lid has closed again";
}

// A still tap on any toy of the room leaves it where it stands, however many times it is
// tapped; so does a finger that only wobbles. On the floor and on rugs that is exact. A board
// keeps what it holds clear of its ends by half the toy's width as it is let go (grown, and
// tilted a little more by every tap, as toys lie where a vessel leaves them): a toy standing
// close to an end is moved in by less than a tenth.
TEST_P(FurnishedRoom, AStillTapLeavesEveryToyWhereItStands) {
  enter(roomOf(GetParam()));
  ASSERT_FALSE(HasFailure());
  std::vector<game::Toys*> toys;
  world().forEachObject([&](GameObject& go) {
    game::Toys* t = go.getComponent<game::Toys>();
    // (a hanging toilet-paper sheet is pulled down by any touch: that is what it is for)
    if (go.getComponent<game::ToiletPaperItem>()) return;
    if (t && go.activeInHierarchy() && go.transform().isChildOf(&roomObj->transform())) toys.push_back(t);
  });
  ASSERT_GE(toys.size(), 3u);
  int onTheFloor = 0;
  for (game::Toys* toy : toys) {
    SCOPED_TRACE(toy->gameObject().path());
    const Vec3 middle = toy->gameObject().getComponent<engine::BoxCollider>()->bounds().center;
    lookAt(middle.x);
    if (game::MonoSingleton<game::TouchFrame>::Instances()->ItemAt(screenOf(middle)) != toy) continue;  // behind another
    const Vec3 before = toy->transform().position();
    Transform* parent = toy->transform().parent();
    const game::Vessel* place = parent->gameObject().getComponent<game::Vessel>();
    const bool board = place && place->XPointCount == 2;
    Vec3 afterFirst;
    for (int i = 0; i < 3; ++i) {
      input().press(1, screenOf(middle));
      step();
      ASSERT_TRUE(toy->touchOn);
      input().move(1, screenOf(middle) + engine::Vec2{3, -2});  // a few pixels of wobble
      step();
      input().release(1, screenOf(middle));
      step(playFramesFor(1.5));
      if (i == 0) afterFirst = toy->transform().position();
    }
    const Vec3 after = toy->transform().position();
    const float tolerance = board ? 0.1f : 1e-4f;
    EXPECT_NEAR(after.x, before.x, tolerance);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    if (!board) {
      EXPECT_NEAR(after.x, afterFirst.x, 1e-4f) << "no creeping from tap to tap";
    }
    // (One that stands on a rug without being in it is in it now.)
    EXPECT_TRUE(parent == toy->transform().parent() || toy->transform().parent()->gameObject().getComponent<game::Vessel>())
        << "back in the place it stood in";
    if (!board) ++onTheFloor;
  }
  EXPECT_GE(onTheFloor, 1);
}

// While a room switch runs, the touch blocker in front of the room catches every touch: no toy
// is picked up, low on the floor or high on a shelf, wherever the room is scrolled.
TEST_P(FurnishedRoom, DuringARoomSwitchNoToyCanBePickedUp) {
  enter(roomOf(GetParam()));
  ASSERT_FALSE(HasFailure());
  game::TouchFrame* frame = game::MonoSingleton<game::TouchFrame>::Instances();
  const Transform& left = *roomObj->transform().find("Left");
  const Transform& right = *roomObj->transform().find("Right");
  dd()->LoadSceneFakeAsync(SceneNameType::Apartment, false);
  step(playFramesFor(0.5));
  int tried = 0;
  for (float x = left.position().x; x <= right.position().x; x += 6) {
    lookAt(x);
    const float camX = engine::Camera::main()->transform().position().x;
    world().forEachObject([&](GameObject& go) {
      game::Toys* t = go.getComponent<game::Toys>();
      if (!t || !go.activeInHierarchy() || !go.transform().isChildOf(&roomObj->transform())) return;
      const Vec3 middle = go.getComponent<engine::BoxCollider>()->bounds().center;
      if (std::abs(middle.x - camX) > 9) return;
      SCOPED_TRACE(go.path());
      EXPECT_EQ(game::TouchFrame::ItemAt(screenOf(middle)), nullptr) << "the blocker is in front of it";
      input().press(1, screenOf(middle));
      step();
      EXPECT_FALSE(t->touchOn);
      EXPECT_EQ(frame->fingerCount, 0);
      input().release(1, screenOf(middle));
      step();
      ++tried;
    });
  }
  EXPECT_GE(tried, 5);
  step(playFramesFor(3.0));
  ASSERT_EQ(game::MonoSingleton<game::MyGlobal>::Instances()->ActiveScene_Enum, SceneNameType::Apartment);
}

// One finger holds a toy from a shelf while another taps the back button; the toy is thrown
// into the can as the overlay is about to show the next room. It comes back to its shelf
// while its room is hidden, and the shelf counts it in all the same.
TEST_P(FurnishedRoom, AToyThrownAwayAsTheRoomIsLeftIsBackOnItsShelfAndCounted) {
  enter(roomOf(GetParam()));
  ASSERT_FALSE(HasFailure());
  game::Toys* toy = nullptr;
  world().forEachObject([&](GameObject& go) {
    game::Toys* t = go.getComponent<game::Toys>();
    if (toy || !t || !go.activeInHierarchy() || !go.transform().isChildOf(&roomObj->transform())) return;
    if (Transform* p = go.transform().parent(); p && p->gameObject().getComponent<game::Vessel>() &&
                                               p->gameObject().getComponent<game::Vessel>()->Mytitle == _MyTitleEnum::shelf)
      toy = t;
  });
  if (!toy) GTEST_SKIP() << "no toy starts on a shelf here";
  game::Vessel* shelf = toy->transform().parent()->gameObject().getComponent<game::Vessel>();
  auto countOn = [&] {
    int n = 0;
    for (int i = 0; i < shelf->transform().childCount(); ++i)
      n += shelf->transform().child(i)->gameObject().getComponent<game::Toys>() ? 1 : 0;
    return n;
  };
  ASSERT_EQ(shelf->itemCount, countOn());
  game::Trash* can = dynamic_cast<game::Trash*>(vessels(_MyTitleEnum::trash).front());
  ASSERT_NE(can, nullptr);
  const Vec3 rim = can->transform().position();
  lookAt((rim.x + toy->transform().position().x) / 2);
  const Vec3 from = toy->gameObject().getComponent<engine::BoxCollider>()->bounds().center;
  const Vec3 to{rim.x, rim.y + 0.8f, 0};
  input().press(1, screenOf(from));
  step();
  ASSERT_TRUE(toy->touchOn);
  dd()->LoadSceneFakeAsync(SceneNameType::Apartment, false);
  for (int i = 1; i <= 20; ++i) {
    input().move(1, screenOf(from + (to - from) * (float(i) / 20)));
    step();
  }
  step(playFramesFor(2.1) - 21);
  input().release(1, screenOf(to));
  step();
  ASSERT_EQ(toy->transform().parent(), &can->transform()) << "it went into the can";
  ASSERT_TRUE(roomObj->activeSelf()) << "the room is still shown";
  step(playFramesFor(3.5));
  ASSERT_EQ(game::MonoSingleton<game::MyGlobal>::Instances()->ActiveScene_Enum, SceneNameType::Apartment);
  dd()->LoadSceneFakeAsync(roomOf(GetParam()), true);
  step(playFramesFor(3.5));
  EXPECT_TRUE(toy->gameObject().activeInHierarchy());
  EXPECT_EQ(toy->transform().parent(), &shelf->transform()) << "back on its shelf";
  EXPECT_NEAR(toy->transform().localScale().x, 1.f, 1e-3f) << "grown back";
  EXPECT_EQ(shelf->itemCount, countOn()) << "and counted";
}


/// The furnished rooms' places for the dolls, played with a child's finger: the doll is
/// carried with a wobble and let go a little off the middle of the place, or just beside it.
class DollPlaces : public FurnishedRoom {
 protected:
  game::Character* doll(const char* name) {
    Transform* t = roomObj->transform().findDeep(name);  // it may be sitting somewhere
    GameObject* go = t ? &t->gameObject() : nullptr;
    return go ? go->getComponent<game::Character>() : nullptr;
  }

  /// Picks the doll up by its body and carries it, with the finger wandering up to 0.15 units
  /// either side of the way, so that the doll itself (its feet) is let go at `to`: the doll
  /// keeps the grip the finger took, so the finger ends as far from `to` as it took the body
  /// from the feet.
  void carryDoll(game::Character* c, Vec3 to) {
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->body_Coll.get(), nullptr);
    const Vec3 from = c->body_Coll->bounds().center;
    const Vec3 grip = from - c->transform().position();
    to = to + Vec3(grip.x, grip.y, 0);
    lookAt((from.x + to.x) / 2);
    input().press(1, screenOf(from));
    step();
    ASSERT_TRUE(c->touchOn) << c->gameObject().name() << " was not picked up";
    constexpr int kSteps = 24;
    for (int i = 1; i <= kSteps; ++i) {
      const float wob = 0.15f * std::sin(float(i) * 1.9f);
      input().move(1, screenOf(from + (to - from) * (float(i) / kSteps) + Vec3(wob, -wob, 0)));
      step();
    }
    input().release(1, screenOf(to));
    step(playFramesFor(1.0));
  }

  void tapAt(Vec3 at) {
    input().press(2, screenOf(at));
    step();
    input().release(2, screenOf(at));
    step();
  }

  static Vec3 middleOf(GameObject* go) {
    const engine::Bounds b = go->getComponent<engine::Collider2D>()->bounds();
    return {b.center.x, b.center.y, 0};
  }
};

TEST_F(DollPlaces, AFingerLaysADollInTheBedAndTheQuiltFoldsUpOnATap) {
  enter(SceneNameType::Princess_Room);
  ASSERT_FALSE(HasFailure());
  Transform* bedTf = roomObj->transform().find("Bed");
  ASSERT_NE(bedTf, nullptr);
  game::Bed_Bed* bed = bedTf->gameObject().getComponent<game::Bed_Bed>();
  game::Character* lu = doll("lu");
  const engine::Bounds area = bedTf->gameObject().getComponent<engine::Collider2D>()->bounds();

  // a near miss: let go just past the bed's foot end, the doll's body (grown 1.2 while held)
  // clear of it, on the floor beside it
  const float halfBody = 0.6f * lu->gameObject().getComponent<engine::Collider>()->bounds().size().x;
  carryDoll(lu, {area.max().x + halfBody + 0.4f, area.center.y, 0});
  EXPECT_NE(lu->transform().parent(), bedTf) << "nothing is laid in a bed it was not let go on";
  EXPECT_NE(lu->CurrentFace(), game::CharacterFace::shuijiao);

  carryDoll(lu, middleOf(&bedTf->gameObject()) + Vec3(0.3f, 0.1f, 0));
  ASSERT_EQ(lu->transform().parent(), bedTf);
  EXPECT_NEAR(lu->transform().eulerAngles().z, 90.f, 1.f) << "lying, the head to the headboard";
  EXPECT_EQ(lu->CurrentFace(), game::CharacterFace::shuijiao);
  EXPECT_TRUE(bed->z_Particle->activeSelf());

  // The quilt is its own cover: a tap a little off its edge folds it up, the next tap on
  // what is left of it folds it back down; two taps at once turn it round from where it is.
  ASSERT_NE(bed->quilt.get(), nullptr);
  game::Quilt* quilt = bed->quilt->getComponent<game::Quilt>();
  ASSERT_NE(quilt, nullptr) << "the quilt answers its own taps";
  EXPECT_EQ(bedTf->gameObject().getComponent<game::MyCollButton>(), nullptr) << "one owner: the bed takes no taps";
  Transform& q = bed->quilt->transform();
  const engine::Bounds qb = bed->quilt->getComponent<engine::BoxCollider>()->bounds();
  const Vec3 nearEdge{qb.max().x - 0.15f, qb.center.y, 0};
  tapAt(nearEdge);
  step(playFramesFor(0.6));
  EXPECT_TRUE(quilt->isOPened);
  EXPECT_NEAR(q.localScale().y, 0.3f, 1e-3f);
  EXPECT_EQ(lu->CurrentFace(), game::CharacterFace::shuijiao) << "the sleeper sleeps on";
  const engine::Bounds folded = bed->quilt->getComponent<engine::BoxCollider>()->bounds();
  EXPECT_GE(folded.size().y, 0.6f) << "a folded quilt is still a finger's target";
  tapAt(folded.center + Vec3(0.4f, 0.1f, 0));
  step(playFramesFor(0.2));
  tapAt(folded.center);  // mid-way: it turns round
  step(playFramesFor(0.6));
  EXPECT_TRUE(quilt->isOPened);
  EXPECT_NEAR(q.localScale().y, 0.3f, 1e-3f);
}

TEST_F(DollPlaces, ADollSitsOnTheFloatingStoneAsOnAChairAndRidesItUp) {
  enter(SceneNameType::Space_Room);
  ASSERT_FALSE(HasFailure());
  Transform* seat = roomObj->transform().find("FloatStone_Seat");
  ASSERT_NE(seat, nullptr);
  game::Dining_FloatStone* stone = seat->gameObject().getComponent<game::Dining_FloatStone>();
  ASSERT_NE(stone, nullptr);
  game::Character* dog = doll("gou");
  ASSERT_NE(dog, nullptr);
  const float startY = seat->localPosition().y;
  const engine::Bounds area = seat->gameObject().getComponent<engine::Collider2D>()->bounds();
  auto legZ = [](game::Character* c, bool left) {
    const float z = (left ? c->LLeg_Tf : c->RLeg_Tf)->transform().localEulerAngles().z;
    return z > 180.f ? z - 360.f : z;
  };

  // a near miss: let go clear of the stone's right edge, the dog stands on the floor beside it
  const float halfBody = 0.6f * dog->gameObject().getComponent<engine::Collider>()->bounds().size().x;
  carryDoll(dog, {area.max().x + halfBody + 0.4f, -3.4f, 0});
  EXPECT_NE(dog->transform().parent(), seat);
  step(playFramesFor(1.0));
  EXPECT_NEAR(seat->localPosition().y, startY, 1e-3f) << "nothing sits on it: it stays down";

  // let go a little off the middle of the seat
  carryDoll(dog, middleOf(&seat->gameObject()) + Vec3(-0.3f, 0.1f, 0));
  ASSERT_EQ(dog->transform().parent(), seat) << "it sits on the stone, not under " << (dog->transform().parent() ? dog->transform().parent()->gameObject().path() : "nothing");
  EXPECT_NEAR(dog->transform().position().x, seat->child(0)->position().x, 0.05f);
  EXPECT_NEAR(legZ(dog, true), -20.f, 0.5f) << "legs bent as on a chair";
  EXPECT_NEAR(legZ(dog, false), 20.f, 0.5f);
  step(playFramesFor(3.0));
  EXPECT_GE(seat->localPosition().y, startY + game::Dining_FloatStone::kRise - 0.01f) << "it has risen with its rider";
  EXPECT_LE(seat->localPosition().y, startY + game::Dining_FloatStone::kRise + game::Dining_FloatStone::kBob + 0.01f);
  EXPECT_TRUE(stone->floatStone_Obj->activeSelf());
  EXPECT_TRUE(game::TouchFrame::ItemAt(screenOf(dog->body_Coll->bounds().center)) == dog) << "the rider can be taken up there";

  // taken off onto the floor: it stands up straight and the stone sinks back
  carryDoll(dog, {area.min().x - halfBody - 1.f, -3.4f, 0});
  EXPECT_NE(dog->transform().parent(), seat);
  EXPECT_NEAR(legZ(dog, true), 0.f, 0.5f) << "standing straight again";
  EXPECT_NEAR(legZ(dog, false), 0.f, 0.5f);
  step(playFramesFor(2.5));
  EXPECT_NEAR(seat->localPosition().y, startY, 1e-3f);
  EXPECT_FALSE(stone->floatStone_Obj->activeSelf());

  // Two fingers let the dog and a toy go over the seat in the same frame: one takes the
  // seat, the other lands beside it, and nothing is lost.
  game::Toys* toy = toyNear(area.center.x);
  ASSERT_NE(toy, nullptr);
  const Vec3 dogFrom = dog->body_Coll->bounds().center;
  const Vec3 toyFrom = toy->gameObject().getComponent<engine::BoxCollider>()->bounds().center;
  const Vec3 over = middleOf(&seat->gameObject());
  const Vec3 dogTo = over + (dogFrom - dog->transform().position()) + Vec3(-0.2f, 0, 0);
  const Vec3 toyTo = over + (toyFrom - toy->transform().position()) + Vec3(0.2f, 0, 0);
  lookAt(over.x);
  input().press(1, screenOf(dogFrom));
  input().press(2, screenOf(toyFrom));
  step();
  ASSERT_TRUE(dog->touchOn);
  ASSERT_TRUE(toy->touchOn);
  for (int i = 1; i <= 20; ++i) {
    const float wob = 0.1f * std::sin(float(i) * 2.3f);
    input().move(1, screenOf(dogFrom + (dogTo - dogFrom) * (float(i) / 20) + Vec3(wob, 0, 0)));
    input().move(2, screenOf(toyFrom + (toyTo - toyFrom) * (float(i) / 20) + Vec3(0, wob, 0)));
    step();
  }
  input().release(1, screenOf(dogTo));
  input().release(2, screenOf(toyTo));
  step(playFramesFor(1.5));
  game::Vessel* place = seat->gameObject().getComponent<game::Vessel>();
  EXPECT_EQ(place->itemCount, 1) << "one rider";
  EXPECT_NE((dog->transform().parent() == seat), (toy->transform().parent() == seat)) << "exactly one of them sits";
  EXPECT_TRUE(dog->gameObject().activeInHierarchy());
  EXPECT_TRUE(toy->gameObject().activeInHierarchy());
  EXPECT_FALSE(dog->touchOn || toy->touchOn);
}

TEST_F(DollPlaces, ADollSitsOnEachCafeStool) {
  struct Case {
    SceneNameType room;
    const char* doll;
    const char* stool;
  } cases[] = {{SceneNameType::Ins_Room, "niao", "Stool_0"}, {SceneNameType::Ins_Room, "niao", "Stool_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::enumName(c.room)) + " " + c.stool);
    if (!roomObj) {
      enter(c.room);
    } else if (engine::enumName(c.room) != roomObj->name()) {
      dd()->LoadSceneFakeAsync(c.room, true);
      step(playFramesFor(3.0) + 2);
      roomObj = world().find(engine::enumName(c.room));
      ASSERT_NE(roomObj, nullptr);
    }
    ASSERT_FALSE(HasFailure());
    Transform* stool = roomObj->transform().find(c.stool);
    ASSERT_NE(stool, nullptr);
    game::Character* d = doll(c.doll);
    // let go a finger's width off the middle of the seat
    carryDoll(d, middleOf(&stool->gameObject()) + Vec3(0.25f, -0.1f, 0));
    ASSERT_EQ(d->transform().parent(), stool) << "landed under " << (d->transform().parent() ? d->transform().parent()->gameObject().path() : "nothing");
    EXPECT_NEAR(d->transform().position().x, stool->child(0)->position().x, 0.05f) << "on the seat";
    EXPECT_LT(d->transform().position().z, stool->position().z) << "drawn in front of its stool";
  }
}

TEST_F(DollPlaces, WhileADollSitsOnTheToiletTheFlushCannotBePressed) {
  enter(SceneNameType::Ocean_Room);
  ASSERT_FALSE(HasFailure());
  Transform* toilet = roomObj->transform().find("Toilet");
  ASSERT_NE(toilet, nullptr);
  Transform* seat = toilet->find("Seat");
  ASSERT_NE(seat, nullptr);
  game::MyCollButton* flush = toilet->gameObject().getComponent<game::MyCollButton>();
  ASSERT_NE(flush, nullptr);
  game::Character* hema = doll("hema");
  carryDoll(hema, middleOf(&seat->gameObject()) + Vec3(-0.2f, 0.15f, 0));
  ASSERT_EQ(hema->transform().parent(), seat);
  EXPECT_FALSE(flush->canClick);
  carryDoll(hema, {toilet->position().x + 3.5f, -3.4f, 0});
  EXPECT_NE(hema->transform().parent(), seat);
  EXPECT_TRUE(flush->canClick);
}

// Things of the bathroom and the café kitchen, carried by a finger that shakes a little.
class RoomThings : public DollPlaces {
 protected:
  /// Finger `id` takes `go` by the middle of its box and lets it go with its feet at `to`.
  void carryThing(int id, GameObject* go, Vec3 to) {
    ASSERT_NE(go, nullptr);
    engine::BoxCollider* box = go->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vec3 from = box->bounds().center;
    const Vec3 feet = go->transform().position();
    to = to + Vec3{from.x - feet.x, from.y - feet.y, 0};
    lookAt((from.x + to.x) / 2);
    input().press(id, screenOf(from));
    step();
    auto* g = go->getComponent<game::Goods>();
    ASSERT_TRUE(g && g->touchOn) << go->name() << " was not picked up";
    for (int i = 1; i <= 24; ++i) {
      const float wob = 0.12f * std::sin(float(i) * 2.1f);
      input().move(id, screenOf(from + (to - from) * (float(i) / 24) + Vec3(wob, wob, 0)));
      step();
    }
    input().release(id, screenOf(to));
    step(playFramesFor(1.5));
  }
  GameObject* child(const char* path) {
    Transform* t = roomObj->transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
};

TEST_F(RoomThings, ARollWarmedInTheOvenSteamsAndIsFreshAgainFromTheTrash) {
  enter(SceneNameType::Ins_Room);
  ASSERT_FALSE(HasFailure());
  GameObject* oven = child("Oven");
  GameObject* roll = child("Oven/OvenTop/Food_bread");
  ASSERT_NE(oven, nullptr);
  ASSERT_NE(roll, nullptr) << "a bread roll waits on the oven";
  game::Food* food = roll->getComponent<game::Food>();
  ASSERT_NE(food, nullptr);
  const engine::Bounds door = oven->getComponent<engine::Collider2D>()->bounds();
  const Vec3 startPlace = roll->transform().position();

  // a near miss, let go beside the oven: no steam
  carryThing(1, roll, {door.max().x + 0.9f, -3.4f, 0});
  EXPECT_NE(roll->transform().parent(), &oven->transform());
  EXPECT_EQ(food->HotSmoke(), nullptr);
  // into the oven: it steams, once
  carryThing(2, roll, {door.center.x - 0.2f, door.center.y + 0.1f, 0});
  ASSERT_EQ(roll->transform().parent(), &oven->transform()) << "the oven takes it";
  ASSERT_NE(food->HotSmoke(), nullptr) << "warm: it steams";
  // taken out and put back in: still the one steam
  carryThing(3, roll, {door.center.x + 0.3f, door.center.y, 0});
  ASSERT_EQ(roll->transform().parent(), &oven->transform());
  int steams = 0;
  for (int i = 0; i < roll->transform().childCount(); ++i)
    steams += roll->transform().child(i)->gameObject().name() == "Hotsmoke";
  EXPECT_EQ(steams, 1) << "no second steam";
  // a toy in the oven does not steam
  game::Toys* toy = toyNear(door.center.x);
  ASSERT_NE(toy, nullptr);
  carryThing(4, &toy->gameObject(), {door.center.x + 0.5f, door.center.y, 0});
  ASSERT_EQ(toy->transform().parent(), &oven->transform());
  for (int i = 0; i < toy->transform().childCount(); ++i)
    EXPECT_NE(toy->transform().child(i)->gameObject().name(), "Hotsmoke");
  carryThing(6, &toy->gameObject(), {door.min().x - 1.f, -3.4f, 0});  // out again, onto the floor
  // into the trash: it comes back to the oven's top, cold
  std::vector<game::Vessel*> cans = vessels(_MyTitleEnum::trash);
  ASSERT_FALSE(cans.empty());
  const engine::Bounds can = cans.front()->gameObject().getComponent<engine::Collider2D>()->bounds();
  carryThing(5, roll, {can.center.x, can.max().y + 0.2f, 0});
  step(playFramesFor(2.0));
  EXPECT_EQ(roll->transform().parent(), &child("Oven/OvenTop")->transform()) << "back where it waited";
  EXPECT_NEAR(roll->transform().position().x, startPlace.x, 1e-3f);
  EXPECT_EQ(food->HotSmoke(), nullptr) << "fresh, no steam";
}

TEST_F(RoomThings, PullingTheHangingSheetRollsOutTheNextAndOneThrownAwayMakesRoom) {
  enter(SceneNameType::Ocean_Room);
  ASSERT_FALSE(HasFailure());
  GameObject* holderObj = child("PaperHolder");
  ASSERT_NE(holderObj, nullptr) << "toilet paper beside the toilet";
  auto* holder = holderObj->getComponent<game::ToiletPaper>();
  ASSERT_NE(holder, nullptr);
  GameObject* first = holder->createdPaper.get();
  ASSERT_NE(first, nullptr) << "a sheet hangs from the start";
  EXPECT_EQ(holder->createdCount, 1);

  // two fingers grab the hanging sheet at once: one takes it, one next sheet rolls out
  const Vec3 at = first->getComponent<engine::BoxCollider>()->bounds().center;
  lookAt(at.x);
  input().press(1, screenOf(at));
  input().press(2, screenOf(at + Vec3(0.1f, -0.1f, 0)));
  step();
  const Vec3 floor{at.x + 2.5f, -3.4f, 0};
  for (int i = 1; i <= 20; ++i) {
    const Vec3 p = at + (floor - at) * (float(i) / 20) + Vec3(0.1f * std::sin(i * 2.f), 0, 0);
    input().move(1, screenOf(p));
    input().move(2, screenOf(p + Vec3(0.1f, -0.1f, 0)));
    step();
  }
  input().release(1, screenOf(floor));
  input().release(2, screenOf(floor));
  step(playFramesFor(1.5));
  GameObject* second = holder->createdPaper.get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first) << "the next sheet hangs";
  EXPECT_EQ(second->transform().parent(), &holderObj->transform());
  EXPECT_EQ(holder->createdCount, 2) << "one pull, one new sheet";
  EXPECT_NE(first->transform().parent(), &holderObj->transform()) << "the pulled one lies in the room";

  // touching the sheet that lies in the room makes none
  carryThing(3, first, {floor.x + 1.f, -3.4f, 0});
  EXPECT_EQ(holder->createdCount, 2);
  EXPECT_EQ(holder->createdPaper.get(), second);

  // thrown into the trash it goes back to the pool and counts no more
  std::vector<game::Vessel*> cans = vessels(_MyTitleEnum::trash);
  ASSERT_FALSE(cans.empty());
  const engine::Bounds can = cans.front()->gameObject().getComponent<engine::Collider2D>()->bounds();
  carryThing(4, first, {can.center.x, can.max().y + 0.2f, 0});
  step(playFramesFor(2.0));
  EXPECT_FALSE(first->activeSelf()) << "gone into the pool";
  EXPECT_EQ(holder->createdCount, 1);
  EXPECT_EQ(holder->createdPaper.get(), second) << "the hanging one still hangs";
}

INSTANTIATE_TEST_SUITE_P(ThemedRooms, FurnishedRoom,
                         ::testing::Values("Princess_Room", "Sports_Room", "Ins_Room", "Ocean_Room", "Space_Room",
                                           "Royal_Room", "Ice_Room", "Bopu_Room"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
