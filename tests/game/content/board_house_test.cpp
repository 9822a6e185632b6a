// The character board of the shipped house, played with fingers: every doll starts on it and
// the rooms' start places call their own off it, the open button in the themed rooms only, a doll taken off it and put back, two fingers at
// once, the dolls of a room going onto it as the room is left, a walk through a door that
// leads nowhere, and the back button pressed while a doll is held.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "support/frames.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/BanShi.hpp"
#include "game/characters/Bed_Bed.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/CharacterPoint.hpp"
#include "game/characters/CharacterThroughDoorPoint.hpp"
#include "game/characters/FitScroll.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/MoveCam.hpp"
#include "game/interaction/TouchFrame.hpp"
#include "game/navigation/DoorType.hpp"
#include "game/startup/startup_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using game::SceneNameType;

using testsupport::kFrame;
using testsupport::framesFor;

class HouseBoard : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(openHouseAtApartment());
    board = game::MonoSingleton<game::BanShi>::TryInstance();
    ASSERT_NE(board, nullptr) << "the main scene has a board";
    Transform* list = board->transform().findDeep("ScrollRange");
    ASSERT_NE(list, nullptr);
    strip = list->gameObject().getComponent<game::FitScroll>();
    ASSERT_NE(strip, nullptr);
    scroll = list->parent()->gameObject().getComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
  }

  void go(SceneNameType room, bool in = true) {
    dd()->LoadSceneFakeAsync(room, in);
    step(framesFor(3.0) + 2);
    ASSERT_EQ(game::MonoSingleton<game::MyGlobal>::Instances()->ActiveScene_Enum, room);
  }

  engine::Input& input() { return world().service<engine::Input>(); }
  Transform* list() { return &strip->transform(); }
  game::TouchFrame* frame() { return game::MonoSingleton<game::TouchFrame>::Instances(); }

  std::vector<game::Character*> entries() {
    std::vector<game::Character*> out;
    for (int i = 0; i < list()->childCount(); ++i)
      if (auto* c = list()->child(i)->gameObject().getComponent<game::Character>()) out.push_back(c);
    return out;
  }
  /// Every doll of the house but `here` (the ones standing in the room).
  static std::set<std::string> allBut(std::set<std::string> here) {
    std::set<std::string> out;
    for (const char* d : {"mao", "lu", "shizi", "tuzi", "houzi", "niao", "hema", "gou", "zhu", "yang", "baozi", "banma", "niu"})
      if (!here.count(d)) out.insert(d);
    return out;
  }
  /// The entries a finger can reach: the strip is wider than the screen, so the ones at its
  /// ends wait beyond the edges until it is scrolled.
  std::vector<game::Character*> inView() {
    std::vector<game::Character*> out;
    const float camX = engine::Camera::main()->transform().position().x;
    for (game::Character* c : entries())
      if (std::abs(bodyOf(c).x - camX) < 8.5f) out.push_back(c);
    return out;
  }
  std::set<std::string> entryNames() {
    std::set<std::string> out;
    for (game::Character* c : entries()) out.insert(c->gameObject().name());
    return out;
  }
  game::Character* entry(const std::string& name) {
    for (game::Character* c : entries())
      if (c->gameObject().name() == name) return c;
    return nullptr;
  }

  /// The middle of a UI button on the screen.
  Vec2 buttonAt(engine::Button* b) {
    EXPECT_NE(b, nullptr);
    if (!b) return {};
    Vec3 c[4];
    b->gameObject().getComponent<engine::RectTransform>()->worldCorners(c);
    const Vec3 mid = (c[0] + c[2]) * 0.5f;
    // below an overlay canvas world points are screen pixels already
    const engine::Canvas* canvas = b->gameObject().getComponentInParent<engine::Canvas>();
    if (canvas && canvas->isOverlay()) return {mid.x, mid.y};
    return screenOf(mid);
  }

  /// Opens the board with a finger on its button and waits for the slide.
  void open() {
    ASSERT_TRUE(board->open_Btn->gameObject().activeInHierarchy()) << "no open button here";
    tap(buttonAt(board->open_Btn.get()));
    step(framesFor(0.7));
    ASSERT_TRUE(board->IsOpen());
  }

  /// The middle of a doll's body.
  static Vec3 bodyOf(game::Character* c) { return c->body_Coll->bounds().center; }

  /// The entries stand in x order, each its own width apart, none over another.
  void expectTidyStrip() {
    std::vector<game::Character*> e = entries();
    for (size_t i = 1; i < e.size(); ++i) {
      const float w = e[i]->gameObject().getComponent<engine::RectTransform>()->rect().width;
      EXPECT_NEAR(e[i]->endPos.x - e[i - 1]->endPos.x, w + 0.2f, 1e-3f)
          << e[i - 1]->gameObject().name() << " and " << e[i]->gameObject().name();
    }
    float widths = 0;
    for (game::Character* c : e) widths += c->gameObject().getComponent<engine::RectTransform>()->rect().width;
    EXPECT_NEAR(strip->rect->rect().width, widths + float(e.size() + 1) * 0.2f, 1e-3f);
  }

  /// Finger `id` takes the doll off the board: a sideways wobble first (which only scrolls),
  /// then up by more than a unit, and into the room to `to`, where it lets go.
  void takeOut(int id, game::Character* c, Vec3 to) {
    const Vec3 at = bodyOf(c);
    input().press(id, screenOf(at));
    step();
    ASSERT_TRUE(c->touchOn) << c->gameObject().name() << " was not picked up";
    for (int i = 1; i <= 6; ++i) {
      input().move(id, screenOf(at + Vec3(0.12f * std::sin(i * 2.1f), 0.05f * i, 0)));
      step();
    }
    EXPECT_EQ(c->transform().parent(), list()) << "a wobble never takes it out";
    for (int i = 1; i <= 20; ++i) {
      input().move(id, screenOf(at + (to - at) * (float(i) / 20) + Vec3(0, i < 10 ? 1.4f * i / 10 : 1.4f, 0)));
      step();
    }
    input().release(id, screenOf(to));
    step(framesFor(1.0));
  }

  /// Finger `id` carries a doll standing in the room by its body so that its feet are let go
  /// at `to`, the finger wandering a little on the way.
  void carry(int id, game::Character* c, Vec3 to) {
    const Vec3 from = bodyOf(c);
    const Vec3 grip = from - c->transform().position();
    to = to + Vec3(grip.x, grip.y, 0);
    input().press(id, screenOf(from));
    step();
    ASSERT_TRUE(c->touchOn) << c->gameObject().name() << " was not picked up";
    for (int i = 1; i <= 24; ++i) {
      const float wob = 0.15f * std::sin(float(i) * 1.9f);
      input().move(id, screenOf(from + (to - from) * (float(i) / 24) + Vec3(wob, -wob, 0)));
      step();
    }
    input().release(id, screenOf(to));
    step(framesFor(1.0));
  }

  game::BanShi* board = nullptr;
  game::FitScroll* strip = nullptr;
  engine::ScrollRect* scroll = nullptr;
};

