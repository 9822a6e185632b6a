// Path tweens: positions at chosen times along straight and curved paths, options, and
// orientation to the path.

#include <cmath>
#include <vector>

#include "engine/motion/path.hpp"
#include "motion_fixture.hpp"

using namespace engine;
using motion_test::expectNear;
using motion_test::MotionTest;
using motion_test::zAngle;

namespace {

struct At {
  float time;  // seconds since the tween was made (a multiple of the 0.25 s frame)
  Vec3 pos;
};

class PathTest : public MotionTest {
 protected:
  /// Steps to each time in turn and checks the position read there.
  void expectPath(const Transform& t, const std::vector<At>& points, bool local = false, float eps = 1e-4f) {
    float now = 0;
    for (const At& a : points) {
      frames(static_cast<int>(std::lround((a.time - now) / 0.25f)));
      now = a.time;
      SCOPED_TRACE("at " + std::to_string(a.time) + " s");
      expectNear(local ? t.localPosition() : t.position(), a.pos, eps);
    }
  }
  PathOptions curve(bool closed = false) {
    PathOptions o;
    o.type = PathType::CatmullRom;
    o.closed = closed;
    return o;
  }
};

TEST_F(PathTest, LinearPathIsWalkedAtAnEvenSpeed) {
  // Legs of 4, 3 and 4 units in 11 s: one unit a second.
  GameObject* go = object("go");
  TweenHandle h = tween::path(go->transform(), {{4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, 11).setEase(Ease::Linear);
  expectPath(
      go->transform(),
      {{2, {2, 0, 0}}, {4, {4, 0, 0}}, {5.5f, {4, 1.5f, 0}}, {7, {4, 3, 0}}, {9, {2, 3, 0}}, {10.75f, {0.25f, 3, 0}}});
  EXPECT_TRUE(h.isActive());
  frames(1);
  EXPECT_EQ(go->transform().position(), (Vec3{0, 3, 0})) << "lands exactly on the last waypoint";
  EXPECT_FALSE(h.isActive());
}

TEST_F(PathTest, EaseBendsTheDistanceAlongThePath) {
  GameObject* go = object("go");
  tween::path(go->transform(), {{4, 0, 0}, {4, 4, 0}}, 1);  // the default out-quad
  expectPath(go->transform(), {{0.25f, {3.5f, 0, 0}}, {0.5f, {4, 2, 0}}, {1, {4, 4, 0}}});
}

TEST_F(PathTest, WorldAndLocalPathsUnderATurnedParent) {
  GameObject* parent = object("parent", {10, 0, 0});
  parent->transform().setLocalEulerAngles({0, 0, 90});
  GameObject* a = object("a", {}, parent);
  GameObject* b = object("b", {}, parent);
  tween::pathLocal(a->transform(), {{2, 0, 0}}, 1).setEase(Ease::Linear);
  tween::path(b->transform(), {{12, 0, 0}}, 1).setEase(Ease::Linear);
  frames(2);
  expectNear(a->transform().localPosition(), {1, 0, 0});
  expectNear(a->transform().position(), {10, 1, 0});
  expectNear(b->transform().position(), {11, 0, 0});
  expectNear(b->transform().localPosition(), {0, -1, 0});
}

TEST_F(PathTest, RelativePathStartsWhereTheObjectIsAfterTheDelay) {
  GameObject* go = object("go");
  tween::path(go->transform(), {{2, 0, 0}, {2, 2, 0}}, 4).setEase(Ease::Linear).setRelative().setDelay(0.5f);
  go->transform().setPosition({1, 1, 0});  // moved by someone else during the delay
  expectPath(go->transform(), {{0.5f, {1, 1, 0}}, {2.5f, {3, 1, 0}}, {3.5f, {3, 2, 0}}, {4.5f, {3, 3, 0}}});
}

TEST_F(PathTest, ClosedPathGoesBackToItsStartAndLoopsSeamlessly) {
  GameObject* go = object("go");
  PathOptions o;
  o.closed = true;
  TweenHandle h =
      tween::path(go->transform(), {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 8, o).setEase(Ease::Linear).setLoops(2);
  expectPath(go->transform(),
             {{3, {2, 1, 0}}, {7, {0, 1, 0}}, {8, {0, 0, 0}}, {9, {1, 0, 0}}, {15.75f, {0, 0.25f, 0}}});
  frames(1);
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(go->transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(PathTest, SpeedBasedPathTakesItsLengthOverTheSpeed) {
  GameObject* go = object("go");
  TweenHandle h =
      tween::path(go->transform(), {{4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, 2).setSpeedBased().setEase(Ease::Linear);
  frames(1);
  EXPECT_FLOAT_EQ(h.duration(false), 5.5f);
  expectNear(go->transform().position(), {0.5f, 0, 0});
  frames(20);
  EXPECT_TRUE(h.isActive());
  frames(1);
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(go->transform().position(), (Vec3{0, 3, 0}));
}

TEST_F(PathTest, ExplicitStartIsWrittenAtOnceAndPathsHaveNoFromForm) {
  GameObject* go = object("go");
  tween::path(go->transform(), {{5, 9, 0}}, 1).setEase(Ease::Linear).from(Vec3{5, 5, 0});
  EXPECT_EQ(go->transform().position(), (Vec3{5, 5, 0}));
  frames(2);
  expectNear(go->transform().position(), {5, 7, 0});

  GameObject* other = object("other", {1, 1, 0});
  TweenHandle h = tween::path(other->transform(), {{3, 1, 0}}, 1).from();
  EXPECT_EQ(other->transform().position(), (Vec3{1, 1, 0})) << "refused and logged";
  EXPECT_TRUE(h.isActive());
}

TEST_F(PathTest, PathWithoutUsableWaypointsIsRefused) {
  GameObject* go = object("go", {1, 2, 3});
  EXPECT_FALSE(tween::path(go->transform(), {}, 1).isActive());
  EXPECT_FALSE(tween::pathLocal(go->transform(), {{1, NAN, 0}}, 1).isActive());
  frames(2);
  EXPECT_EQ(go->transform().position(), (Vec3{1, 2, 3}));
}

struct CurveCase {
  const char* name;
  std::vector<Vec3> waypoints;  // after the start at the origin
  bool closed;
  float duration;             // one second per segment
  std::vector<Vec3> reached;  // the waypoints (and, closed, the start) at 1 s, 2 s, ...
};

TEST_F(PathTest, CatmullRomPassesThroughEveryWaypointAtItsTime) {
  // Both paths have segments of equal length (by symmetry), so each waypoint is reached
  // after a whole number of seconds.
  const CurveCase cases[] = {
      {"open arch", {{1, 1, 0}, {2, 0, 0}}, false, 2, {{1, 1, 0}, {2, 0, 0}}},
      {"closed square", {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, true, 4, {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = object("go");
    tween::path(go->transform(), c.waypoints, c.duration, curve(c.closed)).setEase(Ease::Linear);
    std::vector<At> expected;
    for (size_t i = 0; i < c.reached.size(); ++i) expected.push_back({float(i + 1), c.reached[i]});
    expectPath(go->transform(), expected);
    world.destroy(go);
  }
}

TEST_F(PathTest, CatmullRomCurvesBetweenItsPoints) {
  // The closed square's first side bulges outwards: its middle is (1, -0.25), not (1, 0).
  GameObject* go = object("go");
  tween::path(go->transform(), {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 4, curve(true)).setEase(Ease::Linear);
  frames(2);
  expectNear(go->transform().position(), {1, -0.25f, 0}, 1e-3f);

  const TweenPath square({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, PathType::CatmullRom, true);
  EXPECT_EQ(square.segmentCount(), 4u);
  EXPECT_GT(square.length(), 8.f) << "longer than the straight sides";
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(square.fractionOfPoint(i), 0.25f * float(i), 1e-5f);
  EXPECT_EQ(square.pointAt(1.f), (Vec3{0, 0, 0})) << "a closed path ends where it began";
  expectNear(square.pointAt(square.fractionOfPoint(2)), {2, 2, 0}, 1e-5f);
}

TEST(TweenPathGeometry, DegenerateAndRepeatedPoints) {
  EXPECT_EQ(TweenPath({}, PathType::Linear, false).pointAt(0.5f), (Vec3{}));
  const TweenPath one({{1, 2, 3}}, PathType::CatmullRom, true);
  EXPECT_EQ(one.length(), 0.f);
  EXPECT_EQ(one.pointAt(0.7f), (Vec3{1, 2, 3}));
  EXPECT_FALSE(one.closed()) << "one point cannot make a loop";
  // A repeated point is a segment of no length: the walk steps over it.
  const TweenPath rep({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}}, PathType::Linear, false);
  EXPECT_FLOAT_EQ(rep.length(), 4.f);
  expectNear(rep.pointAt(0.25f), {1, 0, 0});
  expectNear(rep.pointAt(0.5f), {2, 0, 0});
  expectNear(rep.pointAt(0.75f), {2, 1, 0});
  EXPECT_EQ(rep.pointAt(-1.f), (Vec3{0, 0, 0})) << "fractions are clamped";
  EXPECT_EQ(rep.pointAt(2.f), (Vec3{2, 2, 0}));
}

// ---------------------------------------------------------------- orientation

TEST_F(PathTest, OrientToPathTurnsZToTheWayOfTravelBothWays) {
  GameObject* go = object("go");
  PathOptions o;
  o.orientToPath = true;
  // Right along x for 4 s, then up along y for 4 s; then back again (yoyo).
  TweenHandle h = tween::path(go->transform(), {{4, 0, 0}, {4, 4, 0}}, 8, o)
                      .setEase(Ease::Linear)
                      .setLoops(2, LoopType::Yoyo)
                      .setAutoKill(false);
  struct Facing {
    int frame;  // frames since the last check
    float angle;
  };
  const Facing facing[] = {{4, 0}, {16, 90}, {12, 90}, {8, -90}, {16, 180}};
  for (const Facing& f : facing) {
    frames(f.frame);
    EXPECT_NEAR(zAngle(go->transform().rotation()), f.angle, 1e-2f) << "at " << world.time().time << " s";
  }
  frames(8);
  ASSERT_TRUE(h.isComplete());
  // Played backwards it travels out again: faces the way it goes.
  h.playBackwards();
  frames(4);
  EXPECT_NEAR(zAngle(go->transform().rotation()), 0.f, 1e-2f);
  frames(16);
  EXPECT_NEAR(zAngle(go->transform().rotation()), 90.f, 1e-2f);
  h.playForward();
  frames(1);
  EXPECT_NEAR(zAngle(go->transform().rotation()), -90.f, 1e-2f);
}

TEST_F(PathTest, OrientationFollowsTheCurveAndTheParentsSpace) {
  // At the top of the arch the way is level.
  GameObject* go = object("go");
  PathOptions o = curve();
  o.orientToPath = true;
  o.lookAhead = 0.001f;
  tween::path(go->transform(), {{1, 1, 0}, {2, 0, 0}}, 2, o).setEase(Ease::Linear);
  frames(2);
  EXPECT_GT(zAngle(go->transform().rotation()), 30.f) << "climbing";
  frames(2);
  EXPECT_NEAR(zAngle(go->transform().rotation()), 0.f, 1.f);
  frames(2);
  EXPECT_LT(zAngle(go->transform().rotation()), -30.f) << "coming down";

  // A local path turns the local rotation; under a parent turned 90° the object faces up.
  GameObject* parent = object("parent");
  parent->transform().setLocalEulerAngles({0, 0, 90});
  GameObject* child = object("child", {}, parent);
  PathOptions lo;
  lo.orientToPath = true;
  tween::pathLocal(child->transform(), {{3, 0, 0}}, 1, lo).setEase(Ease::Linear);
  frames(2);
  EXPECT_NEAR(zAngle(child->transform().localRotation()), 0.f, 1e-2f);
  EXPECT_NEAR(zAngle(child->transform().rotation()), 90.f, 1e-2f);
  expectNear(child->transform().position(), {0, 1.5f, 0});

  // Only z is turned: a sprite mirrored by y = 180 stays mirrored.
  GameObject* mirrored = object("mirrored");
  mirrored->transform().setLocalEulerAngles({0, 180, 0});
  PathOptions mo;
  mo.orientToPath = true;
  tween::path(mirrored->transform(), {{0, 2, 0}}, 1, mo).setEase(Ease::Linear);
  frames(2);
  const Vec3 e = mirrored->transform().localEulerAngles();
  EXPECT_NEAR(e.y, 180.f, 1e-2f);
  EXPECT_NEAR(e.z, 90.f, 1e-2f);
}

TEST_F(PathTest, RestartLoopsOfAClosedPathKeepFacingForward) {
  GameObject* go = object("go");
  PathOptions o;
  o.closed = true;
  o.orientToPath = true;
  tween::path(go->transform(), {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 8, o).setEase(Ease::Linear).setLoops(3);
  frames(30);  // 7.5 s: going down the last side
  EXPECT_NEAR(zAngle(go->transform().rotation()), -90.f, 1e-2f);
  frames(3);  // 8.25 s: along the first side again, not turned round by the jump to the start
  EXPECT_NEAR(zAngle(go->transform().rotation()), 0.f, 1e-2f);
}

TEST_F(PathTest, PathDiesWithItsObject) {
  GameObject* go = object("go");
  bool done = false;
  TweenHandle h = tween::path(go->transform(), {{4, 0, 0}}, 1).onComplete([&] { done = true; });
  frames(1);
  world.destroy(go);
  EXPECT_FALSE(h.isActive());
  frames(4);
  EXPECT_FALSE(done);
}

// The search that starts from the last sample must find exactly what a fresh search finds,
// however the fraction moves: small steps either way, jumps, the ends, zero-length legs;
// and so must the cursor that remembers the last sample's lengths.
TEST(PathSearch, StartingFromTheLastSampleFindsExactlyWhatAFreshSearchFinds) {
  const std::vector<std::vector<Vec3>> shapes = {
      {{0, 0, 0}, {2, 1, 0}, {3, -1, 0}, {5, 0, 0}, {6, 2, 0}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 2, 1}},  // repeated points: legs of no length
      {{0, 0, 0}, {0, 0, 0}},
      {{1, 1, 0}, {4, 1, 0}, {4, 3, 0}},
  };
  std::vector<float> fractions;
  for (int i = 0; i <= 400; ++i) fractions.push_back(float(i) / 400.f);                 // forward
  for (int i = 400; i >= 0; i -= 3) fractions.push_back(float(i) / 400.f);              // back
  for (float f : {0.9f, 0.1f, 0.5f, 1.f, 0.f, 0.999999f, 1e-7f, 0.25f, 0.2500001f, 2.f, -1.f}) fractions.push_back(f);
  for (const auto& pts : shapes) {
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
      for (bool closed : {false, true}) {
        TweenPath path(pts, type, closed);
        size_t hint = 0;
        TweenPath::Cursor cursor;
        for (float f : fractions) {
          const Vec3 fresh = path.pointAt(f), kept = path.pointAt(f, &hint), cursed = path.pointAt(f, &cursor);
          ASSERT_TRUE(fresh.x == kept.x && fresh.y == kept.y && fresh.z == kept.z)
              << "fraction " << f << " of a " << (closed ? "closed " : "") << (type == PathType::Linear ? "line" : "curve")
              << " through " << pts.size() << " points";
          ASSERT_TRUE(fresh.x == cursed.x && fresh.y == cursed.y && fresh.z == cursed.z)
              << "with a cursor: fraction " << f << " of a " << (closed ? "closed " : "")
              << (type == PathType::Linear ? "line" : "curve") << " through " << pts.size() << " points";
        }
      }
    }
  }
}

}  // namespace
