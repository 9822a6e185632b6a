// The hub: doors that open by themselves on the first arrival, the welcome sound and
// banner, the first-visit voice of each room, and the sliding double door.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "doors_fixture.hpp"
#include "game/navigation/Apartment.hpp"
#include "game/navigation/Apartment_Door.hpp"
#include "game/navigation/Main_OpenDoor.hpp"
#include "game/services/AdPay.hpp"

namespace doorstest {
namespace {

using engine::GameObject;

// ---------------------------------------------------------------------------- doors opened on arrival

class Hub : public DoorsTest {
 protected:
  /// The house with the Apartment behaviour on the Apartment's room object and `open.size()`
  /// doors listed in openDoors (open[i]: that door is open already). Stops just before the
  /// Apartment's first second is over.
  void hub(const std::vector<bool>& open) {
    buildHouse();
    GameObject* apt = room(SceneNameType::Apartment);
    for (size_t i = 0; i < open.size(); ++i) {
      GameObject* go = doorObject(SceneNameType::Apartment, "Door_" + std::to_string(i), {-8.f + 3.f * float(i), 0, 0},
                                  SceneNameType::Princess_Room, open[i]);
      go->addComponent<game::MyCollButton>();
      auto* d = go->addComponent<game::Main_OpenDoor>();
      addPictures(go, d->openDoor, d->closeDoor);
      if (open[i]) {  // drawn open
        d->openDoor->setActive(true);
        d->closeDoor->setActive(false);
      }
      doors.push_back(d);
    }
    apartment = apt->addComponent<game::Apartment>();
    for (game::Main_OpenDoor* d : doors) apartment->openDoors.emplace_back(d);
    step();  // the Apartment's start
    step(framesFor(1.0) - 2);
  }
  bool isOpen(size_t i) { return doors[i]->gameObject().getComponent<game::DoorType>()->isDoorOpen; }
  int openCount() {
    int n = 0;
    for (size_t i = 0; i < doors.size(); ++i) n += isOpen(i) ? 1 : 0;
    return n;
  }

