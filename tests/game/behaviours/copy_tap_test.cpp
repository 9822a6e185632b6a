// The copy source, the tap effect and the drag smoke under real fingers: one copy per
// finger, handed over in the touch-down, pooled copies that start clean, taps that wobble or
// miss, and smoke that fades by itself.
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/fixtures/Toys.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyConst.hpp"
#include "game/interaction/CameraUtil.hpp"
#include "game/interaction/ClickToCreateEffect.hpp"
#include "game/interaction/DragEffect.hpp"
#include "game/interaction/DragToCreateSth.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/touch/touch_fixture.hpp"

namespace touchtest {
namespace {

using engine::GameObject;
using engine::Vec3;

/// The thing a source hands out: follows its finger and notes its own down and up.
class Sticker : public game::Goods {
 public:
  int downs = 0, ups = 0, clicks = 0;
  void awake() override {
    Goods::awake();
    MyOnTouchDown.add(this, [this] { ++downs; });
    MyOnTouchUp.add(this, [this] { ++ups; });
    MyOnTouchClick.add(this, [this] { ++clicks; });
  }
};
DH_REGISTER_COMPONENT(Sticker);

class Copy : public TouchTest {
 protected:
  /// A sticker pile at (x, 0) handing out copies of a switched-off sticker.
  game::DragToCreateSth* source(float x) {
    GameObject* original = world().createObject("Sticker");
    original->addComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f, 1});
    original->addComponent<engine::SpriteRenderer>();
    original->addComponent<Sticker>();
    original->setActive(false);
    GameObject* go = world().createObject("Pile", room(game::SceneNameType::Apartment));
    go->transform().setPosition({x, 0, 0});
    go->addComponent<engine::BoxCollider>();
    auto* s = go->addComponent<game::DragToCreateSth>();
    s->toCreate_Obj = engine::Handle<GameObject>(original);
    step();
    return s;
  }
  std::vector<GameObject*> copies() {
    std::vector<GameObject*> out;
    for (auto& h : game::MonoSingleton<game::GameObjectPool>::Instances()->cache["Sticker"])
      if (GameObject* g = h.get()) out.push_back(g);
    return out;
  }
};

TEST_F(Copy, TheFingerOnASourceDragsANewCopyAndTheSourceStaysWhereItIs) {
  game::DragToCreateSth* pile = source(2);
  input().press(1, at(2.1f, 0.1f));
  step();
  std::vector<GameObject*> made = copies();
  ASSERT_EQ(made.size(), 1u);
  GameObject* copy = made[0];
  auto* sticker = copy->getComponent<Sticker>();
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), &room(game::SceneNameType::Apartment)->transform());
  EXPECT_EQ(sticker->downs, 1) << "its own lift ran once";
  EXPECT_EQ(sticker->FingerID, 1);
  EXPECT_EQ(pile->FingerID, -1);
  EXPECT_FALSE(pile->touchOn) << "the source is no longer held";
  EXPECT_EQ(sticker->ThisSortingOrder(), game::MyConst::DragAddSorting);
  for (int i = 1; i <= 10; ++i) {
    input().move(1, at(2.1f + 0.4f * float(i), 0.1f - 0.2f * float(i)));
    step();
  }
  EXPECT_NEAR(copy->transform().position().x, 6.1f, 1e-3f);
  EXPECT_NEAR(copy->transform().position().y, -1.9f, 1e-3f);
  EXPECT_EQ(pile->transform().position(), (Vec3{2, 0, 0}));
  input().release(1, at(6.1f, -1.9f));
  step();
  EXPECT_EQ(sticker->ups, 1);
  EXPECT_EQ(sticker->clicks, 0);
  EXPECT_EQ(sticker->FingerID, -1);
  EXPECT_EQ(frame()->fingerCount, 0) << "one finger, one thing held, and now none";
  EXPECT_EQ(pile->transform().position(), (Vec3{2, 0, 0}));
}

