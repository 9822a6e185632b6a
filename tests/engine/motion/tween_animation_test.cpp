// The editor-configured tween: loaded from a scene file, driven by editor-bound listeners
// and by id.

#include "engine/motion/tween_animation.hpp"

#include <memory>
#include <string>

#include "engine/data/scene_file.hpp"
#include "motion_fixture.hpp"

namespace motion_test {

/// Stands for a button or a touch handler: listeners a scene file binds, and a counter
/// that the animations' onComplete calls.
class MotionTrigger : public engine::Component {
 public:
  engine::Listeners onDown, onUp, onRide;
  int completes = 0;
  void Count() { ++completes; }
  static void declareFields(engine::Fields& f) {
    f.field("onDown", &MotionTrigger::onDown)
        .field("onUp", &MotionTrigger::onUp)
        .field("onRide", &MotionTrigger::onRide);
    f.method("Count", &MotionTrigger::Count);
  }
};

/// A component with a colour, as a sprite renderer has one.
class MotionTint : public engine::Component {
 public:
  engine::Color color = engine::Color::white();
  static void declareFields(engine::Fields& f) { f.field("color", &MotionTint::color); }
};

}  // namespace motion_test

using motion_test::MotionTint;
using motion_test::MotionTrigger;
DH_REGISTER_COMPONENT(MotionTrigger);
DH_REGISTER_COMPONENT(MotionTint);

using namespace engine;
using motion_test::expectNear;
using motion_test::zAngle;

namespace {

// The kettle tilts on touch and back on release; the slide's seat and flag ride together
// under the id "huati1"; the lamp fades by itself; the sign drops in from above.
const char* kScene = R"({"objects": [
  {"name": "Kettle", "components": [{"type": "TweenAnimation", "fields": {
     "kind": "LocalRotate", "endValue": [0, 0, -40], "duration": 1, "ease": "Linear",
     "autoPlay": false, "autoKill": false,
     "onComplete": [{"target": {"ref": "Button"}, "component": "MotionTrigger", "method": "Count"}]}}]},
  {"name": "Slide", "transform": {"position": [10, 0, 0]}, "children": [
     {"name": "Seat", "components": [{"type": "TweenAnimation", "fields": {
        "kind": "LocalPath", "waypoints": [[2, 0, 0], [2, -2, 0]], "duration": 2, "ease": "Linear",
        "orientToPath": true, "id": "huati1", "autoPlay": false, "autoKill": false}}]},
     {"name": "Flag", "transform": {"position": [0, 1, 0]}, "components": [{"type": "TweenAnimation", "fields": {
        "kind": "Move", "endValue": [10, 3, 0], "duration": 1, "ease": "Linear",
        "id": "huati1", "autoPlay": false, "autoKill": false}}]}]},
  {"name": "Lamp", "components": [
     {"type": "MotionTint", "fields": {"color": [0.2, 0.4, 0.6, 1]}},
     {"type": "TweenAnimation", "fields": {"kind": "Fade", "endAlpha": 0, "duration": 1, "ease": "Linear"}}]},
  {"name": "Sign", "transform": {"position": [0, 5, 0]}, "components": [{"type": "TweenAnimation", "fields": {
     "kind": "LocalMove", "endValue": [0, -2, 0], "relative": true, "isFrom": true, "delay": 0.25,
     "duration": 0.5, "ease": "Linear"}}]},
  {"name": "Star", "components": [{"type": "TweenAnimation", "fields": {
     "kind": "Scale", "endValue": [2, 2, 1], "duration": 0.5, "ease": "Linear", "loops": 2, "loopType": "Yoyo"}}]},
  {"name": "Button", "components": [{"type": "MotionTrigger", "fields": {
     "onDown": [{"target": {"ref": "Kettle"}, "component": "TweenAnimation", "method": "DORestart"}],
     "onUp": [{"target": {"ref": "Kettle"}, "component": "TweenAnimation", "method": "DOPlayBackwards"}],
     "onRide": [{"target": {"ref": "Kettle"}, "component": "TweenAnimation", "method": "DORestartById",
                 "arg": "huati1"}]}}]}
]})";

class TweenAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.setFixedDelta(0.25f);
    world.addSceneProvider([](const std::string& name) -> std::unique_ptr<SceneBuilder> {
      return name == "Fixtures" ? makeJsonSceneBuilder("Fixtures.json", kScene) : nullptr;
    });
    ASSERT_EQ(world.loadScene("Fixtures"), "");
    button = world.find("Button")->getComponent<MotionTrigger>();
    frames(1);  // the animations' start: their tweens are made, and first move next frame
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(0);
  }
  Transform& tr(const char* path) { return world.find(path)->transform(); }
  TweenAnimation* anim(const char* path) { return world.find(path)->getComponent<TweenAnimation>(); }

  World world;
  MotionTrigger* button = nullptr;
};