  game::Apartment* apartment = nullptr;
  std::vector<game::Main_OpenDoor*> doors;
};

TEST_F(Hub, TwoListedDoorsOpenOneSecondAfterTheFirstStart) {
  struct Case {
    std::vector<bool> open;
    int sounds;  // doors that had to be opened
  };
  for (const Case& c : {Case{{false, false}, 2}, Case{{true, true}, 0}, Case{{true, false}, 1}, Case{{false, true}, 1}}) {
    SCOPED_TRACE(::testing::PrintToString(c.open));
    freshWorld();
    world().setFixedDelta(kFrame);
    doors.clear();
    hub(c.open);
    const int before = openCount();
    uint64_t mark = voiceMark();
    step();  // not yet a second
    EXPECT_EQ(openCount(), before);
    EXPECT_EQ(apartment->openDoors.size(), 2u);
    step();
    EXPECT_EQ(openCount(), 2) << "both entries open";
    EXPECT_TRUE(apartment->openDoors.empty()) << "each chosen entry is taken off";
    EXPECT_EQ(voicesSince(mark), c.sounds) << "a door already open is taken off without a sound";
    EXPECT_EQ(playing("openDoor"), c.sounds);
    for (size_t i = 0; i < doors.size(); ++i) {
      EXPECT_TRUE(doors[i]->openDoor->activeSelf()) << "door " << i;
      EXPECT_FALSE(doors[i]->closeDoor->activeSelf()) << "door " << i;
    }
    EXPECT_FALSE(switching()) << "opened, not walked through";
  }
}

TEST_F(Hub, TheTwoDoorsAreDrawnFromTheWorldsRandomSource) {
  // Four doors: every seed opens two different ones, the same seed the same two, and over
  // a few seeds every door gets its turn.
  std::set<size_t> everOpened;
  std::set<std::vector<size_t>> pairs;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    std::vector<size_t> firstRun;
    for (int run = 0; run < 2; ++run) {
      freshWorld();
      world().setFixedDelta(kFrame);
      world().random().seed(seed);
      doors.clear();
      hub({false, false, false, false});
      step(2);
      std::vector<size_t> opened;
      for (size_t i = 0; i < doors.size(); ++i)
        if (isOpen(i)) opened.push_back(i);
      ASSERT_EQ(opened.size(), 2u) << "seed " << seed;
      EXPECT_EQ(apartment->openDoors.size(), 2u) << "the two left are still listed";
      if (run == 0) firstRun = opened;
      else EXPECT_EQ(opened, firstRun) << "seed " << seed << " is reproducible";
      everOpened.insert(opened.begin(), opened.end());
      pairs.insert(opened);
    }
  }
  EXPECT_EQ(everOpened.size(), 4u);
  EXPECT_GT(pairs.size(), 2u);
}

// ---------------------------------------------------------------------------- room changes

TEST_F(Hub, TheApartmentSoundsItsWelcomeAndAsksForTheBannerAFractionLater) {
  buildHouse();
  room(SceneNameType::Apartment)->addComponent<game::Apartment>();
  game::AdPay* ads = game::MonoSingleton<game::AdPay>::Instances();
  switchTo(SceneNameType::Princess_Room);
  dd()->LoadSceneFakeAsync(SceneNameType::Apartment, false);
  step(framesFor(2.5));  // the Apartment is shown and announced in this frame
  ASSERT_EQ(global->ActiveScene_Enum, SceneNameType::Apartment);
  EXPECT_EQ(playing("apartmentOutSide_"), 1);
  step(framesFor(0.5));  // 3 s: the overlay takes its banner down
  EXPECT_FALSE(ads->bannerShown);
  step(framesFor(0.1) - 1);
  EXPECT_FALSE(ads->bannerShown) << "not before 0.6 s";
  step();
  EXPECT_TRUE(ads->bannerShown) << "0.6 s after the welcome sound, at the top";
}

TEST_F(Hub, ARoomsFirstVisitPlaysThePaintVoiceAndIsSaved) {
  buildHouse();
  room(SceneNameType::Apartment)->addComponent<game::Apartment>();
  step();
  auto went = [this] { return save()->DataInfo().wentInScene; };
  auto arrive = [this](SceneNameType t, bool in) {
    dd()->LoadSceneFakeAsync(t, in);
    step(framesFor(2.5));
    EXPECT_EQ(global->ActiveScene_Enum, t);
  };
  // Each step: where to go, whether the paint voice plays there, the visited rooms after.
  struct Visit {
    SceneNameType room;
    bool in;
    bool voice;
    std::vector<SceneNameType> went;
  };
  const std::vector<Visit> visits = {
      {SceneNameType::Ice_Room, true, true, {SceneNameType::Ice_Room}},
      {SceneNameType::Apartment, false, false, {SceneNameType::Ice_Room}},
      {SceneNameType::Ice_Room, true, false, {SceneNameType::Ice_Room}},
      {SceneNameType::NumPaint, true, false, {SceneNameType::Ice_Room}},
      {SceneNameType::Sports_Room, true, true, {SceneNameType::Ice_Room, SceneNameType::Sports_Room}},
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(engine::enumName(v.room));
    arrive(v.room, v.in);
    EXPECT_EQ(playing("playPaint_"), v.voice ? 1 : 0);
    EXPECT_EQ(went(), v.went);
    // Saved at once: the stored document already says so.
    std::optional<game::MyDataInfo> stored = game::MyDataInfo::FromJson(this->stored("data"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->wentInScene, v.went);
    step(framesFor(0.5) + 1);
  }
}

// ---------------------------------------------------------------------------- sliding double door

class SlidingDoor : public DoorsTest {
 protected:
  /// Leaves placed open at x -1.5 (left) and 1.5 (right), shut at -0.5 and 0.5.
  void build(bool isOpened) {
    house();
    GameObject* go = world().createObject("Apartment_Door", room(SceneNameType::Apartment));
    go->setActive(false);
    go->transform().setLocalPosition({5, 0, 0});
    go->addComponent<engine::BoxCollider>()->setSize({4, 4, 1});
    left = world().createObject("Left", go);
    left->transform().setLocalPosition({-1.5f, 0.25f, 0.5f});
    right = world().createObject("Right", go);
    right->transform().setLocalPosition({1.5f, -0.25f, 0.75f});
    heart = world().createObject("Heart", go);
    door = go->addComponent<game::Apartment_Door>();
    door->leftDoor = engine::Handle<GameObject>(left);
    door->rightDoor = engine::Handle<GameObject>(right);
    door->leftDoorClosePosX = -0.5f;
    door->rightDoorClosePosX = 0.5f;
    door->isOpened = isOpened;
    door->heart = engine::Handle<GameObject>(heart);
    go->setActive(true);
    step();
  }
  float lx() { return left->transform().localPosition().x; }
  float rx() { return right->transform().localPosition().x; }
  /// A click through the pointer (press, then release a frame later).
  void click() { tapOn(&door->gameObject()); }

  game::Apartment_Door* door = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  GameObject* heart = nullptr;
};

TEST_F(SlidingDoor, StartsAsSetKeepingWhereTheSceneHasTheLeavesOpen) {
  for (bool isOpened : {false, true}) {
    SCOPED_TRACE(isOpened ? "open at start" : "shut at start");
    freshWorld();
    world().setFixedDelta(kFrame);
    build(isOpened);
    EXPECT_FLOAT_EQ(door->leftDoorOpenPosX, -1.5f);
    EXPECT_FLOAT_EQ(door->rightDoorOpenPosX, 1.5f);
    EXPECT_FLOAT_EQ(lx(), isOpened ? -1.5f : -0.5f);
    EXPECT_FLOAT_EQ(rx(), isOpened ? 1.5f : 0.5f);
    EXPECT_FLOAT_EQ(left->transform().localPosition().y, 0.25f) << "only x moves";
    EXPECT_FLOAT_EQ(right->transform().localPosition().z, 0.75f);
    EXPECT_EQ(heart->activeSelf(), isOpened);
  }
}

TEST_F(SlidingDoor, AClickSlidesBothLeavesInHalfASecondAndTheHeartGoesWhenTheLeftLeafIsShut) {
  build(false);
  click();
  EXPECT_TRUE(door->isOpened);
  EXPECT_TRUE(heart->activeSelf()) << "shown as soon as it opens";
  step(framesFor(0.25));
  EXPECT_LT(lx(), -0.5f);
  EXPECT_GT(lx(), -1.5f);
  EXPECT_GT(rx(), 0.5f);
  EXPECT_LT(rx(), 1.5f);
  step(framesFor(0.25));
  EXPECT_FLOAT_EQ(lx(), -1.5f);
  EXPECT_FLOAT_EQ(rx(), 1.5f);

  click();
  EXPECT_FALSE(door->isOpened);
  step(framesFor(0.5) - 2);
  EXPECT_TRUE(heart->activeSelf()) << "until the left leaf arrives";
  step(2);
  EXPECT_FLOAT_EQ(lx(), -0.5f);
  EXPECT_FLOAT_EQ(rx(), 0.5f);
  EXPECT_FALSE(heart->activeSelf());
}

TEST_F(SlidingDoor, ASecondQuickClickTurnsTheLeavesRoundFromWhereTheyAre) {
  build(false);
  click();
  step(framesFor(0.2));
  const float lTurn = lx(), rTurn = rx();
  ASSERT_LT(lTurn, -0.6f);
  click();  // the release frame: the turn happens here
  EXPECT_FALSE(door->isOpened);
  // The leaves carry on from where they were, a frame of closing away: no jump.
  EXPECT_NEAR(lx(), lTurn, 0.1f);
  EXPECT_NEAR(rx(), rTurn, 0.1f);
  EXPECT_TRUE(heart->activeSelf());
  float lastL = lx();
  for (int i = 0; i < framesFor(0.5); ++i) {
    step();
    EXPECT_GE(lx(), lastL - 1e-5f) << "closing all the way, frame " << i;
    lastL = lx();
  }
  EXPECT_FLOAT_EQ(lx(), -0.5f);
  EXPECT_FLOAT_EQ(rx(), 0.5f);
  EXPECT_FALSE(heart->activeSelf());
  step(framesFor(0.5));
  EXPECT_FLOAT_EQ(lx(), -0.5f) << "the opening slide was stopped, not left to run on";
}

}  // namespace
}  // namespace doorstest
