// The furnishing of the room templates: what a child can put things on and into, the toys
// and where they stand, the way back out of every themed room, and the Apartment's doors.
// These read the templates as the game loads them and check the data the behaviours rely on
// (titles, point children, colliders, start poses); play_test.cpp drives the real scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/armature.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/Bed_Bed.hpp"
#include "game/characters/Chair.hpp"
#include "game/characters/Mirror.hpp"
#include "game/characters/Stool.hpp"
#include "game/characters/ToiletChair.hpp"
#include "game/fixtures/Dining_Guo.hpp"
#include "game/fixtures/Quilt.hpp"
#include "game/fixtures/ToiletPaper.hpp"
#include "game/fixtures/Toys.hpp"
#include "game/frame/SceneNameType.hpp"
#include "game/interaction/DragMoveCam.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/interaction/MyGroundLine.hpp"
#include "game/interaction/Table.hpp"
#include "game/interaction/Trash.hpp"
#include "game/interaction/Vessel.hpp"
#include "game/navigation/Apartment.hpp"
#include "game/navigation/BackDoor.hpp"
#include "game/navigation/DoorType.hpp"
#include "game/navigation/Main_OpenDoor.hpp"
#include "game/navigation/Main_OpenDoor_DB.hpp"

using namespace engine;
using game::_MyTitleEnum;

namespace {

const std::vector<std::string> kThemed = {"Princess_Room", "Sports_Room", "Ins_Room", "Ocean_Room",
                                          "Space_Room",    "Royal_Room",  "Ice_Room", "Bopu_Room"};

/// The lowest height a thing may rest at (the rooms' "Right" y).
constexpr float kLowestRest = -4.8f;
/// Half the width of the view; a room's first view is centred on x = 0.
constexpr float kHalfView = 9.6f;

template <class T>
std::vector<T*> all(GameObject* root) {
  std::vector<T*> out;
  std::function<void(Transform&)> walk = [&](Transform& t) {
    for (T* c : t.gameObject().getComponents<T>()) out.push_back(c);
    for (int i = 0; i < t.childCount(); ++i) walk(*t.child(i));
  };
  walk(root->transform());
  return out;
}

/// A room template with the ground-line manager laid on its GroundLine, to ask the floor's
/// height the way the game does.
class RoomFurniture : public ::testing::Test {
 protected:
  void SetUp() override { Resources::instance().setRoot(DH_ASSETS_DIR); }

  GameObject* load(const std::string& name) {
    std::string err;
    GameObject* t = world.service<TemplateLibrary>().get("Rooms/" + name, &err);
    EXPECT_NE(t, nullptr) << err;
    if (t) {
      if (!ground) ground = world.createObject("MyGroundLine")->addComponent<game::MyGroundLine>();
      if (Transform* g = t->transform().find("GroundLine")) ground->InitGroundLine(*g);
    }
    return t;
  }

  float floorAt(float x) const { return ground->PointFromGround({x, 0, 0}); }

  World world;
  game::MyGroundLine* ground = nullptr;
};

std::vector<game::Vessel*> titled(GameObject* room, _MyTitleEnum title) {
  std::vector<game::Vessel*> out;
  for (game::Vessel* v : all<game::Vessel>(room))
    if (v->Mytitle == title) out.push_back(v);
  return out;
}

Vec3 pointOf(const game::MyTitle& v, int i) { return v.transform().child(i)->position(); }

/// The standing range of a vessel with two x points for a thing of half-width h.
std::pair<float, float> clampRange(const game::MyTitle& v, float h) {
  return {pointOf(v, 0).x + h, pointOf(v, 1).x - h};
}

}  // namespace

