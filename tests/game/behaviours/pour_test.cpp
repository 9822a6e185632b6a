// The pouring tools held by real fingers: how long a can must stay over a plant, what a
// wobble or a near miss does, what letting go stops and rights, the sound after a room
// switch, and the plant that a can waters.
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/FoodTitle.hpp"
#include "game/fixtures/Flowerpot.hpp"
#include "game/interaction/CollOfMyTitle.hpp"
#include "game/interaction/Topple.hpp"
#include "game/interaction/Topple_Goods.hpp"
#include "game/touch/touch_fixture.hpp"

namespace touchtest {
namespace {

using engine::GameObject;
using engine::Vec3;

class Pour : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    game::DontDestory::AllTitleColl.clear();
    game::DontDestory::AllFoodTitleColl.clear();
  }
  void TearDown() override {
    game::DontDestory::AllTitleColl.clear();
    game::DontDestory::AllFoodTitleColl.clear();
    TouchTest::TearDown();
  }

  /// A watering can at (x, 0): a 1 x 1 box a finger carries, a spout with its water, and
  /// the landing box "HitColl" 1.5 right of and 1 below the can (0.6 wide, deep enough to
  /// reach anything in the room).
  game::Topple* can(float x, GameObject* parent = nullptr) {
    GameObject* go = world().createObject("Can", parent ? parent : room(game::SceneNameType::Apartment));
    go->transform().setPosition({x, 0, 0});
    go->addComponent<engine::BoxCollider>();
    canItem = go->addComponent<game::TouchItem>();
    canItem->canMove = true;
    GameObject* spout = world().createObject("Spout", go);
    spout->transform().setLocalPosition({0.5f, 0.3f, 0});
    GameObject* water = world().createObject("Water", spout);
    water->addComponent<engine::ParticleSystem>()->rateOverTime = 30;
    GameObject* hit = world().createObject("HitColl", go);
    hit->transform().setLocalPosition({1.5f, -1, 0});
    hit->addComponent<engine::BoxCollider>()->setSize({0.6f, 0.6f, 40});
    auto* t = go->addComponent<game::Topple>();
    t->hitEnum = {game::FoodEnum::flower};
    t->onHitIn.add([this](engine::Collider* c) { hits.push_back({clock(), c}); });
    made.push_back(go);
    step();
    return t;
  }
  /// A plant whose flat box (1 x 1) is centred at (x, y).
  GameObject* plant(float x, float y) {
    GameObject* go = world().createObject("Plant", room(game::SceneNameType::Apartment));
    // Configured while off, as a scene sets fields before a thing wakes: the title lists the
    // collider under its kind when it is switched on.
    go->setActive(false);
    go->transform().setPosition({x, y, y});
    go->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
    auto* title = go->addComponent<game::FoodTitle>();
    title->foodType = game::FoodEnum::flower;
    title->canComplate = false;
    go->setActive(true);
    made.push_back(go);
    step();
    return go;
  }
  /// Takes away the cans and plants made so far (for the next case of a table).
  void freshScene() {
    input().release(1, at(0, 0));
    tick();
    for (GameObject* go : made) world().destroy(go);
    made.clear();
    hits.clear();
    tick();
  }
  float clock() { return float(frameNo - pressFrame) * kDt; }
  void press(engine::Vec2 at) {
    input().press(1, at);
    pressFrame = frameNo;
    tick();
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      step();
      ++frameNo;
    }
  }
  /// Holds the finger where it is until `seconds` after the press.
  void holdUntil(double seconds) {
    while (clock() < float(seconds) - 1e-4f) tick();
  }

  struct Hit {
    float at;
    engine::Collider* coll;
  };
  game::TouchItem* canItem = nullptr;
  std::vector<Hit> hits;
  std::vector<GameObject*> made;
  int frameNo = 0, pressFrame = 0;
};

