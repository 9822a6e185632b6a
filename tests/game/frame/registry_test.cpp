// The room registry: what it builds at creation, the first announcement of the active room,
// the room-change handler (music, bounds, ground line, camera, visit count, rating prompt,
// analytics), keeping dropped things inside the room, and the camera's vertical move.
#include <string>
#include <vector>

#include "engine/core/json.hpp"
#include "game/frame/MyConst.hpp"
#include "game/frame/SceneProperty.hpp"
#include "room_fixture.hpp"

namespace roomtest {
namespace {

using game::FoodEnum;
using game::MyFlurry;
using Kind = game::MyFlurry::Record::Kind;

// Switches between the rooms of a small test house and checks what the registry, held in `global`,
// has done after each switch. Most tests call buildHouse() and then step() once, because the first
// room is announced a frame after the start; switchTo() then runs a whole room change before it
// returns. The room-change handler works in a fixed order, so a room that fails at the bounds
// never reaches the visit count. Two tests make a bare registry by hand, to control its room list
// or to have no bounds at all. Time passes in steps of 0.125 s, which the tween and timer checks
// count on.
class Registry : public RoomTest {};

// Gives -1 when the text is not a JSON object or lacks the key, so a save that never happened
// cannot pass for a count of 0. Parsing with exceptions off turns bad text, such as the
// "<missing>" fallback of stored(), into a discarded value that fails is_object().
int storedGetInRoom(const std::string& text) {
  engine::Json j = engine::Json::parse(text, nullptr, false);
  return j.is_object() && j.contains("GetInRoom") ? j["GetInRoom"].get<int>() : -1;
}

TEST_F(Registry, CreationRegistersRoomsSpotsAndTheRecipeTable) {
  buildHouse();
  ASSERT_EQ(global->allSceneObj.size(), 11u);
  for (SceneNameType t : engine::enumValues<SceneNameType>()) {
    EXPECT_EQ(global->allSceneObj[t].get(), room(t)) << engine::enumName(t);
    // Checked before the lookup below, since operator[] would add a missing room with an empty
    // list and hide the gap.
    ASSERT_TRUE(global->characterPoints.count(t));
    EXPECT_TRUE(global->characterPoints[t].empty());
  }
  EXPECT_EQ(global->ondragParent.get(), camObj);
  EXPECT_EQ(global->ondragZPos, -10);
  EXPECT_EQ(game::MyConst::DragAddSorting, 500);
  EXPECT_TRUE(game::MyConst::MyGameId.platformID.empty());
  EXPECT_EQ(global->LoadingMask.get(), mask->getComponent<engine::Collider>());
  ASSERT_NE(global->ActiveScene_Tf(), nullptr);
  EXPECT_EQ(&global->ActiveScene_Tf()->gameObject(), room(SceneNameType::Apartment));

  struct Row {
    size_t index;
    FoodEnum a, b, product;
  };
  // Six of the fourteen recipes, picked by index, so a change in the table's order fails here as
  // well as a wrong product. The ingredients are compared in order too.
  const Row rows[] = {{0, FoodEnum::tomato, FoodEnum::tomato, FoodEnum::tomatoSauce},
                      {1, FoodEnum::tomato, FoodEnum::egg, FoodEnum::tomatoOmelette},
                      {6, FoodEnum::vegetable, FoodEnum::sausage, FoodEnum::kebab_vegetable},
                      {9, FoodEnum::carrot, FoodEnum::sausage, FoodEnum::kebab_carrot},
                      {11, FoodEnum::apple, FoodEnum::bread, FoodEnum::applePie},
                      {13, FoodEnum::beef, FoodEnum::bread, FoodEnum::hamburger}};
  ASSERT_EQ(global->compoundTarget.size(), 14u);
  for (const Row& r : rows) {
    const auto& e = global->compoundTarget[r.index];
    EXPECT_EQ(e.ingredients, (std::vector<FoodEnum>{r.a, r.b})) << r.index;
    EXPECT_EQ(e.product, r.product) << r.index;
  }
}

TEST_F(Registry, ARoomObjectNotNamedAfterARoomIsLeftOutAndLogged) {
  frametest::LogCapture log;
  engine::GameObject* go = world().createObject("MyGlobal");
  // Switched off while the list is filled: the registry reads sceneObj when it wakes, and on an
  // active object that would come before any room was added.
  go->setActive(false);
  auto* g = go->addComponent<game::MyGlobal>();
  g->sceneObj.emplace_back(world().createObject("Attic"));
  g->sceneObj.emplace_back(world().createObject("Apartment"));
  g->sceneObj.emplace_back(world().createObject("Apartment"));
  go->setActive(true);
  EXPECT_EQ(g->allSceneObj.size(), 1u);
  // Of two objects with the same room name the first one stays: index 0 is the Attic, so index 1
  // is the earlier Apartment.
  EXPECT_EQ(g->allSceneObj[SceneNameType::Apartment].get(), g->sceneObj[1].get());
  EXPECT_TRUE(log.contains("Attic"));
}

TEST_F(Registry, TheActiveRoomIsAnnouncedOneFrameAfterTheStartWithItsMusic) {
  std::vector<SceneNameType> heard;
  // The listener is added before the house is built, so an announcement made too early would be
  // heard and fail the first check.
  hub()->LoadSceneDone.add([&](SceneNameType t) { heard.push_back(t); });
  buildHouse(SceneNameType::Apartment);
  EXPECT_TRUE(heard.empty()) << "not in the frame the registry starts";
  step();
  EXPECT_EQ(heard, std::vector<SceneNameType>{SceneNameType::Apartment});
  step(frames(0.5) + 1);  // the music fade
  EXPECT_EQ(musicClip(), "apartment_Bg");
  EXPECT_EQ(global->leftRange.get(), &room(SceneNameType::Apartment)->transform().find("Left")->gameObject());
}

TEST_F(Registry, ThePaintBookKeepsTheMusicOfTheRoomItWasOpenedFrom) {
  buildHouse();
  // One frame for the first announcement, then the half-second fade and one frame more.
  step(frames(0.5) + 2);
  switchTo(SceneNameType::Princess_Room);
  step(frames(0.5) + 1);
  ASSERT_EQ(musicClip(), "princess_room_Bg");
  switchTo(SceneNameType::NumPaint);
  EXPECT_EQ(global->ActiveScene_Enum, SceneNameType::NumPaint);
  EXPECT_EQ(musicClip(), "princess_room_Bg");
  EXPECT_FLOAT_EQ(audio()->musicAudioSource->volume(), audio()->musicVolume) << "no fade was started";
  switchTo(SceneNameType::Sports_Room, false);  // back: the stack returns to the Princess room
  EXPECT_EQ(global->ActiveScene_Enum, SceneNameType::Princess_Room);
  EXPECT_EQ(musicClip(), "princess_room_Bg");
}

TEST_F(Registry, RoomEntriesFromTheApartmentCountAndOfferTheRatingPromptOnce) {
  buildHouse();
  step();
  struct Move {
    SceneNameType to;
    bool in;
    int getInRoom;
    int offers;
  };
  // Follow the count: the Sports room makes it 1, and going back leaves it. The Ocean room takes
  // it from 1 to 3, because the entry that offers the prompt raises it by two. The Ins room makes
  // it 4 with no second offer.
  const Move moves[] = {{SceneNameType::Sports_Room, true, 1, 0},
                        {SceneNameType::Apartment, false, 1, 0},
                        {SceneNameType::Ocean_Room, true, 3, 1},
                        {SceneNameType::Apartment, false, 3, 1},
                        {SceneNameType::Ins_Room, true, 4, 1},
                        {SceneNameType::Ocean_Room, true, 4, 1}};  // not from the Apartment
  for (const Move& m : moves) {
    switchTo(m.to, m.in);
    // Stops at a switch that did not happen, since the counts below would then be blamed on the
    // wrong room.
    ASSERT_EQ(global->ActiveScene_Enum, m.to);
    EXPECT_EQ(save()->DataInfo().GetInRoom, m.getInRoom) << engine::enumName(m.to);
    // Reads the store and not the document in memory, so each count must be on disk by the time
    // the switch ends.
    EXPECT_EQ(storedGetInRoom(stored("data")), m.getInRoom) << "saved on " << engine::enumName(m.to);
    EXPECT_EQ(game::GetHighPraise::OfferCount(), m.offers) << engine::enumName(m.to);
  }
  EXPECT_EQ(game::GetHighPraise::LastTexts().rate, "Rate it Now");
}

TEST_F(Registry, GoingFromOneThemedRoomStraightToAnotherDoesNotCount) {
  buildHouse();
  step();
  switchTo(SceneNameType::Sports_Room);
  ASSERT_EQ(save()->DataInfo().GetInRoom, 1);
  // With the count at 1, one more counted entry would bring the prompt, so both the count and the
  // offers show that this move is passed over.
  switchTo(SceneNameType::Ocean_Room);
  EXPECT_EQ(save()->DataInfo().GetInRoom, 1);
  EXPECT_EQ(game::GetHighPraise::OfferCount(), 0);
}

TEST_F(Registry, AnalyticsLogEntryExitAndDurationButNoNewTimerAfterThePaintBook) {
  buildHouse();
  step();
  frametest::LogCapture log;
  switchTo(SceneNameType::Princess_Room);
  // switchTo() returns some frames after the room is shown: it runs frames(3.0) + 1 frames and the
  // room appears at frames(2.5). At 0.125 s a frame that is 25 - 20 = 5 frames, so 0.625 s is
  // taken off to get the moment of entry.
  const double entered = world().time().time - (frames(3.0) + 1 - frames(2.5)) * kStep;
  switchTo(SceneNameType::NumPaint);
  const double left = world().time().time - (frames(3.0) + 1 - frames(2.5)) * kStep;
  switchTo(SceneNameType::Princess_Room, false);
  switchTo(SceneNameType::Apartment, false);

  // One entry and two exits: going to the paint book logs an exit, coming back logs no entry, and
  // leaving for the Apartment logs the second exit.
  EXPECT_EQ(MyFlurry::RecordedNames(Kind::Event),
            (std::vector<std::string>{"公主房进入", "公主房退出", "公主房退出"}));
  EXPECT_EQ(MyFlurry::RecordedNames(Kind::TimerStart), std::vector<std::string>{"公主房时长"});
  ASSERT_EQ(MyFlurry::RecordedNames(Kind::TimerEnd), std::vector<std::string>{"公主房时长"});
  for (const auto& r : MyFlurry::Recorded()) {
    if (r.kind == Kind::TimerEnd) {
      EXPECT_NEAR(r.seconds, left - entered, 1e-6);
    }
  }
  // The paint book ended the room's timing, and returning started none: the last exit has
  // no timing to end, which is logged, not thrown.
  EXPECT_TRUE(log.contains("fireBase 时间 键名不存在"));
  // No timing is left open, although the last exit found none to end.
  EXPECT_TRUE(MyFlurry::timer_Dic.empty());
}

TEST_F(Registry, BoundsGroundLineAndCameraFollowTheRoomShown) {
  std::vector<std::string> grounds;
  // Notes the room each ground line belongs to, so the list shows both which rooms were set up and
  // how often.
  game::MyGlobal::InitGroundLine = [&](engine::GameObject& g) { grounds.push_back(g.transform().parent()->gameObject().name()); };
  buildHouse();
  step();
  EXPECT_EQ(global->leftRange.get(), &room(SceneNameType::Apartment)->transform().find("Left")->gameObject());
  EXPECT_TRUE(grounds.empty()) << "the test Apartment has no ground line";

  // The test rooms are 20 wide, so the camera's x keeps the screen inside them within
  // [kLeftX + h, kRightX - h].
  const float h = dd()->HalfScreenWidth_World();
  // The camera is put at 0.8 next; were that outside the allowed range, it would come back clamped
  // and the checks for 0.8 would fail for the wrong reason.
  ASSERT_GT(kRightX - h, 0.8f);
  camObj->transform().setPosition({0.8f, 1, -10});
  switchTo(SceneNameType::Space_Room);
  EXPECT_EQ(global->rightDownRange.get(), &room(SceneNameType::Space_Room)->transform().find("Right")->gameObject());
  EXPECT_EQ(grounds, std::vector<std::string>{"Space_Room"});
  EXPECT_FLOAT_EQ(camObj->transform().position().x, 0.8f) << "no position remembered for the Space room yet";

  // Leaving a room stores the camera's x under that room. So this -0.6 goes to the Space room,
  // while the Apartment gives back the 0.8 it was left with.
  camObj->transform().setPosition({-0.6f, 1, -10});
  switchTo(SceneNameType::Apartment, false);
  EXPECT_FLOAT_EQ(camObj->transform().position().x, 0.8f);
  EXPECT_FLOAT_EQ(camObj->transform().position().y, 1);
  EXPECT_FLOAT_EQ(camObj->transform().position().z, -10);
  EXPECT_FLOAT_EQ(dd()->sceneCamPos[SceneNameType::Space_Room], -0.6f);

  // Left while pulled past the right end: remembered as it was, shown from inside the room.
  camObj->transform().setPosition({kRightX, 1, -10});
  switchTo(SceneNameType::Space_Room);
  EXPECT_FLOAT_EQ(camObj->transform().position().x, -0.6f);
  switchTo(SceneNameType::Apartment, false);
  EXPECT_FLOAT_EQ(dd()->sceneCamPos[SceneNameType::Apartment], kRightX);
  EXPECT_FLOAT_EQ(camObj->transform().position().x, kRightX - h);

  // A first visit with the camera far outside the new room's bounds (a wider room was left
  // at its far end) starts at the room's near end.
  camObj->transform().setPosition({kLeftX - 30, 1, -10});
  switchTo(SceneNameType::Royal_Room);
  EXPECT_FLOAT_EQ(camObj->transform().position().x, kLeftX + h);
  EXPECT_FLOAT_EQ(camObj->transform().position().y, 1);
}

TEST_F(Registry, ARoomWithoutBoundsKeepsThePreviousOnesAndSkipsTheRest) {
  buildHouse();
  step();
  engine::GameObject* apartmentLeft = global->leftRange.get();
  world().destroy(&room(SceneNameType::Royal_Room)->transform().find("Left")->gameObject());
  // Lets the destroyed bound really go before the switch looks for it.
  step();
  // A remembered x gives the handler a camera place to restore, which it must not get as far as
  // doing.
  dd()->sceneCamPos[SceneNameType::Royal_Room] = 7;
  switchTo(SceneNameType::Royal_Room);
  EXPECT_EQ(global->leftRange.get(), apartmentLeft);
  EXPECT_NE(camObj->transform().position().x, 7);
  // An entry from the Apartment would otherwise have made this 1.
  EXPECT_EQ(save()->DataInfo().GetInRoom, 0) << "the visit count comes after the bounds";
}

TEST_F(Registry, FitInScreenKeepsADroppedThingInsideTheRoom) {
  buildHouse();
  step();
  struct Case {
    const char* what;
    engine::Vec3 drop;
    engine::Vec2 expected;
  };
  // The box is 2 wide, so its centre must stay 1 inside either side: a drop at kLeftX + 0.5 moves
  // to kLeftX + 1. The floor is measured to the object's position and not to its lower edge, so a
  // low drop ends at kBottomY exactly, with no half height added.
  const Case cases[] = {
      {"inside", {0, 0, 0}, {0, 0}},
      {"over the left bound", {kLeftX + 0.5f, 0, 0}, {kLeftX + 1, 0}},
      {"over the right bound", {kRightX - 0.2f, 1, 0}, {kRightX - 1, 1}},
      {"below the floor", {2, kBottomY - 1, 0}, {2, kBottomY}},
      {"left and below", {kLeftX, kBottomY - 2, 0}, {kLeftX + 1, kBottomY}},
  };
  for (const Case& c : cases) {
    engine::GameObject* thing = world().createObject(c.what);
    auto* box = thing->addComponent<engine::BoxCollider2D>();
    box->setSize({2, 1});
    thing->transform().setPosition(c.drop);
    engine::TweenHandle mx, my;
    engine::Vec2 r = global->Fit_InScreen(*box, c.drop, mx, my);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.what;
    // Each axis has its own move, and a handle is set only for an axis that has to change. A drop
    // inside the room leaves both empty.
    EXPECT_EQ(bool(mx), r.x != c.drop.x) << c.what;
    EXPECT_EQ(bool(my), r.y != c.drop.y) << c.what;
    step(2);  // 0.25 s: still on its way
    if (r.x != c.drop.x) {
      EXPECT_NE(thing->transform().position().x, r.x) << c.what;
    }
    step(1);  // 0.375 s: the 0.3 s move is over
    EXPECT_NEAR(thing->transform().position().x, r.x, 1e-5f) << c.what;
    EXPECT_NEAR(thing->transform().position().y, r.y, 1e-5f) << c.what;
  }
}

TEST_F(Registry, FitInScreenBeforeAnyRoomBoundsLeavesTheThingWhereItWasDropped) {
  frametest::LogCapture log;
  engine::GameObject* go = world().createObject("MyGlobal");
  auto* g = go->addComponent<game::MyGlobal>();
  engine::GameObject* thing = world().createObject("Ball");
  auto* box = thing->addComponent<engine::BoxCollider2D>();
  // The two tween handles may be left out when the caller does not need to follow the moves.
  engine::Vec2 r = g->Fit_InScreen(*box, {-50, -50, 0});
  EXPECT_FLOAT_EQ(r.x, -50);
  EXPECT_FLOAT_EQ(r.y, -50);
  EXPECT_TRUE(log.contains("before any room bounds"));
}

TEST_F(Registry, ANewFitReplacesTheRunningMoveOfTheSameThing) {
  buildHouse();
  step();
  engine::GameObject* thing = world().createObject("Cup");
  auto* box = thing->addComponent<engine::BoxCollider2D>();
  box->setSize({2, 1});
  global->Fit_InScreen(*box, {kLeftX, 0, 0});
  // One frame is 0.125 s of a 0.3 s move, so the first move is still running when the second is
  // asked for.
  step();
  engine::Vec2 r = global->Fit_InScreen(*box, {kRightX, 0, 0});
  // Longer than the move itself, so the position read next is a resting place and not a point on
  // the way.
  step(frames(0.5));
  EXPECT_NEAR(thing->transform().position().x, r.x, 1e-5f) << "the first move would have ended at the left";
}

TEST_F(Registry, MoveYTakesTheCameraDownAndBack) {
  buildHouse();
  step();
  global->MoveY(true, 0.5f);
  // Two frames are half of the 0.5 s move. In-quad has then covered 0.5 squared, a quarter of the
  // 1.3 units, so y is near -0.33 and still above the midpoint of -0.65.
  step(2);
  const float halfway = camObj->transform().position().y;
  EXPECT_LT(halfway, 0);
  EXPECT_GT(halfway, -0.65f) << "in-quad starts slowly";
  step(2);
  EXPECT_NEAR(camObj->transform().position().y, -1.3f, 1e-5f);
  global->MoveY(false, 0.5f);
  // Out-quart at half time has covered 1 - 0.5^4, about 94 percent of the way, so y is already
  // near -0.08.
  step(2);
  EXPECT_GT(camObj->transform().position().y, -0.65f) << "out-quart is past halfway at half time";
  step(2);
  EXPECT_NEAR(camObj->transform().position().y, 0.f, 1e-5f);
}

TEST_F(Registry, HalfScreenWidthIsMeasuredOnceFromTheMainCamera) {
  buildHouse();
  // Half a width is a distance from the camera's centre, so standing at x = 5 must not change it.
  camObj->transform().setPosition({5, 0, -10});
  auto* sp = game::MonoSingleton<game::SceneProperty>::Instances();
  const float w = sp->HalfScreenWidth_World();
  EXPECT_GT(w, 0);
  EXPECT_NEAR(w, cam->orthographicHalfWidth(), 1e-4f);
  // A smaller orthographic size narrows the real view, so an unchanged answer shows that the
  // stored value is returned. Code that resizes the camera later still gets the first width.
  cam->orthographicSize = 1;
  EXPECT_FLOAT_EQ(dd()->HalfScreenWidth_World(), w) << "kept after the first measure";
}

}  // namespace
}  // namespace roomtest