TEST_F(RoomFurniture, EveryThemedRoomHasItsFurnitureAndToys) {
  for (const std::string& name : kThemed) {
    SCOPED_TRACE(name);
    GameObject* room = load(name);
    ASSERT_NE(room, nullptr);
    Transform* line = room->transform().find("GroundLine");
    ASSERT_NE(line, nullptr);
    EXPECT_GE(line->childCount(), 2);

    // the trash can: stands on the floor, its mouth first, its lid "Gaizi" closed at y 0
    std::vector<game::Trash*> cans = all<game::Trash>(room);
    ASSERT_FALSE(cans.empty());
    for (game::Trash* can : cans) {
      EXPECT_EQ(can->Mytitle, _MyTitleEnum::trash);
      EXPECT_EQ(can->XPointCount, 1);
      EXPECT_EQ(can->YPointCount, 1);
      EXPECT_EQ(can->putInEase, Ease::OutCubic);
      Transform& t = can->transform();
      ASSERT_GE(t.childCount(), 2);
      EXPECT_NE(t.child(0)->gameObject().name(), "Gaizi") << "the first child is the can's mouth";
      Transform* lid = t.find("Gaizi");
      ASSERT_NE(lid, nullptr);
      EXPECT_FLOAT_EQ(lid->localPosition().y, 0.f) << "a closed lid sits at local y 0 (the open one at 0.3)";
      EXPECT_NE(lid->gameObject().getComponent<SpriteRenderer>(), nullptr);
      Collider2D* c = can->gameObject().getComponent<Collider2D>();
      ASSERT_NE(c, nullptr);
      const float bottom = c->bounds().min().y;
      EXPECT_LT(bottom, floorAt(t.position().x)) << "the can stands on the floor, in front of the ground line";
      EXPECT_GE(bottom, kLowestRest);
      EXPECT_NEAR(t.position().z, bottom, 0.01f) << "its depth is its foot's height";
    }

    // shelves at heights a child reaches, with their toys inside the view
    std::vector<game::Vessel*> shelves = titled(room, _MyTitleEnum::shelf);
    EXPECT_GE(shelves.size(), 2u);
    for (game::Vessel* s : shelves) {
      EXPECT_EQ(s->XPointCount, 2);
      EXPECT_EQ(s->YPointCount, 1);
      const float board = pointOf(*s, 0).y;
      EXPECT_GT(board, floorAt(s->transform().position().x) + 1.f) << s->gameObject().name();
      EXPECT_LT(board, 3.5f) << s->gameObject().name() << " is out of reach";
    }

    EXPECT_FALSE(titled(room, _MyTitleEnum::chair).empty());

    // a table: the Table behaviour on a rock top standing on the floor
    std::vector<game::Table*> tables = all<game::Table>(room);
    ASSERT_FALSE(tables.empty());
    for (game::Table* table : tables) {
      game::Vessel* top = table->gameObject().getComponent<game::Vessel>();
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->Mytitle, _MyTitleEnum::rock);
      const Vec3 feet = table->transform().position();
      EXPECT_LT(feet.y, floorAt(feet.x));
      EXPECT_GT(pointOf(*top, 0).y, floorAt(feet.x)) << "its top is above the ground line, so drops from above count";
    }

    // a rug: a rock floor area lying in front of the ground line
    bool rug = false;
    for (game::Vessel* v : titled(room, _MyTitleEnum::rock)) {
      if (v->gameObject().getComponent<game::Table>()) continue;
      bool onFloor = v->YPointCount > 2;
      for (int i = 0; onFloor && i < v->YPointCount; ++i) {
        Vec3 p = pointOf(*v, i);
        onFloor = p.y < floorAt(p.x) && p.y >= kLowestRest;
      }
      rug = rug || onFloor;
    }
    EXPECT_TRUE(rug) << "no rug on the floor";

    // toys: a handful, some on shelves and some on the floor
    std::vector<game::Toys*> toys = all<game::Toys>(room);
    EXPECT_GE(toys.size(), 4u);
    int onShelves = 0, onFloor = 0;
    for (game::Toys* toy : toys) {
      Transform* parent = toy->transform().parent();
      game::Vessel* v = parent ? parent->gameObject().getComponent<game::Vessel>() : nullptr;
      onShelves += v && v->Mytitle == _MyTitleEnum::shelf;
      onFloor += parent == &room->transform();
    }
    EXPECT_GE(onShelves, 2);
    EXPECT_GE(onFloor, 1);

    // The way back is the house's own back button, on the screen over every room (the
    // main scene's "BackCanvas/Back_Btn"); a room may add a back door of its own.
    for (game::BackDoor* d : all<game::BackDoor>(room))
      EXPECT_NE(d->gameObject().getComponent<BoxCollider>(), nullptr) << d->gameObject().name();
  }
}

