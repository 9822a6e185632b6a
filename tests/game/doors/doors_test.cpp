// Doors into and out of rooms, and the back button: how many taps each takes, what it shows
// and sounds, and where the switch it asks for goes.

#include <gtest/gtest.h>

#include "doors_fixture.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/anim/armature.hpp"
#include "engine/anim/armature_data.hpp"
#include "engine/ui/button.hpp"
#include "game/navigation/BackDoor.hpp"
#include "game/navigation/BackDoor_DB.hpp"
#include "game/navigation/Back_Btn.hpp"
#include "game/navigation/Main_LoadScene.hpp"
#include "game/navigation/Main_OpenDoor.hpp"
#include "game/navigation/Main_OpenDoor_DB.hpp"

namespace doorstest {
namespace {

using engine::GameObject;

// ---------------------------------------------------------------------------- picture doors

class PictureDoor : public DoorsTest {
 protected:
  /// A forward door of the Apartment at x = 3 leading into the Princess room, with both
  /// pictures drawn and the ones asked for set on the door.
  game::Main_OpenDoor* forwardDoor(bool withOpened = true, bool withClosed = true) {
    // The button goes on before the door component, so the door finds one at its start and has no
    // need to add its own.
    GameObject* go = doorObject(SceneNameType::Apartment, "Door_Princess", {3, 0, 0}, SceneNameType::Princess_Room);
    go->addComponent<game::MyCollButton>();
    auto* d = go->addComponent<game::Main_OpenDoor>();
    addPictures(go, d->openDoor, d->closeDoor);
    // Both picture objects exist in every case. Resetting a handle only makes the door forget that
    // picture, so a test can still look at the object and see whether the door touched it.
    if (!withOpened) d->openDoor.reset();
    if (!withClosed) d->closeDoor.reset();
    step();  // its start
    return d;
  }
};

// The first tap changes only the door's state, pictures and sound; the second finds isDoorOpen set
// and asks for the switch. The door needs the house first, because its room object and the tap
// routing come from there.
TEST_F(PictureDoor, AClosedDoorOpensOnTheFirstTapAndIsWalkedThroughOnTheSecond) {
  house();
  game::Main_OpenDoor* door = forwardDoor();
  GameObject* go = &door->gameObject();
  GameObject* opened = door->openDoor.get();
  GameObject* closed = door->closeDoor.get();

  uint64_t mark = voiceMark();
  tapOn(go);
  // Counting works on voice numbers: with a mark of 10, the click is 11, the door's sound 12 and
  // the closing probe 13, so 13 - 10 - 1 gives 2.
  EXPECT_EQ(voicesSince(mark), 2) << "the button's click and the door's own sound";
  EXPECT_EQ(playing("openDoor"), 1);
  EXPECT_TRUE(opened->activeSelf());
  EXPECT_FALSE(closed->activeSelf());
  EXPECT_TRUE(go->getComponent<game::DoorType>()->isDoorOpen);
  EXPECT_FALSE(switching()) << "the first tap only opens";
  EXPECT_TRUE(stack().empty());

  wait(1);
  // A new mark is needed for each count, since the old one would still take in the first tap's two
  // voices and the probe that counted them.
  mark = voiceMark();
  tapOn(go);
  EXPECT_EQ(voicesSince(mark), 1) << "only the button's click: a door walked through is silent";
  EXPECT_TRUE(switching());
  // The room is pushed when the switch is asked for, not when it ends, so the stack can be checked
  // while the overlay is still up.
  EXPECT_EQ(stack(), std::vector<SceneNameType>{SceneNameType::Apartment}) << "forward: the Apartment is pushed";
  finishSwitch();
  EXPECT_EQ(global->ActiveScene_Enum, SceneNameType::Princess_Room);
  EXPECT_TRUE(room(SceneNameType::Princess_Room)->activeSelf());
}

TEST_F(PictureDoor, EitherPictureMayBeMissing) {
  struct Case {
    bool opened, closed;
  };
  // The case with both pictures set is left to the test above; these are the three remaining
  // combinations.
  for (Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(std::string("opened ") + (c.opened ? "set" : "missing") + ", closed " + (c.closed ? "set" : "missing"));
    freshWorld();
    // The frame length is a setting of the world, so a fresh world needs it again before anything
    // is timed with framesFor, which counts 60 frames to the second.
    world().setFixedDelta(kFrame);
    house();
    game::Main_OpenDoor* door = forwardDoor(c.opened, c.closed);
    GameObject* go = &door->gameObject();
    // The pictures are looked up by name under the door, because the door's own handles may have
    // been reset.
    GameObject* openedPic = &go->transform().find("Opened")->gameObject();
    GameObject* closedPic = &go->transform().find("Closed")->gameObject();
    tapOn(go);
    EXPECT_TRUE(go->getComponent<game::DoorType>()->isDoorOpen);
    // "Opened" starts hidden and "Closed" starts shown. With only the opened one set, a tap shows
    // it and leaves the closed one showing too; with only the closed one set, both end up hidden.
    EXPECT_EQ(openedPic->activeSelf(), c.opened) << "a picture that is not the door's is left alone";
    EXPECT_EQ(closedPic->activeSelf(), !c.closed);
    tapOn(go);
    // The second tap still leads through the door, so its open state does not depend on having
    // pictures.
    EXPECT_EQ(stack(), std::vector<SceneNameType>{SceneNameType::Apartment});
  }
}

TEST_F(PictureDoor, ADoorWithoutItsButtonGetsOneAndADoorWithoutDoorTypeDoesNothing) {
  house();
  // The capture has to be in place before the doors start, as their messages are written while
  // they set themselves up.
  frametest::LogCapture log;
  GameObject* go = doorObject(SceneNameType::Apartment, "Door_NoButton", {3, 0, 0}, SceneNameType::Ice_Room);
  go->addComponent<game::Main_OpenDoor>();
  step();
  EXPECT_NE(go->getComponent<game::MyCollButton>(), nullptr);
  EXPECT_TRUE(log.contains("no MyCollButton")) << log.text();
  tapOn(go);
  tapOn(go);
  // The first tap opened the door and the second asked for its room, so the button the door added
  // for itself passes taps on like one placed by hand.
  EXPECT_EQ(dd()->nextSceneName, SceneNameType::Ice_Room);

  finishSwitch();
  // This door hangs in the Ice room because that is the room now shown; in the Apartment it would
  // be asleep and never start.
  GameObject* bare = world().createObject("Door_NoType", room(SceneNameType::Ice_Room));
  bare->addComponent<engine::BoxCollider>()->setSize({2, 3, 1});
  bare->addComponent<game::MyCollButton>();
  bare->addComponent<game::Main_OpenDoor>();
  step();
  EXPECT_TRUE(log.contains("no DoorType")) << log.text();
  // The stack already holds the Apartment from the walk through the first door, so it is compared
  // with itself and not with an empty one.
  const std::vector<SceneNameType> before = stack();
  // Two taps are given because a working closed door would open on the first and switch only on
  // the second.
  tapOn(bare);
  tapOn(bare);
  EXPECT_FALSE(switching());
  EXPECT_EQ(stack(), before);
}

// ---------------------------------------------------------------------------- touchables

TEST_F(DoorsTest, ALoadSceneTouchableGoesStraightIntoItsRoom) {
  // This touchable has no DoorType and so no open state to pass through: a single tap must already
  // start the switch.
  house();
  GameObject* go = world().createObject("ToSpace", room(SceneNameType::Apartment));
  go->transform().setLocalPosition({-3, 1, 0});
  go->addComponent<engine::BoxCollider>()->setSize({2, 2, 1});
  go->addComponent<game::Main_LoadScene>()->targetSceneName = SceneNameType::Space_Room;
  step();
  tapOn(go);
  EXPECT_TRUE(switching());
  EXPECT_EQ(stack(), std::vector<SceneNameType>{SceneNameType::Apartment});
  finishSwitch();
  EXPECT_EQ(global->ActiveScene_Enum, SceneNameType::Space_Room);
}

// ---------------------------------------------------------------------------- back doors

class BackPictureDoor : public DoorsTest {
 protected:
  /// The Ocean room's way out (leading to the Ice room when nothing is on the return
  /// stack), reached from the Apartment.
  void oceanFromApartment(bool defaultIsOpen) {
    house();
    // The door is made while its room is hidden, so it sleeps until the switch below shows the
    // Ocean room. That leaves time to set its pictures, and the switch also puts the Apartment on
    // the return stack.
    GameObject* go = doorObject(SceneNameType::Ocean_Room, "BackDoor", {-4, 0, 0}, SceneNameType::Ice_Room, false,
                                defaultIsOpen);
    door = go->addComponent<game::BackDoor>();
    addPictures(go, door->openDoor, door->closeDoor);
    type = go->getComponent<game::DoorType>();
    switchTo(SceneNameType::Ocean_Room);
    step();  // the door's start
    ASSERT_EQ(global->ActiveScene_Enum, SceneNameType::Ocean_Room);
  }
  GameObject* opened() { return door->openDoor.get(); }
  GameObject* closed() { return door->closeDoor.get(); }
  void expectLooksClosed() {
    EXPECT_FALSE(opened()->activeSelf());
    EXPECT_TRUE(closed()->activeSelf());
  }