TEST_F(TweenAnimationTest, FieldsComeFromTheSceneFile) {
  TweenAnimation* seat = anim("Slide/Seat");
  ASSERT_TRUE(seat);
  EXPECT_EQ(seat->kind, TweenAnimationKind::LocalPath);
  EXPECT_EQ(seat->waypoints.size(), 2u);
  EXPECT_EQ(seat->ease, Ease::Linear);
  EXPECT_EQ(seat->id, "huati1");
  EXPECT_FALSE(seat->autoPlay);
  EXPECT_EQ(anim("Star")->loopType, LoopType::Yoyo);
  // Every declared field is in the type's table (the dump and copies read it).
  const TypeInfo* t = seat->typeInfo();
  ASSERT_TRUE(t);
  for (const char* f :
       {"kind", "endValue", "endAlpha", "waypoints", "pathType", "closedPath", "orientToPath", "duration", "speedBased",
        "delay", "ease", "loops", "loopType", "relative", "id", "autoPlay", "autoKill", "isFrom", "onComplete"})
    EXPECT_TRUE(t->field(f)) << f;
  for (const char* m :
       {"DORestart", "DOPlayBackwards", "DOPlayForward", "DOPause", "DOPlay", "DOKill", "DORestartById"})
    EXPECT_TRUE(t->method(m)) << m;
}