TEST_F(HouseBoard, EveryDollWaitsOnItButTheRoomsOwnAndItOpensInARoomAndClosesByItself) {
  // The dolls on the board wake with the house's managers already there: none of them had
  // to make a second one of its own.
  for (const char* manager : {"TouchFrame", "MyGlobal", "MoveCam", "HitSth", "MyGroundLine", "CollOfMyTitle"})
    EXPECT_EQ(world().find(std::string("Singleton of ") + manager), nullptr) << manager << ": made before the scene's own woke";
  EXPECT_EQ(entryNames(), allBut({"mao", "tuzi"})) << "the Apartment called its two off the board";
  EXPECT_NE(world().find("Apartment")->transform().find("mao"), nullptr);
  expectTidyStrip();
  EXPECT_FALSE(board->IsOpen());

  go(SceneNameType::Princess_Room);
  EXPECT_TRUE(board->open_Btn->gameObject().activeInHierarchy());
  EXPECT_EQ(entryNames(), allBut({"lu"})) << "the Apartment's dolls wait on the board, the deer is home";
  expectTidyStrip();
  for (game::Character* c : entries()) EXPECT_TRUE(c->ignoreUI) << c->gameObject().name();

  open();
  // The shelf stands at the bottom of the view with every doll on it, and the room's floor
  // is still in view above it.
  engine::Camera* cam = engine::Camera::main();
  EXPECT_NEAR(cam->transform().position().y, -1.3f, 1e-3f);
  const float bottom = cam->transform().position().y - 5.4f;
  for (game::Character* c : entries()) {
    const float feet = c->transform().position().y;
    EXPECT_GT(feet, bottom) << c->gameObject().name() << " stands in view";
    EXPECT_LT(feet, bottom + 2.3f) << c->gameObject().name() << " stands on the shelf";
  }
  ASSERT_GE(inView().size(), 7u);
  for (game::Character* c : inView()) EXPECT_EQ(game::TouchFrame::ItemAt(screenOf(bodyOf(c))), c) << "a finger on it takes it";
  step(framesFor(10.5));
  EXPECT_FALSE(board->IsOpen()) << "ten seconds untouched close it";
  EXPECT_NEAR(cam->transform().position().y, 0.f, 1e-3f);
}