TEST_F(Copy, TwoFingersOnTheSourceTakeTwoCopiesEachFollowingItsOwnFinger) {
  source(2);
  // Close together, in one frame: the first copy, made under the first finger, would cover
  // the second finger's point.
  input().press(1, at(2.f, 0));
  input().press(2, at(2.1f, 0.1f));
  step();
  std::vector<GameObject*> made = copies();
  ASSERT_EQ(made.size(), 2u);
  input().move(1, at(-1, 0));
  input().move(2, at(5, 2));
  step();
  auto held = [&](int finger) -> GameObject* {
    for (GameObject* g : made)
      if (g->getComponent<Sticker>()->FingerID == finger) return g;
    return nullptr;
  };
  ASSERT_NE(held(1), nullptr);
  ASSERT_NE(held(2), nullptr);
  EXPECT_NEAR(held(1)->transform().position().x, -1.f, 1e-3f);
  EXPECT_NEAR(held(2)->transform().position().x, 5.f, 1e-3f);
  EXPECT_EQ(frame()->fingerCount, 2);
  input().release(1, at(-1, 0));
  input().release(2, at(5, 2));
  step();
  EXPECT_EQ(frame()->fingerCount, 0);
  for (GameObject* g : made) EXPECT_TRUE(g->getComponent<engine::BoxCollider>()->enabled()) << "a finger can take it again";
}

TEST_F(Copy, APooledCopyTakenAgainStartsCleanAndANearMissTakesNothing) {
  source(2);
  // A long drag, then the copy is given back.
  input().press(1, at(2, 0));
  step();
  input().move(1, at(7, 0));
  step();
  input().release(1, at(7, 0));
  step();
  GameObject* first = copies().at(0);
  game::MonoSingleton<game::GameObjectPool>::Instances()->MyDestory(first);
  step();
  // A wobbly tap on the source: the same object comes out, and its old drag is forgotten,
  // so the tap is a tap and the copy stays where the finger was.
  input().press(1, at(2, 0));
  step();
  ASSERT_EQ(copies().size(), 1u);
  EXPECT_EQ(copies()[0], first);
  input().move(1, at(2.1f, 0.05f));
  step();
  input().release(1, at(2.1f, 0.05f));
  step();
  auto* sticker = first->getComponent<Sticker>();
  EXPECT_EQ(sticker->clicks, 1);
  EXPECT_NEAR(first->transform().position().x, 2.f, 1e-3f);
  // Just beside the source's box (it ends at x 2.5).
  input().press(1, at(2.6f, 0));
  step();
  input().release(1, at(2.6f, 0));
  step();
  EXPECT_EQ(copies().size(), 1u);
}

TEST_F(Copy, ASourceWithNothingToCopyStaysAnOrdinaryTouchAndSaysSo) {
  GameObject* go = world().createObject("Empty", room(game::SceneNameType::Apartment));
  go->addComponent<engine::BoxCollider>();
  auto* s = go->addComponent<game::DragToCreateSth>();
  s->toCreate_Template = "NoSuchThing/Anywhere";
  step();
  input().press(1, at(0, 0));
  step();
  EXPECT_EQ(s->FingerID, 1) << "no copy: the finger stays on the source";
  EXPECT_FALSE(s->go_TouchItem);
  input().release(1, at(0, 0));
  step();
  EXPECT_EQ(frame()->fingerCount, 0);
}

class Effects : public TouchTest {
 protected:
  /// A button at (x, 0) that puts out a one-shot sparkle: a burst of 5 that lives 0.5 s and
  /// then switches itself off.
  game::ClickToCreateEffect* tapper(float x) {
    GameObject* sparkle = world().createObject("Sparkle");
    auto* ps = sparkle->addComponent<engine::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 5}};
    ps->startLifetime = {0.5f, 0.5f};
    ps->stopAction = engine::ParticleStopAction::Disable;
    sparkle->setActive(false);
    GameObject* go = world().createObject("Bell", room(game::SceneNameType::Apartment));
    go->transform().setPosition({x, 0, 1});
    go->addComponent<engine::BoxCollider>();
    go->addComponent<game::MyCollButton>();
    auto* c = go->addComponent<game::ClickToCreateEffect>();
    c->effect = engine::Handle<GameObject>(sparkle);
    step();
    return c;
  }
  std::vector<GameObject*> sparkles() {
    std::vector<GameObject*> out;
    for (auto& h : game::MonoSingleton<game::GameObjectPool>::Instances()->cache["Sparkle"])
      if (GameObject* g = h.get()) out.push_back(g);
    return out;
  }
  void tapAt(engine::Vec2 down, engine::Vec2 up) {
    input().press(1, down);
    step();
    input().move(1, up);
    step();
    input().release(1, up);
    step();
  }
};