  game::BackDoor* door = nullptr;
  game::DoorType* type = nullptr;
};

// State and picture are separate here: a door that is open by default has isDoorOpen set and yet
// is drawn closed when its room appears.
TEST_F(BackPictureDoor, ItsOpenStateFollowsTheDefaultOnEveryRoomChangeAndItsRoomAlwaysShowsItClosed) {
  // Taps it takes to leave the Ocean room, each visit, and whether the first one sounds.
  struct Case {
    bool defaultIsOpen;
    int tapsToLeave;
    int firstTapVoices;  // the touch frame's click, plus the door's sound when it opens
  };
  // Open by default, the first tap makes only the click and leaves at once. Closed by default, it
  // makes the click and the door's sound, and a second tap is needed to leave.
  for (Case c : {Case{true, 1, 1}, Case{false, 2, 2}}) {
    SCOPED_TRACE(c.defaultIsOpen ? "open by default" : "closed by default");
    freshWorld();
    world().setFixedDelta(kFrame);
    oceanFromApartment(c.defaultIsOpen);
    // The second visit is the one that proves the reset: by then the taps of the first have opened
    // the door and swapped its pictures.
    for (int visit = 0; visit < 2; ++visit) {
      SCOPED_TRACE("visit " + std::to_string(visit + 1));
      EXPECT_EQ(type->isDoorOpen, c.defaultIsOpen) << "reset when the room was shown";
      expectLooksClosed();
      wait(1);
      uint64_t mark = voiceMark();
      tapOn(&door->gameObject());
      EXPECT_EQ(voicesSince(mark), c.firstTapVoices);
      EXPECT_TRUE(opened()->activeSelf()) << "a tap always shows the opened picture";
      // Counting starts at 1 because the first tap is already made above; a door that is open by
      // default skips this loop.
      for (int t = 1; t < c.tapsToLeave; ++t) {
        EXPECT_FALSE(switching());
        EXPECT_FALSE(closed()->activeSelf());
        tapOn(&door->gameObject());
      }
      ASSERT_TRUE(switching());
      EXPECT_TRUE(stack().empty()) << "back: the Apartment was popped";
      finishSwitch();
      // The door itself names the Ice room, which would be used only if the stack were empty.
      EXPECT_EQ(global->ActiveScene_Enum, SceneNameType::Apartment) << "the stack wins over the door's own target";
      EXPECT_EQ(type->isDoorOpen, c.defaultIsOpen) << "any room shown resets it";
      switchTo(SceneNameType::Ocean_Room);
    }
  }
}

// ---------------------------------------------------------------------------- animated doors

/// A door skeleton: a panel that swings open in 0.5 s, and an idle loop it shows closed.
const char* kDoorSkeleton = R"({
  "format": "dollhouse-armature", "version": 1, "name": "door", "frameRate": 30,
  "defaultAnimation": "idle",
  "bones": [{"name": "root"}, {"name": "panel", "parent": "root", "position": [1, 0]}],
  "slots": [],
  "animations": [
    {"name": "idle", "duration": 1, "playCount": 0,
     "bones": {"panel": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]}}},
    {"name": "open", "duration": 0.5,
     "bones": {"panel": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 80}]}}}
  ]
})";