TEST_F(RoomFurniture, EveryVesselHasA2DColliderAroundItsPoints) {
  for (game::SceneNameType roomType : enumValues<game::SceneNameType>()) {
    const std::string name = enumName(roomType);
    SCOPED_TRACE(name);
    GameObject* room = load(name);
    ASSERT_NE(room, nullptr);
    for (game::Vessel* v : all<game::Vessel>(room)) {
      SCOPED_TRACE(v->gameObject().name());
      Collider2D* c = v->gameObject().getComponent<Collider2D>();
      ASSERT_NE(c, nullptr) << "the drop ray finds vessels by their 2D collider";
      const int points = std::max(v->XPointCount, v->YPointCount);
      ASSERT_GE(v->transform().childCount(), points);
      const Bounds b = c->bounds();
      for (int i = 0; i < points; ++i) {
        const Vec3 p = pointOf(*v, i);
        EXPECT_GE(p.x, b.min().x - 0.01f);
        EXPECT_LE(p.x, b.max().x + 0.01f);
        EXPECT_GE(p.y, b.min().y - 0.01f);
        EXPECT_LE(p.y, b.max().y + 0.01f) << "point " << i << " lies outside the surface's collider";
      }
      // A puddle lies on the floor in front of the ground line and takes nothing let go over
      // it: the mop finds it by hovering, straight down from its head.
      if (v->YPointCount <= 2 && v->Mytitle != _MyTitleEnum::groundWater) {
        // surfaces a thing is released above (shelves, table tops, seats, the can): the
        // drop search counts them only when their collider reaches above the ground line
        const Vec3 at = v->transform().position();
        EXPECT_GT(b.max().y, floorAt(at.x));
      }
      if (v->Mytitle == _MyTitleEnum::chair) {
        EXPECT_EQ(v->maxCount, 1);
        EXPECT_TRUE(v->onlyInclude);
        EXPECT_NE(v->gameObject().getComponent<SortingGroup>(), nullptr) << "a seat sorts what sits on it";
        EXPECT_NE(dynamic_cast<game::Chair*>(v), nullptr) << v->gameObject().path() << ": a seat seats characters";
      }
    }
  }
}