TEST_F(TweenAnimationTest, AutoPlayedAnimationsRunFromStart) {
  // The lamp fades its colour's alpha and leaves red, green and blue alone.
  MotionTint* lamp = world.find("Lamp")->getComponent<MotionTint>();
  frames(2);
  EXPECT_EQ(lamp->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  frames(2);
  EXPECT_EQ(lamp->color.a, 0.f);
  EXPECT_FALSE(anim("Lamp")->tweenHandle()) << "auto-killed when done";

  // The sign was put 2 below its place at start and stays there through its delay.
  Transform& sign = tr("Sign");
  EXPECT_EQ(sign.localPosition().y, 5.f) << "ended where it was placed";
  // The star breathes out and in once.
  EXPECT_EQ(tr("Star").localScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(anim("Star")->tweenHandle());
}

TEST_F(TweenAnimationTest, FromValueIsShownAtStartThroughTheDelay) {
  World w;
  w.setFixedDelta(0.25f);
  w.addSceneProvider([](const std::string& name) -> std::unique_ptr<SceneBuilder> {
    return name == "F" ? makeJsonSceneBuilder("F.json", kScene) : nullptr;
  });
  ASSERT_EQ(w.loadScene("F"), "");
  Transform& sign = w.find("Sign")->transform();
  EXPECT_EQ(sign.localPosition().y, 5.f) << "nothing before start";
  const float ys[] = {3, 3, 4, 5};  // start, end of the delay, half way, there
  for (float y : ys) {
    w.step(0);
    EXPECT_EQ(sign.localPosition().y, y);
  }
}

TEST_F(TweenAnimationTest, ListenersRestartTheTiltAndPlayItBackwards) {
  Transform& kettle = tr("Kettle");
  frames(3);
  EXPECT_EQ(kettle.localRotation(), Quat::identity()) << "made paused";
  button->onDown.invoke();  // touch down: restart
  frames(2);
  EXPECT_NEAR(zAngle(kettle.localRotation()), -20.f, 1e-3f);
  button->onUp.invoke();  // released half way: back from where it is
  frames(1);
  EXPECT_NEAR(zAngle(kettle.localRotation()), -10.f, 1e-3f);
  frames(1);
  EXPECT_NEAR(zAngle(kettle.localRotation()), 0.f, 1e-3f);
  EXPECT_EQ(button->completes, 0);

  button->onDown.invoke();  // held to the end this time
  frames(4);
  EXPECT_NEAR(zAngle(kettle.localRotation()), -40.f, 1e-3f);
  EXPECT_EQ(button->completes, 1) << "onComplete reached the bound method";
  frames(2);
  button->onUp.invoke();
  frames(1);
  EXPECT_NEAR(zAngle(kettle.localRotation()), -30.f, 1e-3f);
  frames(3);
  EXPECT_NEAR(zAngle(kettle.localRotation()), 0.f, 1e-3f);
  ASSERT_TRUE(anim("Kettle")->tweenHandle()) << "kept for the next touch";

  // Played forward again from code, then paused and resumed.
  TweenAnimation* k = anim("Kettle");
  k->DOPlayForward();
  frames(1);
  k->DOPause();
  frames(2);
  EXPECT_NEAR(zAngle(kettle.localRotation()), -10.f, 1e-3f);
  k->DOPlay();
  frames(3);
  EXPECT_NEAR(zAngle(kettle.localRotation()), -40.f, 1e-3f);
  EXPECT_EQ(button->completes, 2);
}

TEST_F(TweenAnimationTest, EveryTweenWithTheIdRestartsAndRewindsTogether) {
  EXPECT_EQ(tween::find("huati1").size(), 2u);
  Transform& seat = tr("Slide/Seat");
  Transform& flag = tr("Slide/Flag");
  frames(2);
  EXPECT_EQ(seat.localPosition(), (Vec3{0, 0, 0}));

  button->onRide.invoke();  // a listener with the id as its argument
  frames(2);
  expectNear(seat.localPosition(), {1, 0, 0});
  expectNear(flag.position(), {10, 2, 0});
  frames(4);
  expectNear(seat.localPosition(), {2, -1, 0});
  expectNear(seat.position(), {12, -1, 0});
  EXPECT_NEAR(zAngle(seat.localRotation()), -90.f, 1e-2f) << "faces down the slide";
  expectNear(flag.position(), {10, 3, 0});

  // The ride is over: the game rewinds every tween of the slide by the same id.
  EXPECT_EQ(tween::rewind("huati1"), 2);
  EXPECT_EQ(seat.localPosition(), (Vec3{0, 0, 0}));
  expectNear(flag.position(), {10, 1, 0});
  frames(2);
  EXPECT_EQ(seat.localPosition(), (Vec3{0, 0, 0})) << "rewound tweens wait";

  // And the next rider restarts them again, from code this time.
  EXPECT_EQ(tween::restart("huati1"), 2);
  frames(8);
  expectNear(seat.localPosition(), {2, -2, 0});
  // Played backwards by id, the seat rides up the slide facing up it.
  anim("Kettle")->DOPlayBackwardsById("huati1");
  frames(2);
  expectNear(seat.localPosition(), {2, -1, 0});
  EXPECT_NEAR(zAngle(seat.localRotation()), 90.f, 1e-2f);
}

TEST_F(TweenAnimationTest, KilledOrAutoKilledAnimationsIgnoreLaterCalls) {
  TweenAnimation* kettle = anim("Kettle");
  kettle->DOKill();
  EXPECT_FALSE(kettle->tweenHandle());
  button->onDown.invoke();  // logs a warning and does nothing
  frames(4);
  EXPECT_EQ(tr("Kettle").localRotation(), Quat::identity());

  // The star loops twice and dies; a restart afterwards cannot bring it back.
  frames(4);
  TweenAnimation* star = anim("Star");
  EXPECT_FALSE(star->tweenHandle());
  star->DORestart();
  frames(1);
  EXPECT_EQ(tr("Star").localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenAnimationTest, TheTweenGoesWithItsObjectOrItsComponent) {
  GameObject* slide = world.find("Slide");
  TweenHandle seat = anim("Slide/Seat")->tweenHandle();
  ASSERT_TRUE(seat);
  EXPECT_EQ(tween::killTweensOf(world.find("Slide/Flag")), 1) << "its target is the object";
  world.destroy(slide);
  EXPECT_FALSE(seat.isActive());
  EXPECT_EQ(tween::find("huati1").size(), 0u);

  // Only the component: its tween stops by the end of that frame; the object stays.
  GameObject* kettleObj = world.find("Kettle");
  TweenAnimation* kettle = anim("Kettle");
  kettle->DORestart();
  TweenHandle tilt = kettle->tweenHandle();
  frames(1);
  world.destroy(kettle);
  frames(1);
  EXPECT_FALSE(tilt.isActive());
  const Quat at = kettleObj->transform().localRotation();
  frames(3);
  EXPECT_EQ(kettleObj->transform().localRotation(), at);
}

TEST_F(TweenAnimationTest, CopiesMakeTheirOwnTweens) {
  GameObject* copy = world.instantiate(*world.find("Kettle"));
  frames(1);  // the copy's start
  TweenAnimation* a = copy->getComponent<TweenAnimation>();
  ASSERT_TRUE(a->tweenHandle());
  EXPECT_FALSE(a->tweenHandle() == anim("Kettle")->tweenHandle());
  a->DORestart();
  frames(2);
  EXPECT_NEAR(zAngle(copy->transform().localRotation()), -20.f, 1e-3f);
  EXPECT_EQ(tr("Kettle").localRotation(), Quat::identity());
}

TEST(TweenAnimationContent, BadValuesFailTheLoadOrAreLoggedAndSkipped) {
  // A kind that does not exist fails the load, naming the file and the field.
  World w;
  const std::string bad = R"({"objects": [{"name": "X", "components": [
    {"type": "TweenAnimation", "fields": {"kind": "Wobble"}}]}]})";
  w.addSceneProvider([&](const std::string& name) -> std::unique_ptr<SceneBuilder> {
    return name == "B" ? makeJsonSceneBuilder("B.json", bad) : nullptr;
  });
  const std::string err = w.loadScene("B");
  EXPECT_NE(err.find("B.json"), std::string::npos) << err;
  EXPECT_NE(err.find("Wobble"), std::string::npos) << err;

  // A fade with nothing to fade and a path without waypoints make no tween; the object is
  // left as it is.
  World w2;
  w2.setFixedDelta(0.25f);
  GameObject* go = w2.createObject("plain");
  go->transform().setLocalPosition({1, 2, 3});
  auto* fade = go->addComponent<TweenAnimation>();
  fade->kind = TweenAnimationKind::Fade;
  auto* path = go->addComponent<TweenAnimation>();
  path->kind = TweenAnimationKind::Path;
  w2.step(0);
  w2.step(0);
  EXPECT_FALSE(fade->tweenHandle());
  EXPECT_FALSE(path->tweenHandle());
  EXPECT_EQ(go->transform().localPosition(), (Vec3{1, 2, 3}));
}

}  // namespace
