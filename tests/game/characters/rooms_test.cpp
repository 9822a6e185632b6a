// Characters across room switches: the place each leaves behind, its return to exactly that
// place, walking through an open door, and a finger still holding one as the room goes.

#include "character_fixture.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/navigation/DoorType.hpp"

namespace handstest {
namespace {

using game::SceneNameType;

// Drives characters through room switches and checks what survives them. The tests put a character
// in some state in the starting room, call go() or drop it on a door, and then read the place kept
// in global->characterPoints and the character itself. That per-room list is the state they share:
// leaving adds a CharacterPoint under the character's name, and coming back uses it up. A switch
// runs over many frames, so results are read only after enough steps have passed.
class Rooms : public CharacterTest {
 protected:
  std::vector<engine::Handle<GameObject>>& points(SceneNameType r) { return global->characterPoints[r]; }
  // Handles whose object is gone and objects without a CharacterPoint are skipped, and the first
  // name match wins. Null means the room keeps no place for this character. A place that was used
  // up and had its name cleared is no longer found either.
  game::CharacterPoint* pointOf(SceneNameType r, const std::string& who) {
    for (auto& h : points(r))
      if (GameObject* go = h.get())
        if (auto* p = go->getComponent<game::CharacterPoint>(); p && p->characterName == who) return p;
    return nullptr;
  }

  /// A whole room switch at this fixture's 60 frames a second.
  void go(SceneNameType next, bool in = true) {
    // The load only starts here. The three seconds stepped after it, 181 frames, carry the switch
    // to its end, so callers can check at once.
    dd()->LoadSceneFakeAsync(next, in);
    step(framesFor(3.0) + 1);
  }

  /// An open door in the shown room at x (3 x 4 box, on the floor) leading to `to`.
  GameObject* door(float x, SceneNameType to) {
    GameObject* go = world().createObject("Door", &roomTf()->gameObject());
    // The door stays inactive until its target room and open flag are set, so it never runs half
    // set up.
    go->setActive(false);
    // The box is 4 high and centred 2 above the ground line, which puts its lower edge exactly on
    // the floor.
    go->transform().setPosition({x, kGroundY + 2.f, 1.f});
    box(go, {3.f, 4.f, 1.f});
    title(go, _MyTitleEnum::door, -1);
    auto* d = go->addComponent<game::DoorType>();
    d->nextSceneNameType = to;
    d->isDoorOpen = true;
    go->setActive(true);
    step();
    return go;
  }