TEST_F(RoomFurniture, ToysStandOnTheSurfaceTheyAreOnAndAreDrawnByTheirHeight) {
  for (const std::string& name : kThemed) {
    SCOPED_TRACE(name);
    GameObject* room = load(name);
    ASSERT_NE(room, nullptr);
    std::set<std::string> names;
    for (game::Toys* toy : all<game::Toys>(room)) {
      GameObject& go = toy->gameObject();
      SCOPED_TRACE(go.name());
      // A cooking pot is carried like a toy but belongs on the stove.
      if (go.getComponent<game::Dining_Guo>()) continue;
      // A toilet-paper sheet is carried like a toy but comes from its holder's pool and goes
      // back there from the trash: it hangs on the holder, and is never rebuilt.
      if (go.getComponent<game::ToiletPaperItem>()) {
        EXPECT_FALSE(toy->canRebuild);
        EXPECT_TRUE(toy->canInTrash);
        continue;
      }
      EXPECT_TRUE(names.insert(go.name()).second) << "two toys of one room share a name";
      // A toy made for a fixture (a ball for the hoop, a sweet for the skewer) names that
      // fixture's title first; every toy lands on shelves, seats and the floor.
      std::vector<_MyTitleEnum> titles = toy->hitTitles;
      while (!titles.empty() && (titles.front() == _MyTitleEnum::basketry || titles.front() == _MyTitleEnum::marshmallow))
        titles.erase(titles.begin());
      EXPECT_EQ(titles, (std::vector<_MyTitleEnum>{_MyTitleEnum::shelf, _MyTitleEnum::chair, _MyTitleEnum::rock}));
      EXPECT_TRUE(toy->canHitCharacter && toy->canRebuild && toy->canInTrash);
      EXPECT_FLOAT_EQ(toy->offset.y, 0.2f);
      EXPECT_GE(toy->DragRotateZ, 10.f);
      EXPECT_LE(toy->DragRotateZ, 15.f);
      EXPECT_NE(go.getComponent<game::DragMoveCam>(), nullptr);
      SpriteRenderer* sr = go.getComponent<SpriteRenderer>();
      BoxCollider* box = go.getComponent<BoxCollider>();
      ASSERT_TRUE(sr && box);
      ASSERT_NE(sr->sprite.get(), nullptr);
      const Bounds pic = sr->bounds(), hit = box->bounds();
      EXPECT_LE(hit.min().x, pic.min().x + 0.01f);
      EXPECT_GE(hit.max().x, pic.max().x - 0.01f);
      EXPECT_LE(hit.min().y, pic.min().y + 0.06f) << "the box covers the picture";
      EXPECT_GE(hit.max().y, pic.max().y - 0.06f);
      EXPECT_NEAR(pic.min().y, toy->transform().position().y, 0.06f) << "a toy's position is its feet";

      const Vec3 at = toy->transform().position();
      EXPECT_NEAR(at.z, at.y, 0.01f) << "resting depth is resting height";
      Transform* parent = toy->transform().parent();
      ASSERT_NE(parent, nullptr);
      if (parent == &room->transform()) {
        EXPECT_LT(at.y, floorAt(at.x)) << "a toy on the floor stands in front of the ground line";
        EXPECT_GE(at.y, kLowestRest);
        EXPECT_GT(at.x, room->transform().find("Left")->position().x + 0.5f);
        EXPECT_LT(at.x, room->transform().find("Right")->position().x - 0.5f);
        continue;
      }
      game::Vessel* v = parent->gameObject().getComponent<game::Vessel>();
      ASSERT_NE(v, nullptr) << "a toy stands on the floor or in a vessel";
      ASSERT_EQ(v->XPointCount, 2);
      ASSERT_EQ(v->YPointCount, 1);
      EXPECT_NEAR(at.y, pointOf(*v, 0).y, 0.05f) << "it rests on the board line";
      const float h = hit.size().x / 2;
      auto [lo, hi] = clampRange(*v, h);
      EXPECT_GE(at.x, lo - 1e-3f) << "placement would push it along the board";
      EXPECT_LE(at.x, hi + 1e-3f);
    }
  }
}