TEST_F(HouseBoard, TheFirstVisitCallsARoomsDollsToTheirStartPlacesAndLaterTheirLeftPlacesWin) {
  struct Case {
    SceneNameType room;
    const char* doll;
    float x;
  } cases[] = {{SceneNameType::Ins_Room, "niao", -7.6f}, {SceneNameType::Royal_Room, "shizi", 2.4f},
               {SceneNameType::Royal_Room, "zhu", -21.6f}, {SceneNameType::Bopu_Room, "niu", -14.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doll);
    ASSERT_NE(entry(c.doll), nullptr) << "waits on the board until its room is entered";
    go(c.room);
    Transform* room = &world().find(std::string(engine::enumName(c.room)))->transform();
    Transform* t = room->find(c.doll);
    ASSERT_NE(t, nullptr) << "off the board, standing in its room";
    EXPECT_NEAR(t->position().x, c.x, 1e-3f);
    EXPECT_NEAR(t->position().y, -3.3f, 1e-3f);
    EXPECT_EQ(room->find(std::string("Start_") + c.doll), nullptr) << "the start place is used up";
    EXPECT_EQ(entry(c.doll), nullptr);
    go(SceneNameType::Apartment, false);
    EXPECT_NE(entry(c.doll), nullptr) << "on the board while its room is left";
  }
  expectTidyStrip();

  // The monkey is moved in its room; on the next visit it stands where it was left, not at
  // its start place, and it is the only monkey there.
  go(SceneNameType::Sports_Room);
  Transform* sports = &world().find("Sports_Room")->transform();
  game::Character* monkey = sports->find("houzi")->gameObject().getComponent<game::Character>();
  ASSERT_NE(monkey, nullptr);
  EXPECT_NE(sports->find("banma"), nullptr) << "the zebra lives here too";
  const Vec3 start = monkey->transform().position();
  carry(1, monkey, start + Vec3(2.5f, 0, 0));
  const Vec3 left = monkey->transform().position();
  ASSERT_GT(left.x, start.x + 2.f);
  go(SceneNameType::Apartment, false);
  go(SceneNameType::Sports_Room);
  EXPECT_EQ(monkey->transform().parent(), sports);
  EXPECT_NEAR(monkey->transform().position().x, left.x, 1e-3f);
  EXPECT_NEAR(monkey->transform().position().y, left.y, 1e-3f);
  int monkeys = 0;
  for (const auto& h : game::MonoSingleton<game::MyGlobal>::Instances()->characterPoints[SceneNameType::Sports_Room])
    if (h && h->getComponent<game::CharacterPoint>()->characterName == "houzi") ++monkeys;
  EXPECT_EQ(monkeys, 0) << "no place of the monkey is left waiting to call it again";
}

