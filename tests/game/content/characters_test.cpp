// The thirteen dolls as the game loads them: each is named after its voice, carries the
// parts the character behaviours find by name, wears its starting suit (all five pieces of
// it are in the clothes folder), and its face has the four faces with every picture drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animation_player.hpp"
#include "engine/core/json.hpp"
#include "engine/core/json_read.hpp"
#include "engine/anim/armature.hpp"
#include "engine/anim/armature_data.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/audio/SoundType.hpp"
#include "game/characters/CantEatTitle.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/CharacterHand.hpp"
#include "game/characters/CharacterThroughDoorPoint.hpp"
#include "game/frame/SceneNameType.hpp"
#include "game/frame/BodyEnum.hpp"
#include "game/frame/CharacterFace.hpp"
#include "game/interaction/DragMoveCam.hpp"
#include "game/interaction/MyTitle.hpp"

using namespace engine;
using game::_MyTitleEnum;

namespace {

// Loads each doll as a template and inspects its object tree as data; no frame is stepped. The
// first three tests loop over this list and fetch every template through the fixture's load(), so
// a name added here is put through all of them. The last test works the other way round: it
// gathers dolls from the main scene's JSON and from the room templates, counts them by name and
// holds the counts against this list. Parts are found by node name, so renaming a node in a
// template fails here.
const std::vector<std::string> kAnimals = {"mao",  "lu",  "shizi", "tuzi",  "houzi", "niao", "hema",
                                           "gou",  "zhu", "yang",  "baozi", "banma", "niu"};

// gtest builds a new fixture for each test, so every test starts with its own World. The resource
// root has to be set before the first load, which is why SetUp does it.
class Dolls : public ::testing::Test {
 protected:
  void SetUp() override { Resources::instance().setRoot(DH_ASSETS_DIR); }
  // A failed load is recorded with the library's error text, but the null is still returned,
  // because a fatal assertion cannot be used in a function that returns a value. Callers therefore
  // assert on the result before they use it.
  GameObject* load(const std::string& name) {
    std::string err;
    GameObject* t = world.service<TemplateLibrary>().get("Characters/" + name, &err);
    EXPECT_NE(t, nullptr) << err;
    return t;
  }
  // A missing transform and a missing MyTitle both come back as neverIn, so the caller's
  // comparison fails with a readable message instead of dereferencing null.
  static _MyTitleEnum titleOf(Transform* t) {
    auto* m = t ? t->gameObject().getComponent<game::MyTitle>() : nullptr;
    return m ? m->Mytitle : _MyTitleEnum::neverIn;
  }
  World world;
};

TEST_F(Dolls, EachIsNamedAfterItsVoiceAndCarriesItsParts) {
  for (const std::string& name : kAnimals) {
    SCOPED_TRACE(name);
    GameObject* doll = load(name);
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->name(), name);
    // The doll's name must also be spelled exactly as a SoundType enumerator, so a new doll needs
    // one there too.
    EXPECT_TRUE(enumParse<game::SoundType>(name).has_value()) << "its voice";
    Transform& t = doll->transform();
    auto* c = doll->getComponent<game::Character>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->ignoreUI);
    // Vectors compare element by element, so the order of the titles is fixed as well as their
    // choice.
    EXPECT_EQ(c->hitTitles, (std::vector<_MyTitleEnum>{_MyTitleEnum::justCharacter, _MyTitleEnum::huati, _MyTitleEnum::chair, _MyTitleEnum::rock}));
    EXPECT_NE(doll->getComponent<BoxCollider>(), nullptr) << "a finger picks it up by a solid box";
    EXPECT_NE(doll->getComponent<SortingGroup>(), nullptr);
    EXPECT_NE(doll->getComponent<game::DragMoveCam>(), nullptr);