TEST_F(Effects, AWobblyTapPutsTheEffectWhereTheFingerWasASwipeOrAMissPutsNone) {
  tapper(3);
  const engine::Vec2 lift = at(3.3f, 0.15f);
  tapAt(at(3.2f, 0.1f), lift);
  ASSERT_EQ(sparkles().size(), 1u);
  GameObject* s = sparkles()[0];
  // The room follows a wobbling finger on a button as on the wall, so the point under the
  // lift is the room's point that was pressed.
  const Vec3 under = game::CameraUtil::MainScreenToWorld(lift, 0);
  EXPECT_NEAR(s->transform().position().x, under.x, 0.02f) << "where the finger lifted";
  EXPECT_NEAR(s->transform().position().y, under.y, 0.02f);
  EXPECT_NEAR(under.x, 3.2f, 0.02f);
  EXPECT_EQ(s->transform().parent(), nullptr);
  EXPECT_GT(s->getComponent<engine::ParticleSystem>()->particleCount(), 0);
  tapAt(at(3, 0), at(5, 0));  // a swipe that began on it
  tapAt(at(3.6f, 0), at(3.6f, 0));  // beside it
  EXPECT_EQ(sparkles().size(), 1u);
}

TEST_F(Effects, AnEffectThatHasEndedIsTakenAgainAndAFixedPointIsUsedWhenSet) {
  game::ClickToCreateEffect* c = tapper(3);
  GameObject* point = world().createObject("Top", &c->gameObject());
  point->transform().setLocalPosition({0, 1, 0});
  c->createPoint = engine::Handle<GameObject>(point);
  tapAt(at(3, 0), at(3, 0));
  tapAt(at(3, 0), at(3, 0));
  ASSERT_EQ(sparkles().size(), 2u) << "the first was still showing";
  for (GameObject* s : sparkles()) EXPECT_EQ(s->transform().position(), (Vec3{3, 1, 1}));
  step(framesFor(1.0));
  for (GameObject* s : sparkles()) EXPECT_FALSE(s->activeSelf()) << "over, it gave itself back";
  tapAt(at(3, 0), at(3, 0));
  EXPECT_EQ(sparkles().size(), 2u) << "taken again, not made anew";
}

TEST_F(Effects, CarriedAToySmokesLetGoTheSmokeStopsAndWhatIsThereFades) {
  GameObject* go = world().createObject("Broom", room(game::SceneNameType::Apartment));
  auto* toy = go->addComponent<game::Toys>();
  toy->EditorDefaults();
  GameObject* smoke = world().createObject("Smoke", go);
  auto* ps = smoke->addComponent<engine::ParticleSystem>();
  ps->startLifetime = {0.5f, 0.5f};
  smoke->setActive(false);
  auto* de = go->addComponent<game::DragEffect>();
  step();
  EXPECT_EQ(de->smoke_Part.get(), ps);
  input().press(1, at(0, 0));
  step();
  EXPECT_TRUE(smoke->activeSelf());
  EXPECT_FLOAT_EQ(ps->rateOverTime, 20.f);
  for (int i = 0; i < 30; ++i) {
    input().move(1, at(0.05f * float(i), 0));
    step();
  }
  const int carried = ps->particleCount();
  EXPECT_GE(carried, 8);  // 20 a second, half a second of life
  input().release(1, at(1.5f, 0));
  step();
  EXPECT_FLOAT_EQ(ps->rateOverTime, 0.f);
  EXPECT_TRUE(smoke->activeSelf());
  EXPECT_GT(ps->particleCount(), 0) << "the smoke already out stays a moment";
  step(framesFor(0.6));
  EXPECT_EQ(ps->particleCount(), 0) << "and fades by itself";
}

}  // namespace
}  // namespace touchtest