TEST_F(RoomFurniture, TheDollsHaveABedStoolsAToiletAndAMirrorWhereAChildLooksForThem) {
  // Which room holds which place for the dolls; the checks below say what each needs to work.
  enum Kind { kBed, kStool, kToilet, kMirror };
  struct Case {
    const char* room;
    const char* object;
    Kind kind;
  } cases[] = {{"Princess_Room", "Bed", kBed},  {"Princess_Room", "Mirror", kMirror}, {"Ins_Room", "Stool_0", kStool},
               {"Ins_Room", "Stool_1", kStool}, {"Ocean_Room", "Toilet", kToilet}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + "/" + c.object);
    GameObject* room = load(c.room);
    ASSERT_NE(room, nullptr);
    Transform* t = room->transform().find(c.object);
    ASSERT_NE(t, nullptr);
    GameObject& go = t->gameObject();
    const float x = t->position().x;
    const float left = room->transform().find("Left")->position().x, right = room->transform().find("Right")->position().x;
    EXPECT_GT(x, left + 1.5f);
    EXPECT_LT(x, right - 1.5f) << "within reach of the room's view";
    switch (c.kind) {
      case kBed: {
        auto* bed = go.getComponent<game::Bed_Bed>();
        auto* v = go.getComponent<game::Vessel>();
        ASSERT_NE(bed, nullptr);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Mytitle, _MyTitleEnum::justCharacter) << "a bed takes characters only";
        EXPECT_EQ(v->maxCount, 1);
        ASSERT_GE(t->childCount(), 1);
        EXPECT_NEAR(std::abs(t->child(0)->localEulerAngles().z), 90.f, 1.f) << "the first child is the lying pose";
        Transform* z = t->find("Z_Particle");
        ASSERT_NE(z, nullptr);
        EXPECT_FALSE(z->gameObject().activeSelf()) << "nobody sleeps at the start";
        ASSERT_TRUE(bed->quilt);
        EXPECT_NE(bed->quilt->getComponent<SpriteRenderer>(), nullptr);
        // the quilt is its own cover, with its own tap; the bed takes none (one owner)
        auto* quilt = bed->quilt->getComponent<game::Quilt>();
        ASSERT_NE(quilt, nullptr);
        EXPECT_LT(quilt->openScale.y, 1.f) << "the quilt folds up when open";
        EXPECT_NE(bed->quilt->getComponent<game::MyCollButton>(), nullptr) << "the quilt needs a tap";
        EXPECT_NE(bed->quilt->getComponent<BoxCollider>(), nullptr);
        EXPECT_EQ(go.getComponent<game::MyCollButton>(), nullptr);
        EXPECT_LT(t->position().y, floorAt(x)) << "it stands on the floor";
        break;
      }
      case kStool: {
        EXPECT_NE(go.getComponent<game::Stool>(), nullptr);
        auto* chair = go.getComponent<game::Chair>();
        ASSERT_NE(chair, nullptr) << "a stool is a seat";
        EXPECT_EQ(chair->Mytitle, _MyTitleEnum::chair);
        EXPECT_LT(t->position().y, floorAt(x));
        break;
      }
      case kToilet: {
        auto* flush = go.getComponent<game::MyCollButton>();
        ASSERT_NE(flush, nullptr);
        Transform* seat = t->find("Seat");
        ASSERT_NE(seat, nullptr);
        EXPECT_NE(seat->gameObject().getComponent<game::ToiletChair>(), nullptr);
        EXPECT_NE(seat->gameObject().getComponent<game::Chair>(), nullptr);
        EXPECT_EQ(seat->gameObject().getComponentInParent<game::MyCollButton>(true), flush)
            << "the seat locks the flush above it";
        const Bounds button = go.getComponent<BoxCollider>()->bounds();
        const Bounds sitting = seat->gameObject().getComponent<Collider2D>()->bounds();
        EXPECT_GE(button.min().y, sitting.max().y - 0.01f) << "a finger on the seat does not flush";
        break;
      }
      case kMirror: {
        auto* mirror = go.getComponent<game::Mirror>();
        ASSERT_NE(mirror, nullptr);
        ASSERT_TRUE(mirror->renderTexture) << mirror->renderTexture.path;
        EXPECT_NE(go.getComponent<SpriteRenderer>(), nullptr);
        // its camera draws into the same texture and sees whoever sits on the seat below it
        Camera* cam = nullptr;
        for (Camera* k : all<Camera>(room))
          if (k->target() == mirror->renderTexture.get()) cam = k;
        ASSERT_NE(cam, nullptr) << "no camera draws the mirror's picture";
        game::Vessel* below = nullptr;
        for (game::Vessel* v : titled(room, _MyTitleEnum::chair))
          if (!below || std::abs(v->transform().position().x - x) < std::abs(below->transform().position().x - x))
            below = v;
        ASSERT_NE(below, nullptr);
        EXPECT_LT(std::abs(below->transform().position().x - x), 1.f) << "a seat stands below the mirror";
        EXPECT_LT(t->position().y, 3.5f) << "a child reaches it";
        const Vec3 seen = below->transform().child(0)->position();
        const Vec3 at = cam->transform().position();
        EXPECT_LT(std::abs(seen.x - at.x), cam->orthographicHalfWidth());
        EXPECT_GT(at.y + cam->orthographicSize, seen.y + 2.9f) << "a sitter's head is in the picture";
        EXPECT_LT(at.y - cam->orthographicSize, seen.y) << "and the seat";
        EXPECT_FALSE(cam->isMain);
        break;
      }
    }
  }
}