  /// An arrival marker in `in` at (x, y) for characters coming from `from`.
  GameObject* marker(SceneNameType in, Vec3 at, std::vector<SceneNameType> from, int order) {
    GameObject* go = world().createObject("ThroughDoor", room(in));
    go->transform().setPosition(at);
    auto* m = go->addComponent<game::CharacterThroughDoorPoint>();
    // One marker can serve several rooms of origin. The order stored next is the sorting order the
    // arriving character is expected to take.
    m->lastSceneName = std::move(from);
    m->sortingOrder = order;
    return go;
  }
};

TEST_F(Rooms, LeavingAndComingBackRestoresASeatedCharacterExactly) {
  game::Chair* chair = makeChair("Chair_0", 3, kGroundY + 1.f);
  CharacterParts p = walker("ren", -3);
  carry(p, {3, seatDropY(kGroundY + 1.f), 0});
  step(framesFor(1.0));
  ASSERT_EQ(p.go->transform().parent(), &chair->transform());
  // Order, face, arm turn and scale are changed after sitting down, to values that sitting did not
  // give. If the return merely seated the character afresh, these would be lost and the checks
  // below would fail.
  p.character->ThisSortingOrder(7);
  p.character->ChangeFace(CharacterFace::chi);
  p.lArm->transform().setLocalRotation(engine::Quat::euler({0, 0, 12}));
  p.go->transform().setLocalScale({0.9f, 0.9f, 1});
  const Vec3 where = p.go->transform().position();

  go(SceneNameType::Apartment);
  ASSERT_NE(pointOf(SceneNameType::Princess_Room, "ren"), nullptr) << "a place is left behind";
  go(SceneNameType::Princess_Room);

  EXPECT_EQ(pointOf(SceneNameType::Princess_Room, "ren"), nullptr) << "the place is used up";
  EXPECT_EQ(p.go->transform().parent(), &chair->transform());
  Vec3 now = p.go->transform().position();
  EXPECT_NEAR(now.x, where.x, 1e-4);
  EXPECT_NEAR(now.y, where.y, 1e-4);
  EXPECT_NEAR(p.go->transform().localScale().x, 0.9f, 1e-4);
  EXPECT_EQ(p.character->ThisSortingOrder(), 7);
  EXPECT_EQ(p.faceShown(), "chi");
  EXPECT_NEAR(signedZ(p.lArm->transform()), 12.f, 0.01f);
  // The legs turned 20 degrees to either side are the sitting pose, so the return has to restore
  // the pose as well as the parent.
  EXPECT_NEAR(signedZ(*leg(p, true)), -20.f, 0.01f) << "still sitting";
  EXPECT_NEAR(signedZ(*leg(p, false)), 20.f, 0.01f);
  step(framesFor(1.0));
  EXPECT_NEAR(signedZ(*leg(p, true)), -20.f, 0.01f) << "no rest turn undoes it later";
}

TEST_F(Rooms, ASleeperStillSleepsWithItsTitlesOffWhenTheRoomComesBack) {
  GameObject* bedObj = world().createObject("Bed", &roomTf()->gameObject());
  bedObj->setActive(false);
  bedObj->transform().setPosition({3, kGroundY + 0.5f, kGroundY});
  // The bed's single place is turned by 90 degrees, and the sleeper takes this turn over. The last
  // check of the test reads it back from the character.
  world().createObject("p0", bedObj)->transform().setLocalRotation(engine::Quat::euler({0, 0, 90}));
  bedObj->addComponent<engine::BoxCollider2D>()->setSize({3.f, 1.f});
  auto* v = bedObj->addComponent<game::Vessel>();
  v->Mytitle = _MyTitleEnum::justCharacter;
  v->XPointCount = v->YPointCount = 1;
  v->onlyInclude = true;
  bedObj->addComponent<game::Bed_Bed>();
  bedObj->setActive(true);
  CharacterParts p = walker("ren", -3);
  carry(p, {3, seatDropY(kGroundY + 0.5f), 0});
  step(framesFor(0.5));
  // The character must be asleep before the switch, or the later checks would prove nothing about
  // sleep being kept.
  ASSERT_EQ(p.faceShown(), "shuijiao");

  go(SceneNameType::Apartment);
  game::CharacterPoint* left = pointOf(SceneNameType::Princess_Room, "ren");
  ASSERT_NE(left, nullptr);
  // The place left behind has to record the switched-off body collider and the sleeping face,
  // since the return is rebuilt from it.
  EXPECT_FALSE(left->body_Coll);
  EXPECT_EQ(left->face, CharacterFace::shuijiao);
  go(SceneNameType::Princess_Room);
  EXPECT_EQ(p.faceShown(), "shuijiao");
  for (GameObject* part : {p.lArm, p.rArm, p.head, p.mouth, body(p)})
    EXPECT_FALSE(p.coll(part)->enabled()) << part->name();
  EXPECT_NEAR(signedZ(p.go->transform()), 90.f, 0.5f);
}

TEST_F(Rooms, AHeldCharacterIsLetGoBeforeTheRoomRemembersIt) {
  CharacterParts p = walker("ren", -3);
  game::TouchFrame* frame = game::MonoSingleton<game::TouchFrame>::Instances();
  Vec3 at = p.go->transform().position();
  press(3, at);
  dragAlong(3, at, at + Vec3(2, 1, 0), 5);
  ASSERT_TRUE(p.character->IsHeld());
  // The switch is started directly instead of through go(), because the finger is still down and
  // the state has to be read partway, after 1.6 seconds. The remaining 1.5 seconds are stepped
  // further down.
  dd()->LoadSceneFakeAsync(SceneNameType::Apartment, true);
  step(framesFor(1.6));
  EXPECT_FALSE(p.character->IsHeld());
  // Finger 3 has not been lifted yet, so the count reaches 0 only because the switch itself
  // released the hold.
  EXPECT_EQ(frame->fingerCount, 0);
  EXPECT_NE(p.go->transform().parent(), &camObj->transform()) << "never left hanging from the camera";
  game::CharacterPoint* left = pointOf(SceneNameType::Princess_Room, "ren");
  ASSERT_NE(left, nullptr);
  // The place must hang under the room. Taken while the character was still held, it could have
  // ended up under the camera instead.
  EXPECT_EQ(left->transform().parent(), roomTf());
  step(framesFor(1.5));
  // The late lift comes when nothing is held any more, and it must not disturb the character's
  // return.
  lift(3, at);
  go(SceneNameType::Princess_Room);
  EXPECT_EQ(p.go->transform().parent(), roomTf());
  EXPECT_EQ(p.character->ThisSortingOrder(), 0);
}

TEST_F(Rooms, DroppedOnAnOpenDoorItWalksThroughToTheMarkerOfTheWayItCame) {
  GameObject* d = door(4, SceneNameType::Ocean_Room);
  // This marker is created first but accepts only arrivals from Sports_Room. Choosing the first
  // marker in the room would put the character at x -5 instead of 6.
  GameObject* wrongWay = marker(SceneNameType::Ocean_Room, {-5, -1, -1}, {SceneNameType::Sports_Room}, 2);
  GameObject* arrival = marker(SceneNameType::Ocean_Room, {6, -1.5f, -1.5f}, {SceneNameType::Apartment, SceneNameType::Princess_Room}, 5);
  // The character's own old place in the Ocean room, on a stool that counts it.
  GameObject* stool = world().createObject("Stool", room(SceneNameType::Ocean_Room));
  auto* stoolTitle = title(stool, _MyTitleEnum::chair, 1);
  // The seat starts as taken, so giving up the old place must show as the count going from 1 to 0.
  stoolTitle->itemCount = 1;
  GameObject* oldPlace = world().createObject("CharacterPoint", stool);
  oldPlace->addComponent<game::CharacterPoint>()->characterName = "ren";
  // A place made by hand must also be entered in the room's list, which is where pointOf looks for
  // it.
  points(SceneNameType::Ocean_Room).emplace_back(oldPlace);

  CharacterParts p = walker("ren", -3);
  // A scale other than 1 going in shows that the arrival resets it to 1.
  p.go->transform().setLocalScale({0.8f, 0.8f, 1});
  carry(p, d->transform().position());
  EXPECT_TRUE(p.character->isThroughDoor);
  // No go() is needed, because dropping the character on the door starts the switch by itself.
  step(framesFor(3.0) + 1);
  ASSERT_EQ(global->ActiveScene_Enum, SceneNameType::Ocean_Room);

  EXPECT_FALSE(p.character->isThroughDoor);
  EXPECT_EQ(p.go->transform().parent(), &room(SceneNameType::Ocean_Room)->transform());
  EXPECT_NEAR(p.go->transform().position().x, arrival->transform().position().x, 1e-4);
  EXPECT_NEAR(p.go->transform().position().y, arrival->transform().position().y, 1e-4);
  EXPECT_NE(p.go->transform().position().x, wrongWay->transform().position().x);
  EXPECT_NEAR(p.go->transform().localScale().x, 1.f, 1e-5);
  EXPECT_EQ(p.character->ThisSortingOrder(), 5);
  EXPECT_TRUE(p.go->activeInHierarchy());
  // The marker wins over the character's own old place, which is retired: its name is emptied, its
  // object is switched off and its seat is freed.
  EXPECT_EQ(oldPlace->getComponent<game::CharacterPoint>()->characterName, "");
  EXPECT_FALSE(oldPlace->activeSelf());
  EXPECT_EQ(stoolTitle->itemCount, 0) << "the old place no longer holds the seat";
  EXPECT_EQ(pointOf(SceneNameType::Princess_Room, "ren"), nullptr) << "it left no place in the doorway behind";
  // Leaving the doorway room without a place matters here: on the way back to it, nothing may pull
  // the character out of the Ocean room.
  go(SceneNameType::Princess_Room, false);
  EXPECT_EQ(p.go->transform().parent(), &room(SceneNameType::Ocean_Room)->transform()) << "it stays where it went";
  go(SceneNameType::Ocean_Room, true);
  EXPECT_TRUE(p.go->activeInHierarchy());
  EXPECT_NEAR(p.go->transform().position().x, arrival->transform().position().x, 1e-4) << "and is found there again";
}

// With no marker for the way it came, the character never stands in limbo behind the door:
// it takes its own place in that room when it has one, else it keeps the place it left.
class NoMarker : public Rooms, public ::testing::WithParamInterface<bool> {};

// Runs once with a place of the character's own behind the door and once without. The only marker
// accepts arrivals from another room, so in neither case can it be used.
TEST_P(NoMarker, TheCharacterKeepsAPlaceAndComesBackThere) {
  const bool ownPlace = GetParam();
  GameObject* d = door(4, SceneNameType::Ocean_Room);
  marker(SceneNameType::Ocean_Room, {-5, -1, -1}, {SceneNameType::Sports_Room}, 2);
  if (ownPlace) {
    GameObject* place = world().createObject("CharacterPoint", room(SceneNameType::Ocean_Room));
    place->transform().setPosition({2, -1.25f, -1.25f});
    place->addComponent<game::CharacterPoint>()->characterName = "ren";
    points(SceneNameType::Ocean_Room).emplace_back(place);
  }
  CharacterParts p = walker("ren", -3);
  carry(p, d->transform().position());
  step(framesFor(3.0) + 1);
  ASSERT_EQ(global->ActiveScene_Enum, SceneNameType::Ocean_Room);
  EXPECT_FALSE(p.character->isThroughDoor);
  if (ownPlace) {
    // With an own place at x 2 the character moves into the new room, uses that place up and
    // leaves none behind.
    EXPECT_EQ(p.go->transform().parent(), &room(SceneNameType::Ocean_Room)->transform());
    EXPECT_NEAR(p.go->transform().position().x, 2.f, 1e-4);
    EXPECT_EQ(pointOf(SceneNameType::Ocean_Room, "ren"), nullptr);
    EXPECT_EQ(pointOf(SceneNameType::Princess_Room, "ren"), nullptr) << "no place left in the doorway";
  } else {
    // Without one it stays a child of the room it left and is hidden along with it, so going back
    // shows it where it was dropped.
    EXPECT_FALSE(p.go->activeInHierarchy()) << "not standing in the new room";
    EXPECT_EQ(p.go->transform().parent(), roomTf());
    const Vec3 left = p.go->transform().position();
    go(SceneNameType::Princess_Room, false);
    EXPECT_TRUE(p.go->activeInHierarchy());
    EXPECT_NEAR(p.go->transform().position().x, left.x, 1e-4) << "where it was let go";
  }
}

// Bool() yields false and true, and the lambda turns each into a readable test name.
INSTANTIATE_TEST_SUITE_P(Rooms, NoMarker, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OwnPlaceBehindTheDoor" : "NothingBehindTheDoor"; });

}  // namespace
}  // namespace handstest