TEST_F(HouseBoard, ADollTakenOffClosesTheGapAndALetGoJustAboveTheShelfStaysInTheRoom) {
  go(SceneNameType::Princess_Room);
  open();
  std::vector<game::Character*> e = entries();
  ASSERT_EQ(e.size(), 12u);
  game::Character* middle = e[5];
  const std::string name = middle->gameObject().name();
  const Vec3 floor{engine::Camera::main()->transform().position().x + 2.f, -1.3f, 0};
  takeOut(1, middle, floor);
  EXPECT_EQ(middle->transform().parent(), &world().find("Princess_Room")->transform()) << "let go in the room";
  EXPECT_EQ(entries().size(), 11u);
  EXPECT_EQ(entryNames().count(name), 0u);
  step(framesFor(0.5));
  expectTidyStrip();

  // A near miss: let go with its feet a little above the shelf's top, clear of the drop
  // area. It stays in the room.
  game::Character* next = inView()[0];
  const float shelfTop = board->transform().findDeep("Ban")->position().y;
  takeOut(2, next, {floor.x - 4.f, shelfTop + 3.4f, 0});
  EXPECT_NE(next->transform().parent(), list());

  // Let go over the shelf, it goes back in, between its neighbours by x.
  const Vec3 at = bodyOf(middle);
  const Vec3 over = bodyOf(entries()[3]) + Vec3(0.3f, 0.2f, 0);
  input().press(3, screenOf(at));
  step();
  ASSERT_TRUE(middle->touchOn);
  for (int i = 1; i <= 20; ++i) {
    input().move(3, screenOf(at + (over - at) * (float(i) / 20) + Vec3(0.1f * std::sin(i * 1.7f), 0, 0)));
    step();
  }
  input().release(3, screenOf(over));
  step(framesFor(0.5));
  EXPECT_EQ(middle->transform().parent(), list());
  EXPECT_EQ(middle->transform().siblingIndex(), 4) << "after the one it was let go over";
  expectTidyStrip();
  EXPECT_TRUE(scroll->enabled()) << "no finger holds anything: the strip scrolls";
}