TEST_F(RoomFurniture, AVesselCountsTheThingsItHoldsAtStart) {
  // Picking a thing up takes one off its vessel's count and its return puts one back, so
  // the count a vessel starts with is the number of things it starts with.
  for (const std::string& name : kThemed) {
    SCOPED_TRACE(name);
    GameObject* room = load(name);
    ASSERT_NE(room, nullptr);
    for (game::Vessel* v : all<game::Vessel>(room)) {
      int held = 0;
      for (int i = 0; i < v->transform().childCount(); ++i)
        held += v->transform().child(i)->gameObject().getComponent<game::Goods>() != nullptr;
      EXPECT_EQ(v->itemCount, held) << v->gameObject().name();
      if (v->maxCount >= 0) {
        EXPECT_LE(held, v->maxCount);
      }
    }
  }
}

TEST_F(RoomFurniture, EachApartmentDoorOpensIntoItsOwnRoom) {
  GameObject* apt = load("Apartment");
  ASSERT_NE(apt, nullptr);
  int pictures = 0, animated = 0;
  std::set<const game::Main_OpenDoor*> pictureDoors;
  for (const std::string& name : kThemed) {
    SCOPED_TRACE(name);
    Transform* door = apt->transform().find("Door_" + name);
    ASSERT_NE(door, nullptr);
    GameObject& go = door->gameObject();
    game::DoorType* type = go.getComponent<game::DoorType>();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(enumName(type->nextSceneNameType), name);
    EXPECT_FALSE(type->isDoorOpen) << "doors start closed";
    game::MyTitle* title = go.getComponent<game::MyTitle>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Mytitle, _MyTitleEnum::door);
    EXPECT_NE(go.getComponent<BoxCollider>(), nullptr) << "taps and dropped characters find the door";
    if (auto* pic = go.getComponent<game::Main_OpenDoor>()) {
      ++pictures;
      pictureDoors.insert(pic);
      EXPECT_NE(go.getComponent<game::MyCollButton>(), nullptr);
      GameObject* opened = pic->openDoor.get();
      GameObject* closed = pic->closeDoor.get();
      ASSERT_TRUE(opened && closed);
      EXPECT_TRUE(opened->transform().isChildOf(door) && closed->transform().isChildOf(door));
      EXPECT_FALSE(opened->activeSelf());
      EXPECT_TRUE(closed->activeSelf());
      EXPECT_NE(opened->getComponent<SpriteRenderer>(), nullptr);
      EXPECT_NE(closed->getComponent<SpriteRenderer>(), nullptr);
    } else {
      auto* anim = go.getComponent<game::Main_OpenDoor_DB>();
      ASSERT_NE(anim, nullptr) << "neither a picture door nor an animated one";
      ++animated;
      std::vector<AnimationPlayer*> players = all<AnimationPlayer>(&go);
      ASSERT_FALSE(players.empty());
      Armature* arm = players.front()->gameObject().getComponent<Armature>();
      ASSERT_TRUE(arm && arm->data.get());
      EXPECT_NE(arm->data->animation(anim->openDoorName), nullptr) << "no animation \"" << anim->openDoorName << "\"";
      EXPECT_FALSE(players.front()->autoPlay) << "the door opens only when tapped";
    }
  }
  EXPECT_GE(animated, 2);
  EXPECT_GE(pictures, 2);

  game::Apartment* hub = apt->getComponent<game::Apartment>();
  ASSERT_NE(hub, nullptr);
  EXPECT_GE(hub->openDoors.size(), 2u);
  std::set<const game::Main_OpenDoor*> listed;
  for (const auto& h : hub->openDoors) {
    ASSERT_NE(h.get(), nullptr);
    EXPECT_TRUE(pictureDoors.count(h.get())) << "openDoors lists the Apartment's own picture doors";
    EXPECT_TRUE(listed.insert(h.get()).second) << "a door is listed twice";
  }
}