    for (const char* arm : {"LArm", "RArm"}) {
      Transform* a = t.findDeep(arm);
      ASSERT_NE(a, nullptr) << arm;
      EXPECT_NE(a->gameObject().getComponent<game::CharacterHand>(), nullptr) << arm;
      EXPECT_EQ(titleOf(a), _MyTitleEnum::characters_hand) << arm;
      EXPECT_NE(a->gameObject().getComponent<Collider>(), nullptr) << arm;
    }
    for (const char* leg : {"LLeg", "RLeg"}) EXPECT_NE(t.findDeep(leg), nullptr) << leg;
    Transform* head = t.find("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(titleOf(head), _MyTitleEnum::characters_Tou);
    EXPECT_NE(head->find("GlassesPos"), nullptr);
    Transform* body = t.find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->gameObject().getComponent<Collider>(), nullptr);
    EXPECT_EQ(titleOf(body), _MyTitleEnum::characters_body);
    Transform* mouth = t.find("Mouth");
    ASSERT_NE(mouth, nullptr);
    EXPECT_EQ(titleOf(mouth), _MyTitleEnum::character_Mouth);
    EXPECT_NE(mouth->gameObject().getComponent<game::CantEatTitle>(), nullptr);
    // The mouth's box lies on the face, below the eyes, so that food lands where it is drawn.
    EXPECT_GT(mouth->position().y, head->position().y);
    EXPECT_LT(mouth->position().y, head->find("GlassesPos")->position().y);

    // Every picture of the doll is there.
    for (SpriteRenderer* sr : doll->getComponentsInChildren<SpriteRenderer>(true))
      EXPECT_NE(sr->getSprite(), nullptr) << sr->gameObject().path();
  }
}

TEST_F(Dolls, EachWearsItsStartingSuitWholeFromTheClothesFolder) {
  for (const std::string& name : kAnimals) {
    SCOPED_TRACE(name);
    GameObject* doll = load(name);
    ASSERT_NE(doll, nullptr);
    Transform* cbody = doll->transform().find("Body/CBody");
    ASSERT_NE(cbody, nullptr);
    auto* sr = cbody->gameObject().getComponent<SpriteRenderer>();
    ASSERT_TRUE(sr && sr->getSprite());
    // The suit is read back from the picture's own path. For mao, "yifu/maoyi_CBody" loses
    // everything up to the last slash, then everything from the first underscore, which leaves
    // "maoyi", the name plus "yi". A path without a slash is kept whole, since npos + 1 wraps to
    // 0.
    std::string path = sr->getSprite()->resourcePath();
    std::string spriteName = path.substr(path.find_last_of('/') + 1);
    const std::string suit = spriteName.substr(0, spriteName.find('_'));
    EXPECT_EQ(suit, name + "yi");
    // Each enumerator's name serves twice, as the node that holds the piece and as the ending of
    // its picture's path. A value added to BodyEnum thus demands a node and a picture on every
    // doll.
    for (game::BodyEnum part : enumValues<game::BodyEnum>()) {
      const std::string piece(enumName(part));
      Transform* holder = doll->transform().findDeep(piece);
      ASSERT_NE(holder, nullptr) << piece;
      auto* r = holder->gameObject().getComponent<SpriteRenderer>();
      ASSERT_TRUE(r && r->getSprite()) << piece;
      EXPECT_EQ(r->getSprite()->resourcePath(), "yifu/" + suit + "_" + piece);
    }
  }
}

TEST_F(Dolls, EachFaceHasTheFourFacesAndEveryPicture) {
  for (const std::string& name : kAnimals) {
    SCOPED_TRACE(name);
    GameObject* doll = load(name);
    ASSERT_NE(doll, nullptr);
    Transform* head = doll->transform().find("Head");
    ASSERT_NE(head, nullptr);
    auto* arm = head->gameObject().getComponentInChildren<Armature>(true);
    ASSERT_NE(arm, nullptr);
    EXPECT_NE(head->gameObject().getComponentInChildren<AnimationPlayer>(true), nullptr);
    const ArmatureData* data = arm->data.get();
    ASSERT_NE(data, nullptr);
    for (game::CharacterFace f : enumValues<game::CharacterFace>()) {
      const std::string face(enumName(f));
      // Animations are matched to the enum by exact name. Extra animations in the armature do no
      // harm, but a face without one stops the test.
      auto it = std::find_if(data->animations.begin(), data->animations.end(), [&](const AnimationData& a) { return a.name == face; });
      ASSERT_NE(it, data->animations.end()) << face;
      EXPECT_EQ(it->playCount, 0) << face << " holds until another face is asked for";
    }
    EXPECT_TRUE(missingArmatureSprites(*data).empty());
  }
}