TEST_F(HouseBoard, ASleeperAndASitterWaitOnTheBoardWhileTheirRoomIsLeftAndComeBackExactly) {
  go(SceneNameType::Princess_Room);
  Transform* room = &world().find("Princess_Room")->transform();
  Transform* bedTf = room->find("Bed");
  ASSERT_NE(bedTf, nullptr);
  game::Bed_Bed* bed = bedTf->gameObject().getComponent<game::Bed_Bed>();
  game::Character* deer = room->find("lu")->gameObject().getComponent<game::Character>();
  // the deer into the bed, carried with a wobble and let go a little off the middle
  const engine::Bounds area = bedTf->gameObject().getComponent<engine::Collider2D>()->bounds();
  carry(1, deer, Vec3(area.center.x + 0.3f, area.center.y + 0.1f, 0));
  ASSERT_EQ(deer->transform().parent(), bedTf);
  ASSERT_EQ(deer->CurrentFace(), game::CharacterFace::shuijiao);
  // the lamb off the board onto the chair under the mirror, its hand given the wand
  open();
  game::Character* lamb = entry("yang");
  ASSERT_NE(lamb, nullptr);
  Transform* chair = room->find("Chair_1");
  ASSERT_NE(chair, nullptr);
  const Vec3 seat = chair->gameObject().getComponent<engine::Collider2D>()->bounds().center;
  engine::Camera* cam = engine::Camera::main();
  Vec3 cp = cam->transform().position();
  takeOut(2, lamb, {cam->transform().position().x, -1.f, 0});
  cp.x = seat.x;
  cam->transform().setPosition(cp);
  step();
  carry(2, lamb, seat + Vec3(0.2f, 0.05f, 0));
  ASSERT_EQ(lamb->transform().parent(), chair);
  struct Pose {
    Transform* parent;
    Vec3 pos;
    float z, lLeg, rLeg;
    game::CharacterFace face;
  };
  auto pose = [](game::Character* c) {
    return Pose{c->transform().parent(), c->transform().position(), c->transform().localEulerAngles().z,
                c->LLeg_Tf->transform().localEulerAngles().z, c->RLeg_Tf->transform().localEulerAngles().z,
                c->CurrentFace()};
  };
  step(framesFor(0.5));
  const Pose deerWas = pose(deer), lambWas = pose(lamb);

  go(SceneNameType::Apartment, false);
  for (game::Character* c : {deer, lamb}) {
    SCOPED_TRACE(c->gameObject().name());
    EXPECT_EQ(c->transform().parent(), list()) << "waits on the board";
    EXPECT_NEAR(c->transform().localEulerAngles().z, 0.f, 1e-3f) << "standing upright there";
    EXPECT_EQ(c->CurrentFace(), game::CharacterFace::moren);
  }
  expectTidyStrip();

  go(SceneNameType::Princess_Room);
  for (auto [c, was] : {std::pair{deer, deerWas}, std::pair{lamb, lambWas}}) {
    SCOPED_TRACE(c->gameObject().name());
    const Pose now = pose(c);
    EXPECT_EQ(now.parent, was.parent);
    EXPECT_NEAR(now.pos.x, was.pos.x, 1e-3f);
    EXPECT_NEAR(now.pos.y, was.pos.y, 1e-3f);
    EXPECT_NEAR(now.z, was.z, 1e-2f);
    EXPECT_NEAR(now.lLeg, was.lLeg, 1e-2f);
    EXPECT_NEAR(now.rLeg, was.rLeg, 1e-2f);
    EXPECT_EQ(now.face, was.face);
  }
  EXPECT_EQ(deer->CurrentFace(), game::CharacterFace::shuijiao) << "still asleep";
  EXPECT_TRUE(bed->z_Particle->activeSelf());
  EXPECT_EQ(entryNames().count("lu"), 0u);
  EXPECT_EQ(entryNames().count("yang"), 0u);
  step(framesFor(0.5));
  expectTidyStrip();
}

TEST_F(HouseBoard, AFingerBetweenTwoDollsScrollsTheStripNotTheRoom) {
  go(SceneNameType::Princess_Room);
  open();
  std::vector<game::Character*> e = inView();
  ASSERT_GE(e.size(), 3u);
  const Vec3 gap = (bodyOf(e[1]) + bodyOf(e[2])) * 0.5f;
  ASSERT_EQ(game::TouchFrame::ItemAt(screenOf(gap)), nullptr) << "no doll under the finger";
  engine::Camera* cam = engine::Camera::main();
  const float camX = cam->transform().position().x;
  game::MoveCam* roomScroll = game::MonoSingleton<game::MoveCam>::Instances();
  const float stripX = list()->localPosition().x;
  input().press(1, screenOf(gap));
  step();
  EXPECT_FALSE(roomScroll->canUse) << "a finger on the strip holds the room still";
  for (int i = 1; i <= 12; ++i) {
    input().move(1, screenOf(gap + Vec3(0.25f * i, 0.03f * std::sin(i * 2.f), 0)));
    step();
  }
  EXPECT_FALSE(roomScroll->canUse) << "still, while the finger drags";
  EXPECT_NEAR(cam->transform().position().x, camX, 1e-4f) << "the room did not scroll";
  EXPECT_GT(list()->localPosition().x, stripX + 1.f) << "the strip did";
  input().release(1, screenOf(gap + Vec3(3, 0, 0)));
  step();
  EXPECT_TRUE(roomScroll->canUse) << "the lift gives the room its scrolling back";
  step(framesFor(0.6));
  EXPECT_NEAR(cam->transform().position().x, camX, 1e-4f) << "the lift neither jumps nor glides the room";
  EXPECT_TRUE(board->IsOpen()) << "using it keeps it open";
  // a doll is still taken off by a finger that rises from it
  takeOut(2, e[0], {camX, -1.f, 0});
  EXPECT_NE(e[0]->transform().parent(), list());
}