/// The forward and the back animated door share their steps; each is tried both ways.
template <class Door>
struct AnimatedCase;
// The general template has no body, so a door type added to the list without its own
// specialisation does not compile.
template <>
struct AnimatedCase<game::Main_OpenDoor_DB> {
  static constexpr bool forward = true;
};
template <>
struct AnimatedCase<game::BackDoor_DB> {
  static constexpr bool forward = false;
};

template <class Door>
class AnimatedDoor : public DoorsTest {
 protected:
  /// The door in the Princess room (reached from the Apartment) leading to the Royal room;
  /// its skeleton is on a child object "Art", playing its idle loop.
  void build() {
    // Going through the Apartment first leaves it on the return stack, which gives the back door
    // somewhere to return to and the forward door something to push on top of.
    house();
    switchTo(SceneNameType::Princess_Room);
    GameObject* go = doorObject(SceneNameType::Princess_Room, "AnimDoor", {2, 0, 0}, SceneNameType::Royal_Room);
    GameObject* art = world().createObject("Art", go);
    // The art stays inactive until its skeleton and listener are set, so the player wakes with its
    // data ready and starts the default "idle" animation.
    art->setActive(false);
    auto* arm = art->addComponent<engine::Armature>();
    static std::shared_ptr<engine::ArmatureData> data = engine::parseArmature(kDoorSkeleton, "door.anim.json");
    ASSERT_NE(data, nullptr);
    arm->data.asset = data;
    player = art->addComponent<engine::AnimationPlayer>();
    // The idle animation loops without end (playCount 0), so the tests expect only the opening to
    // be listed here.
    player->completed.add([this](const std::string& name) { completions.push_back(name); });
    art->setActive(true);
    door = go->addComponent<Door>();
    door->openDoorName = "open";
    step();
    // Nothing above sets UAC; the door has to find the player on its child by itself at its start.
    ASSERT_EQ(door->UAC.get(), player) << "the player among its children";
    ASSERT_EQ(player->currentAnimationName(), "idle");
  }
  Door* door = nullptr;
  engine::AnimationPlayer* player = nullptr;
  std::vector<std::string> completions;
};