/// The dolls the main scene puts on the board ("ScrollRange"), by name.
std::vector<std::string> boardDolls() {
  // Reads the scene as plain JSON without building it. Failures are recorded here and give an
  // empty list, which the caller also reports.
  std::vector<std::string> out;
  auto text = Resources::instance().loadText("scenes/Main", {".json"});
  EXPECT_TRUE(text.has_value()) << "no main scene";
  if (!text) return out;
  std::string err;
  // Text that does not parse is replaced by an empty document, so the walk below finds nothing and
  // the error is reported on the next line.
  Json j = readJson(*text, "scenes/Main.json", err).value_or(Json());
  EXPECT_TRUE(err.empty()) << err;
  std::vector<const Json*> todo;
  if (j.contains("objects"))
    for (const Json& o : j["objects"]) todo.push_back(&o);
  // A depth-first walk with its own stack. The pointers refer into j, so j must stay alive and
  // unchanged until the loop ends.
  while (!todo.empty()) {
    const Json& n = *todo.back();
    todo.pop_back();
    if (!n.contains("children")) continue;
    const bool strip = n.contains("name") && n["name"] == "ScrollRange";
    for (const Json& c : n["children"]) {
      if (strip) {
        // Dolls are counted by name, so the name has to agree with the template. An entry with
        // neither key compares "" with "Characters/" and fails.
        EXPECT_EQ(c.value("template", std::string()), "Characters/" + c.value("name", std::string()));
        out.push_back(c.value("name", std::string()));
      }
      todo.push_back(&c);
    }
  }
  return out;
}

TEST_F(Dolls, EveryDollLivesInOneRoomOrOnTheBoardAndEveryThemedRoomReceivesDollsThroughItsDoor) {
  // Counts how often each doll name is placed, on the board and in the rooms together.
  std::map<std::string, int> placed;
  const std::vector<std::string> onBoard = boardDolls();
  EXPECT_FALSE(onBoard.empty()) << "the board is never empty the first time it opens";
  for (const std::string& n : onBoard) ++placed[n];
  for (const char* room : {"Apartment", "Princess_Room", "Sports_Room", "Ins_Room", "Ocean_Room", "Space_Room",
                           "Royal_Room", "Ice_Room", "Bopu_Room"}) {
    SCOPED_TRACE(room);
    std::string err;
    GameObject* r = world.service<TemplateLibrary>().get(std::string("Rooms/") + room, &err);
    ASSERT_NE(r, nullptr) << err;
    for (game::Character* c : r->getComponentsInChildren<game::Character>(true)) {
      ++placed[c->gameObject().name()];
      EXPECT_EQ(c->transform().parent(), &r->transform()) << c->gameObject().name() << " stands in the room";
    }
    // The Apartment is where the dolls set out from, so it needs no arrival point for itself; its
    // dolls have already been counted above.
    if (std::string(room) == "Apartment") continue;
    bool fromApartment = false;
    for (auto* m : r->getComponentsInChildren<game::CharacterThroughDoorPoint>(true))
      fromApartment |= std::find(m->lastSceneName.begin(), m->lastSceneName.end(), game::SceneNameType::Apartment) !=
                       m->lastSceneName.end();
    EXPECT_TRUE(fromApartment) << "a doll that walks through the Apartment's door arrives somewhere";
  }
  // Indexing adds a zero for a doll placed nowhere, so a missing doll fails as 0 and one standing
  // both on the board and in a room fails as 2. After this loop every listed name is a key, so the
  // size check below can differ only through a placed name that is not in the list.
  for (const std::string& name : kAnimals) EXPECT_EQ(placed[name], 1) << name;
  EXPECT_EQ(placed.size(), kAnimals.size());
}

}  // namespace