TEST_F(Pour, APlantMustStayUnderTheSpoutForTwoChecksAndIsThenWateredEveryHalfSecond) {
  struct Case {
    double hold;
    std::vector<float> expected;  // seconds after the press
  };
  // Checks at 0, 0.5, 1.0, 1.5 s: the first that finds the plant only notes it.
  for (const Case& c : {Case{0.4, {}}, Case{0.9, {0.5f}}, Case{1.6, {0.5f, 1.f, 1.5f}}}) {
    SCOPED_TRACE(c.hold);
    freshScene();
    game::Topple* t = can(0);
    GameObject* p = plant(1.5f, -1);
    press(at(0, 0));
    holdUntil(c.hold);
    input().release(1, at(0, 0));
    tick(framesFor(1.0));  // nothing more after the let-go
    ASSERT_EQ(hits.size(), c.expected.size());
    for (size_t i = 0; i < hits.size(); ++i) {
      EXPECT_NEAR(hits[i].at, c.expected[i], 1.5f * kDt) << i;
      EXPECT_EQ(&hits[i].coll->gameObject(), p);
    }
    EXPECT_FALSE(t->canAddWater) << "the checks stop with the let-go";
  }
  // Taken up again at once over the same plant: the last hold counts for nothing, the first
  // check of the new hold only notes the plant.
  hits.clear();
  press(at(0, 0));
  holdUntil(0.3);
  EXPECT_TRUE(hits.empty());
  holdUntil(0.6);
  EXPECT_EQ(hits.size(), 1u);
  input().release(1, at(0, 0));
  tick();
}

TEST_F(Pour, AWobbleOffThePlantAtACheckStartsTheTwoChecksAgainAndANearMissWatersNothing) {
  can(0);
  plant(1.5f, -1);
  press(at(0, 0));
  // Over the plant at 0; wobbled a unit up at the 0.5 s check; back for 1.0 and 1.5.
  holdUntil(0.4);
  input().move(1, at(0, 1));
  holdUntil(0.6);
  input().move(1, at(0, 0));
  holdUntil(1.6);
  input().release(1, at(0, 0));
  tick();
  ASSERT_EQ(hits.size(), 1u) << "only the second of two checks running waters";
  EXPECT_NEAR(hits[0].at, 1.5f, 1.5f * kDt);

  // Held just beside the plant (the spot's edge 0.1 short of the plant's) for two seconds.
  freshScene();
  can(0);
  plant(1.5f + 0.8f + 0.1f, -1);
  press(at(0, 0));
  holdUntil(2.0);
  input().release(1, at(0, 0));
  tick();
  EXPECT_TRUE(hits.empty());
}

TEST_F(Pour, HeldTheSpoutTipsAndTheWaterRunsLetGoTheSoundStopsAndTheSpoutRightsItselfIn02s) {
  game::Topple* t = can(0);
  engine::Transform* spout = t->transform().find("Spout");
  GameObject* water = t->effect.get();
  ASSERT_NE(water, nullptr);
  EXPECT_FALSE(water->activeSelf()) << "dry until held";
  EXPECT_FALSE(t->toHit_Coll->enabled());
  press(at(0, 0));
  EXPECT_TRUE(water->activeSelf());
  EXPECT_TRUE(t->toHit_Coll->enabled());
  EXPECT_EQ(playing("dropWater"), 1);
  tick(framesFor(0.25));
  EXPECT_NEAR(spout->localEulerAngles().z, 45.f, 0.01f);
  input().release(1, at(0, 0));
  tick();
  EXPECT_EQ(playing("dropWater"), 0);
  EXPECT_FALSE(water->activeSelf());
  EXPECT_FALSE(t->toHit_Coll->enabled());
  tick(framesFor(0.1) - 1);
  const float half = spout->localEulerAngles().z;
  EXPECT_GT(half, 1.f) << "on its way back";
  EXPECT_LT(half, 44.f);
  tick(framesFor(0.1) + 1);
  EXPECT_NEAR(spout->localEulerAngles().z, 0.f, 0.01f);
  // Held again, it pours again: the water's particles come back with it.
  press(at(0, 0));
  tick(5);
  EXPECT_GT(water->getComponent<engine::ParticleSystem>()->particleCount(), 0);
  EXPECT_EQ(playing("dropWater"), 1);
}

TEST_F(Pour, ARoomSwitchThatStopsThePouringSoundLeavesTheNextSoundOnThatPlayerAlone) {
  game::Topple* t = can(0, camObj);  // not inside a room: it stays held through the switch
  press(at(0, 0));
  ASSERT_EQ(playing("dropWater"), 1);
  game::AudioSourceItem* player = t->sourceItem.player();
  dd()->LoadSceneFakeAsync(game::SceneNameType::Princess_Room, true);
  tick(framesFor(3.1));
  EXPECT_EQ(playing("dropWater"), 0) << "the switch stopped every sound";
  EXPECT_FALSE(t->sourceItem) << "the pourer's handle went with it";
  game::SoundHandle other = audio()->PlaySound(game::SoundType::waterPool, false, true);
  ASSERT_TRUE(other);
  EXPECT_EQ(other.player(), player) << "the freed player is the next one used";
  input().release(1, at(0, 0));
  tick();
  EXPECT_TRUE(other) << "letting go of the can does not stop someone else's sound";
  EXPECT_EQ(playing("waterPool"), 1);
}