using AnimatedDoors = ::testing::Types<game::Main_OpenDoor_DB, game::BackDoor_DB>;
TYPED_TEST_SUITE(AnimatedDoor, AnimatedDoors);

// The body runs once for each door type. Fixture members need "this->" because the base class
// depends on the type parameter.
TYPED_TEST(AnimatedDoor, FadesInItsOpeningOnceWithItsSoundThenIsWalkedThrough) {
  this->build();
  GameObject* go = &this->door->gameObject();
  uint64_t mark = this->voiceMark();
  this->tapOn(go);
  EXPECT_EQ(this->voicesSince(mark), 2) << "the touch frame's click and the door's sound";
  EXPECT_EQ(this->playing("openDoor"), 1);
  EXPECT_TRUE(go->template getComponent<game::DoorType>()->isDoorOpen);
  EXPECT_FALSE(this->switching());
  engine::AnimationState* open = this->player->state("open");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->playCount(), 1) << "played once";
  EXPECT_TRUE(open->isFadingIn());
  // The first state in the list should be the older idle loop; without this check, the next line
  // could be looking at the opening itself.
  ASSERT_NE(this->player->states().front()->name(), "open");
  EXPECT_TRUE(this->player->states().front()->isFadingOut()) << "the idle loop of the same layer gives way";

  // One second is enough for the half-second opening to finish and for the idle loop to fade away.
  this->wait(1);
  EXPECT_EQ(this->completions, std::vector<std::string>{"open"});
  EXPECT_EQ(this->player->states().size(), 1u) << "the idle loop is gone";

  mark = this->voiceMark();
  this->tapOn(go);
  EXPECT_EQ(this->voicesSince(mark), 1) << "only the click";
  EXPECT_TRUE(this->switching());
  // The forward door pushes the Princess room onto the Apartment, leaving two entries; the back
  // door pops the Apartment, leaving none.
  const std::vector<SceneNameType> want =
      AnimatedCase<TypeParam>::forward
          ? std::vector<SceneNameType>{SceneNameType::Apartment, SceneNameType::Princess_Room}
          : std::vector<SceneNameType>{};
  EXPECT_EQ(this->stack(), want);
  this->finishSwitch();
  EXPECT_EQ(this->global->ActiveScene_Enum,
            AnimatedCase<TypeParam>::forward ? SceneNameType::Royal_Room : SceneNameType::Apartment);
  // The whole switch has run by now, so an opening started again by the second tap would have had
  // time to add another entry.
  EXPECT_EQ(this->completions, std::vector<std::string>{"open"}) << "never faded in again";
  EXPECT_EQ(this->player->lastAnimationName(), "open");
  // Unlike the picture back door, whose state returns to its default on each room change, this one
  // keeps its state after the switch.
  EXPECT_TRUE(go->template getComponent<game::DoorType>()->isDoorOpen) << "an animated door stays open";
}

// ---------------------------------------------------------------------------- back button