// Fingers on the shelf itself, where no doll stands: under the dolls' feet, past the strip's
// last doll once it is pushed to its end, and a finger that starts on the last doll and slides
// outwards. None of them may scroll the room under the open board.
TEST_F(HouseBoard, AFingerOnTheShelfPastTheStripOrBelowTheDollsNeverScrollsTheRoom) {
  go(SceneNameType::Princess_Room);
  open();
  engine::Camera* cam = engine::Camera::main();
  game::MoveCam* roomScroll = game::MonoSingleton<game::MoveCam>::Instances();
  const float camX = cam->transform().position().x;
  const float shelfTop = board->transform().findDeep("Ban")->position().y;
  auto drag = [&](int id, Vec3 from, Vec3 by, int frames) {
    input().press(id, screenOf(from));
    step();
    EXPECT_FALSE(roomScroll->canUse) << "a finger on the board holds the room still";
    for (int i = 1; i <= frames; ++i) {
      // a child's finger: mostly along, shaking up and down
      input().move(id, screenOf(from + by * (float(i) / frames) + Vec3(0, 0.08f * std::sin(i * 2.3f), 0)));
      step();
    }
    EXPECT_NEAR(cam->transform().position().x, camX, 1e-4f) << "the room did not scroll";
    input().release(id, screenOf(from + by));
    step();
    EXPECT_TRUE(roomScroll->canUse) << "the lift gives the room its scrolling back";
    step(framesFor(0.6));  // the strip springs back inside its ends
    EXPECT_NEAR(cam->transform().position().x, camX, 1e-4f);
  };

  // On the wood below the dolls: the strip moves with the finger, the room does not.
  const float stripX = list()->localPosition().x;
  const Vec3 wood{camX, shelfTop - 1.1f, 0};
  ASSERT_EQ(game::TouchFrame::ItemAt(screenOf(wood)), nullptr) << "no doll under the finger";
  input().press(1, screenOf(wood));
  step();
  for (int i = 1; i <= 8; ++i) {
    input().move(1, screenOf(wood + Vec3(-0.3f * i, 0.05f * std::sin(i * 1.9f), 0)));
    step();
  }
  EXPECT_LT(list()->localPosition().x, stripX - 1.f) << "the strip follows a finger on the shelf";
  EXPECT_NEAR(cam->transform().position().x, camX, 1e-4f);
  input().release(1, screenOf(wood + Vec3(-2.4f, 0, 0)));
  step(framesFor(0.6));
  EXPECT_TRUE(roomScroll->canUse);
  EXPECT_NEAR(cam->transform().position().x, camX, 1e-4f) << "nor at the lift: no jump, no glide";

  // Pushed past its end while full, the strip springs back.
  drag(2, wood, Vec3(-8.f, 0, 0), 20);
  // With four dolls taken into the room the strip is narrower than the shelf, and the shelf
  // past its last doll shows: a finger there, wobbling outwards and back, and then inwards.
  for (int k = 0; k < 4; ++k) takeOut(7 + k, inView()[0], {camX - 6.f + 3.f * k, -1.f, 0});
  ASSERT_TRUE(board->IsOpen()) << "taking dolls off keeps it open";
  step(framesFor(0.6));
  std::vector<game::Character*> e = entries();
  ASSERT_FALSE(e.empty());
  game::Character* last = e.back();
  const float lastX = bodyOf(last).x;
  ASSERT_LT(lastX, camX + 8.5f) << "the last doll is in view";
  const Vec3 pastEnd{lastX + 1.6f, shelfTop - 0.4f, 0};
  ASSERT_EQ(game::TouchFrame::ItemAt(screenOf(pastEnd)), nullptr);
  drag(3, pastEnd, Vec3(1.5f, 0, 0), 10);
  drag(4, pastEnd, Vec3(-1.5f, 0, 0), 10);
  // near the shelf's top edge, a near miss just under the last doll's feet
  drag(5, Vec3(lastX + 0.3f, shelfTop - 0.15f, 0), Vec3(2.f, 0, 0), 10);

  // A finger that starts on the last doll and slides outwards, past the strip's end, only
  // scrolls the strip: the doll stays on it and the room stays still.
  const Vec3 on = bodyOf(entries().back());
  input().press(6, screenOf(on));
  step();
  ASSERT_TRUE(entries().back()->touchOn);
  for (int i = 1; i <= 12; ++i) {
    input().move(6, screenOf(on + Vec3(0.3f * i, 0.06f * std::sin(i * 2.f), 0)));
    step();
  }
  EXPECT_NEAR(cam->transform().position().x, camX, 1e-4f) << "the room did not scroll";
  input().release(6, screenOf(on + Vec3(3.6f, 0, 0)));
  step(framesFor(1.0));
  EXPECT_EQ(entries().size(), e.size()) << "the doll stayed on the board";
  EXPECT_NEAR(cam->transform().position().x, camX, 1e-4f);
  EXPECT_TRUE(roomScroll->canUse);
  EXPECT_TRUE(board->IsOpen()) << "using it keeps it open";
  expectTidyStrip();
}