TEST_F(Pour, ATippingToolUsesItsOwnColliderAndItsOwnTimerOverTitlesAndPlaysNoSound) {
  GameObject* go = world().createObject("Shaker", room(game::SceneNameType::Apartment));
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setSize({1, 1, 40});
  auto* item = go->addComponent<game::TouchItem>();
  item->canMove = true;
  GameObject* lid = world().createObject("Lid", go);
  auto* tg = go->addComponent<game::Topple_Goods>();
  tg->rotate_Tf = engine::Handle<GameObject>(lid);
  tg->detectionTimer = 0.25f;
  tg->hitEnum = {game::_MyTitleEnum::dish};
  tg->onHitIn.add([this](engine::Collider* c) { hits.push_back({clock(), c}); });
  GameObject* dish = world().createObject("Dish", room(game::SceneNameType::Apartment));
  dish->transform().setPosition({0.5f, 0, 0});
  auto* dishBox = dish->addComponent<engine::BoxCollider2D>();
  game::CollOfMyTitle::Add(game::_MyTitleEnum::dish, *dishBox);
  step();
  EXPECT_EQ(tg->toHit_Coll.get(), box);
  press(at(0, 0));
  EXPECT_TRUE(box->enabled()) << "its own collider is never switched off";
  holdUntil(0.6);
  input().release(1, at(0, 0));
  tick(framesFor(0.3));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[0].at, 0.25f, 1.5f * kDt);
  EXPECT_NEAR(hits[1].at, 0.5f, 1.5f * kDt);
  EXPECT_EQ(hits[0].coll, dishBox);
  EXPECT_TRUE(box->enabled());
  EXPECT_NEAR(lid->transform().localEulerAngles().z, 0.f, 0.01f) << "righted after the let-go";
  EXPECT_EQ(playing("dropWater"), 0);
}

TEST_F(Pour, AWateredPlantOpensGrowsAndClosesAgainAfterItsTimeWhichEachWateringRenews) {
  GameObject* p = plant(1.5f, -1);
  GameObject* bud = world().createObject("Bud", p);
  GameObject* bloom = world().createObject("Bloom", p);
  auto* pot = p->addComponent<game::Flowerpot>();
  pot->bloomSeconds = 2;
  can(0);  // made after the plant: the plant finds it at its start
  step();
  EXPECT_TRUE(bud->activeSelf());
  EXPECT_FALSE(bloom->activeSelf());
  press(at(0, 0));
  holdUntil(0.6);
  EXPECT_TRUE(pot->isBloom);
  EXPECT_TRUE(bloom->activeSelf());
  EXPECT_FALSE(bud->activeSelf());
  holdUntil(1.6);  // watered at 1.0 and 1.5 too
  EXPECT_EQ(pot->watered, 3);
  EXPECT_NEAR(p->transform().localScale().x, pot->growScale, 1e-3f);
  input().release(1, at(0, 0));
  holdUntil(3.4);
  EXPECT_TRUE(pot->isBloom) << "2 s after the last watering (1.5 s) it is still open";
  holdUntil(3.6);
  EXPECT_FALSE(pot->isBloom);
  EXPECT_TRUE(bud->activeSelf());
  holdUntil(4.2);
  EXPECT_NEAR(p->transform().localScale().x, 1.f, 1e-3f);
}

TEST_F(Pour, APlantLeftOpenWhileItsRoomWasHiddenClosesOnceTheRoomIsBack) {
  GameObject* p = plant(1.5f, -1);
  auto* pot = p->addComponent<game::Flowerpot>();
  pot->bloomSeconds = 1;
  can(0);
  step();
  pot->Water();
  ASSERT_TRUE(pot->isBloom);
  room(game::SceneNameType::Apartment)->setActive(false);
  tick(framesFor(2));
  room(game::SceneNameType::Apartment)->setActive(true);
  tick(framesFor(1.2));
  EXPECT_FALSE(pot->isBloom);
}

}  // namespace
}  // namespace touchtest