class BackButton : public DoorsTest {
 protected:
  /// The Ocean room's back button (naming the Ice room), tapped through a UI button or
  /// through a touchable.
  game::Back_Btn* makeButton(bool uiButton) {
    // The button has no room as parent, so hiding a room does not hide it; whether it shows is up
    // to its own component.
    GameObject* go = world().createObject("Back_Btn");
    // Kept inactive until its Button or TouchItem and its target are in place, so that the
    // component wakes with everything it works with.
    go->setActive(false);
    if (uiButton) {
      go->addComponent<engine::Button>();
    } else {
      go->transform().setPosition({-6, 3, 0});
      go->addComponent<engine::BoxCollider>();
      go->addComponent<game::TouchItem>();
    }
    auto* b = go->addComponent<game::Back_Btn>();
    b->backSceneName = SceneNameType::Ice_Room;
    go->setActive(true);
    hub()->BackScene_Click.add([this] { ++backClicks; });
    return b;
  }
  // The UI button is clicked by a direct call and given a frame to act, while the touchable gets a
  // real finger tap through the touch frame.
  void press(game::Back_Btn* b) {
    if (engine::Button* ui = b->gameObject().getComponent<engine::Button>()) {
      ui->click();
      step();
    } else {
      tapOn(&b->gameObject());
    }
  }
  int backClicks = 0;
};

TEST_F(BackButton, GoesBackAlongTheReturnStackWhateverItNames) {
  struct Case {
    bool uiButton;
    bool fromApartment;  // Ocean reached from the Apartment, or shown first (empty stack)
    SceneNameType lands;
  };
  // Reached from the Apartment, the stack holds one entry and the button lands there although it
  // names the Ice room. With Ocean shown first there is no entry, and the named room is used.
  for (Case c : {Case{true, true, SceneNameType::Apartment}, Case{false, true, SceneNameType::Apartment},
                 Case{true, false, SceneNameType::Ice_Room}, Case{false, false, SceneNameType::Ice_Room}}) {
    SCOPED_TRACE(std::string(c.uiButton ? "UI button" : "touchable") +
                 (c.fromApartment ? ", from the Apartment" : ", stack empty"));
    freshWorld();
    world().setFixedDelta(kFrame);
    // The counter belongs to the fixture and not to the world, so a fresh world does not clear it.
    backClicks = 0;
    house(c.fromApartment ? SceneNameType::Apartment : SceneNameType::Ocean_Room);
    game::Back_Btn* b = makeButton(c.uiButton);
    if (c.fromApartment) switchTo(SceneNameType::Ocean_Room);
    step();
    ASSERT_TRUE(b->gameObject().activeSelf());
    press(b);
    EXPECT_EQ(backClicks, 1);
    EXPECT_TRUE(switching());
    finishSwitch();
    EXPECT_EQ(global->ActiveScene_Enum, c.lands);
    EXPECT_TRUE(stack().empty());
  }
}

TEST_F(BackButton, IsHiddenInTheApartmentAndThePaintBookOnly) {
  house();
  game::Back_Btn* b = makeButton(true);
  for (SceneNameType t : engine::enumValues<SceneNameType>()) {
    if (t == SceneNameType::Loading) continue;  // the overlay is never announced
    // The room change is only announced, with no switch run, so the button's answer to each room
    // is tested alone. After the Apartment has hidden it, the next ordinary room must bring it
    // back.
    hub()->_LoadSceneDone(t);
    const bool shown = t != SceneNameType::Apartment && t != SceneNameType::NumPaint;
    EXPECT_EQ(b->gameObject().activeSelf(), shown) << engine::enumName(t) << ": and it listens while hidden";
  }
}

// The stack starts as Apartment, Princess with Sports shown. The first press takes off Princess
// and heads there; a second one that counted would take off the Apartment too and land the child a
// room too far.
TEST_F(BackButton, ATapWhileASwitchRunsIsIgnored) {
  house();
  game::Back_Btn* b = makeButton(true);
  switchTo(SceneNameType::Princess_Room);
  switchTo(SceneNameType::Sports_Room);
  ASSERT_EQ(stack(), (std::vector<SceneNameType>{SceneNameType::Apartment, SceneNameType::Princess_Room}));
  press(b);
  wait(0.5);
  // This press calls the button directly and not through the pointer, so the overlay's touch
  // blocker is not what stops it. The click event must not be raised again either.
  press(b);  // a second tap on the button while the overlay is up
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(stack(), std::vector<SceneNameType>{SceneNameType::Apartment}) << "only one room left the stack";
  finishSwitch();
  EXPECT_EQ(global->ActiveScene_Enum, SceneNameType::Princess_Room) << "the room the child came through";
  press(b);
  EXPECT_EQ(backClicks, 2) << "once the switch is over the button works again";
  finishSwitch();
  EXPECT_EQ(global->ActiveScene_Enum, SceneNameType::Apartment);
}

}  // namespace
}  // namespace doorstest