TEST_F(HouseBoard, TwoFingersTakeTwoDollsOffAtOnce) {
  go(SceneNameType::Princess_Room);
  open();
  game::Character* a = inView()[0];
  game::Character* b = inView()[3];
  const Vec3 fa = bodyOf(a), fb = bodyOf(b);
  const float camX = engine::Camera::main()->transform().position().x;
  const Vec3 ta{camX - 5.f, -1.f, 0}, tb{camX + 5.f, -1.f, 0};
  input().press(1, screenOf(fa));
  input().press(2, screenOf(fb));
  step();
  ASSERT_TRUE(a->touchOn);
  ASSERT_TRUE(b->touchOn);
  for (int i = 1; i <= 20; ++i) {
    const Vec3 up(0, std::min(1.5f, 0.15f * i), 0);
    input().move(1, screenOf(fa + (ta - fa) * (float(i) / 20) + up));
    input().move(2, screenOf(fb + (tb - fb) * (float(i) / 20) + up));
    step();
  }
  input().release(1, screenOf(ta));
  step();
  EXPECT_FALSE(scroll->enabled()) << "a finger still holds the other";
  input().release(2, screenOf(tb));
  step(framesFor(1.0));
  Transform* room = &world().find("Princess_Room")->transform();
  EXPECT_EQ(a->transform().parent(), room);
  EXPECT_EQ(b->transform().parent(), room);
  EXPECT_EQ(entries().size(), 10u);
  EXPECT_TRUE(scroll->enabled());
  EXPECT_EQ(frame()->fingerCount, 0);
  step(framesFor(0.5));
  expectTidyStrip();
}

