// The self-running motions and the pointer-driven ones: spinner, dial, pulse, homing mover,
// sprite drag, and the tween keeper.
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/interaction/CameraUtil.hpp"
#include "game/interaction/Move_Star.hpp"
#include "game/interaction/PlayObj.hpp"
#include "game/interaction/Rotate_Util.hpp"
#include "game/interaction/SpriteDrag.hpp"
#include "game/interaction/Translate.hpp"
#include "game/interaction/scale.hpp"
#include "game/touch/touch_fixture.hpp"

namespace touchtest {
namespace {

using engine::GameObject;
using engine::Vec3;

using Motion = TouchTest;

TEST_F(Motion, ASpinnerTurnsItsTargetThreeDegreesAFrameAndItselfWithoutOne) {
  GameObject* fan = world().createObject("Fan");
  GameObject* blades = world().createObject("Blades", fan);
  fan->addComponent<game::Translate>()->G = engine::Handle<GameObject>(blades);
  GameObject* wheel = world().createObject("Wheel");
  wheel->addComponent<game::Translate>();
  // Ten frames at three degrees each make 30. The blades hang under the fan, so the checks read
  // local angles: a fan that turned as well would show in its own angle and not hide in that of
  // its child.
  step(10);
  EXPECT_NEAR(blades->transform().localEulerAngles().z, 30.f, 0.05f);
  EXPECT_NEAR(fan->transform().localEulerAngles().z, 0.f, 0.05f);
  EXPECT_NEAR(wheel->transform().localEulerAngles().z, 30.f, 0.05f);
  // The angle is read back wrapped to one turn: 130 frames x 3 = 390, and 390 - 360 = 30, the same
  // figure as after the first ten frames.
  step(120);  // round and round: 390 degrees in all
  EXPECT_NEAR(blades->transform().localEulerAngles().z, 30.f, 0.05f);
}

TEST_F(Motion, APulseWaitsTwoSecondsThenBreathesBetween085And1) {
  GameObject* star = world().createObject("Star");
  auto* s = star->addComponent<game::scale>();
  // Stops a tenth of a second short of the two-second wait, so frame rounding cannot let the pulse
  // begin. The scale is then still untouched and can be compared exactly.
  step(framesFor(1.9));
  EXPECT_EQ(star->transform().localScale().x, 1.f) << "still for the first two seconds";
  // lo starts at the resting scale and hi below any scale expected here, so the first sample
  // already sets hi. The frames still inside the wait read 1, so hi only shows that the pulse does
  // not overshoot; grewBack is what proves the return.
  float lo = 1, hi = 0;
  bool shrank = false, grewBack = false;
  float last = 1;
  for (int i = 0; i < framesFor(3); ++i) {
    step();
    const float v = star->transform().localScale().x;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    if (v < last) shrank = true;
    // Growth counts only once a shrink has been seen, so the order of the two halves is checked
    // too.
    if (shrank && v > last) grewBack = true;
    last = v;
  }
  EXPECT_TRUE(shrank);
  EXPECT_TRUE(grewBack);
  // The scale is sampled once a frame and may step past its turning point between two samples,
  // hence the tolerance.
  EXPECT_NEAR(lo, 0.85f, 0.015f);
  EXPECT_NEAR(hi, 1.f, 0.015f);
  // The loop above read x; comparing Value with y shows that both axes follow the same number.
  EXPECT_EQ(s->Value, star->transform().localScale().y);
  EXPECT_GT(s->id, 0);
}

TEST_F(Motion, AHomingMoverArrivesAtItsSpeedRaisesItsEndOnceAndStops) {
  GameObject* star = world().createObject("Star");
  GameObject* board = world().createObject("Board");
  board->transform().setPosition({3, 4, 0});  // 5 units away
  auto* m = star->addComponent<game::Move_Star>();
  // Five units at 10 a second make a trip of half a second, which the two waits below are measured
  // against.
  m->speed = 10;
  m->target_Tf = engine::Handle<GameObject>(board);
  int ends = 0;
  m->onMoveFinished.add([&] { ++ends; });
  step();  // starts, first step
  // The start frame above is already one of the quarter second's frames, so it is taken off here.
  step(framesFor(0.25) - 1);
  const Vec3 mid = star->transform().position();
  EXPECT_NEAR(std::hypot(mid.x, mid.y), 2.5f, 0.2f) << "10 a second for a quarter second";
  // Brings the total to about 0.75 s, well past the arrival at 0.5 s. A mover that raised its end
  // on every frame after arriving would be counted more than once.
  step(framesFor(0.5));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(m->canMove);
  const Vec3 end = star->transform().position();
  EXPECT_NEAR(end.x, 3.f, 0.1f);
  EXPECT_NEAR(end.y, 4.f, 0.1f);
  board->transform().setPosition({-3, 0, 0});
  step(10);
  EXPECT_EQ(star->transform().position(), end) << "stopped: it no longer follows";
  EXPECT_EQ(ends, 1);
}

TEST_F(Motion, ADialTurnsABitOnAPressAndClockwiseAsTheFingerGoesUp) {
  GameObject* dial = world().createObject("Dial");
  dial->transform().setPosition({2, 0, 1});
  dial->addComponent<engine::BoxCollider>();
  auto* r = dial->addComponent<game::Rotate_Util>();
  step();
  input().press(1, at(2, 0));
  step();
  // z holds the turn of this one frame, 500 degrees a second times the frame time; at 60 frames a
  // second that would be about 8.33 degrees.
  EXPECT_NEAR(r->z, kDt * 500, 1e-3f);
  const float afterPress = dial->transform().localEulerAngles().z;
  EXPECT_NEAR(afterPress, kDt * 500, 1e-2f);
  input().move(1, at(2, 0.5f));  // half a unit up
  step();
  EXPECT_LT(r->z, 0.f) << "up turns it clockwise";
  const float designUp = game::CameraUtil::DesignDistance(at(2, 0), at(2, 0.5f));
  // The drag replaces the amount from the press and does not add to it, otherwise z would still
  // contain the +kDt * 500 from before. The finger's path is measured in design units, then scaled
  // by 0.1 and by the same 500 degrees a second, with the sign turned for upward.
  EXPECT_NEAR(r->z, -(designUp * 0.1f * kDt * 500), 1e-2f);
  input().release(1, at(2, 0.5f));
  step();
}

TEST_F(Motion, ASpriteIsDraggedOnlyByAPressOnItAndLetGoWhenThePointerLifts) {
  GameObject* knob = world().createObject("Knob");
  knob->transform().setPosition({-2, 0, 0});
  auto* sr = knob->addComponent<engine::SpriteRenderer>();
  auto tex = std::make_shared<engine::Texture2D>(100, 100);
  // Centred on x = -2, the sprite reaches from -2.5 to -1.5. The press at -1.4 therefore misses by
  // 0.1, while the one at (-1.6, 0.3) lands inside.
  sr->setSprite(engine::Sprite::create(tex, {0.5f, 0.5f}, 100));  // 1 x 1 unit
  auto* d = knob->addComponent<game::SpriteDrag>();
  // A board that carries such a knob keeps the fingers on it (else the room would scroll
  // under the very finger that drags the knob): a touchable that holds its swipes.
  GameObject* board = world().createObject("Board");
  board->transform().setPosition({0, 0, 1});
  board->addComponent<engine::BoxCollider>()->setSize({16, 8, 1});
  board->addComponent<game::TouchItem>()->holdsSwipes = true;
  step();
  // A near miss just beside it: nothing.
  input().press(1, at(-1.4f, 0));
  step();
  EXPECT_FALSE(d->isDrag);
  // A finger that went down off the knob must not pick it up later by moving.
  input().move(1, at(1, 1));
  step();
  input().release(1, at(1, 1));
  step();
  EXPECT_EQ(knob->transform().position(), (Vec3{-2, 0, 0}));
  // On its edge: taken, and it follows.
  input().press(1, at(-1.6f, 0.3f));
  step();
  EXPECT_TRUE(d->isDrag);
  input().move(1, at(1, 1));
  step();
  // The knob's centre goes to the finger itself. The grab was 0.4 right of and 0.3 above the
  // centre; had that offset been kept, the knob would stand at (0.6, 0.7).
  EXPECT_NEAR(knob->transform().position().x, 1.f, 1e-3f);
  EXPECT_NEAR(knob->transform().position().y, 1.f, 1e-3f);
  input().release(1, at(1, 1));
  step();
  EXPECT_FALSE(d->isDrag);
  // The knob now lies around (1, 1), so this press is well off it and the move that follows must
  // leave it alone.
  input().press(1, at(4, 2));
  step();
  input().move(1, at(5, 2));
  step();
  EXPECT_NEAR(knob->transform().position().x, 1.f, 1e-3f) << "let go, it stays";
  input().release(1, at(5, 2));
  step();
}

TEST_F(Motion, ATweenKeeperKillsAllSixOfItsTweensWithoutFinishingThem) {
  GameObject* go = world().createObject("Ball");
  auto* p = go->addComponent<game::PlayObj>();
  step();
  engine::Transform& tf = go->transform();
  // Holds pointers to the keeper's own fields, so the list sees the handles assigned below and not
  // the empty ones from before.
  std::vector<engine::TweenHandle*> all{&p->rotateTween, &p->ancherMove_Tween, &p->moveX_Tween,
                                        &p->moveY_Tween,  &p->localMove_Tween,  &p->move_Tween};
  p->rotateTween = engine::tween::rotateLocal(tf, Vec3{0, 0, 90}, 1);
  p->ancherMove_Tween = engine::tween::moveLocal(tf, Vec3{5, 5, 0}, 1);
  p->moveX_Tween = engine::tween::moveX(tf, 5, 1);
  p->moveY_Tween = engine::tween::moveY(tf, 5, 1);
  p->localMove_Tween = engine::tween::moveLocal(tf, Vec3{5, 0, 0}, 1);
  p->move_Tween = engine::tween::move(tf, Vec3{5, 5, 5}, 1);
  // Each tween lasts a second, so after three frames none can have ended by itself.
  step(3);
  for (engine::TweenHandle* h : all) EXPECT_TRUE(h->isActive());
  p->KillTweens();
  for (engine::TweenHandle* h : all) EXPECT_FALSE(h->isActive());
  const Vec3 at = tf.position();
  // Longer than the full second of a tween: one that survived the kill would have moved the ball
  // by now.
  step(framesFor(1.2));
  EXPECT_EQ(tf.position(), at) << "killed where they were, not finished";
  // Completing a tween on the kill would have put x at 5; three frames of a one-second move stay
  // far below 1.
  EXPECT_LT(at.x, 1.f);
}

}  // namespace
}  // namespace touchtest