TEST_F(HouseBoard, ADollWalkingThroughADoorWithNoMarkerForTheWayItCameGoesBackOntoTheBoard) {
  // The Apartment's cat is carried onto the Ocean room's open door, but the Ocean room's
  // markers are made to name no room: it cannot stand anywhere there.
  GameObject* ocean = world().find("Ocean_Room");
  ASSERT_NE(ocean, nullptr);
  for (auto* m : ocean->getComponentsInChildren<game::CharacterThroughDoorPoint>(true)) m->lastSceneName.clear();
  Transform* apt = &world().find("Apartment")->transform();
  Transform* doorTf = apt->findDeep("Door_Ocean_Room");
  ASSERT_NE(doorTf, nullptr) << "the Apartment's door to the Ocean room";
  game::Character* cat = apt->findDeep("mao")->gameObject().getComponent<game::Character>();
  ASSERT_NE(cat, nullptr);
  engine::Camera* cam = engine::Camera::main();
  Vec3 cp = cam->transform().position();
  cp.x = doorTf->position().x;
  cam->transform().setPosition(cp);
  step();
  // open the door with a tap if it is closed, then carry the cat onto it
  game::DoorType* door = doorTf->gameObject().getComponentInChildren<game::DoorType>(true);
  ASSERT_NE(door, nullptr);
  const Vec3 doorMid = doorTf->position() + Vec3(0, 2.8f, 0);
  if (!door->isDoorOpen) tap(screenOf(doorMid));
  step(framesFor(0.5));
  ASSERT_TRUE(door->isDoorOpen);
  const Vec3 from = bodyOf(cat);
  input().press(1, screenOf(from));
  step();
  ASSERT_TRUE(cat->touchOn);
  for (int i = 1; i <= 20; ++i) {
    input().move(1, screenOf(from + (doorMid - from) * (float(i) / 20)));
    step();
  }
  input().release(1, screenOf(doorMid));
  step(framesFor(3.0) + 2);
  ASSERT_EQ(game::MonoSingleton<game::MyGlobal>::Instances()->ActiveScene_Enum, SceneNameType::Ocean_Room)
      << "the cat walked through";
  EXPECT_EQ(cat->transform().parent(), list()) << "not left behind in the hidden Apartment";
  EXPECT_TRUE(cat->gameObject().activeInHierarchy());
  EXPECT_TRUE(cat->ignoreUI);
  EXPECT_FALSE(cat->canMove);
  EXPECT_EQ(entryNames(), allBut({"hema"})) << "the hippo was called to its start place";
  expectTidyStrip();
  // and a finger takes it off the board again
  open();
  takeOut(2, cat, {cam->transform().position().x, -1.f, 0});
  EXPECT_EQ(cat->transform().parent(), &ocean->transform());
}

TEST_F(HouseBoard, TheBackButtonWhileADollIsHeldLetsTheStripScrollAgain) {
  go(SceneNameType::Princess_Room);
  open();
  game::Character* c = inView()[1];
  const Vec3 at = bodyOf(c);
  input().press(1, screenOf(at));
  step();
  ASSERT_TRUE(c->touchOn);
  for (int i = 1; i <= 10; ++i) {
    input().move(1, screenOf(at + Vec3(0.2f * i, 0.16f * i, 0)));
    step();
  }
  ASSERT_NE(c->transform().parent(), list()) << "held out of the strip";
  EXPECT_FALSE(scroll->enabled());
  // a second finger presses the back button while the first still holds the doll
  engine::Button* back = world().find("BackCanvas")->transform().find("Back_Btn")->gameObject().getComponent<engine::Button>();
  ASSERT_NE(back, nullptr);
  input().press(2, buttonAt(back));
  step();
  input().release(2, buttonAt(back));
  step();
  EXPECT_FALSE(c->touchOn) << "let go as a lift would";
  EXPECT_EQ(frame()->fingerCount, 0);
  input().release(1, screenOf(at + Vec3(2, 1.6f, 0)));
  step(framesFor(3.0) + 2);
  EXPECT_EQ(frame()->fingerCount, 0) << "the lift of the finger that no longer holds anything counts nothing";
  ASSERT_EQ(game::MonoSingleton<game::MyGlobal>::Instances()->ActiveScene_Enum, SceneNameType::Apartment);
  EXPECT_TRUE(scroll->enabled()) << "the strip scrolls again";
  EXPECT_NE(c->transform().parent(), &engine::Camera::main()->transform());
}

}  // namespace
