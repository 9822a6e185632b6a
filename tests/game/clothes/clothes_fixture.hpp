#pragma once
// Dolls that wear suits in the hands test room: the five piece renderers on the limbs and the
// body, a small clothes position document of the fixture's own, suits whose pictures are
// made in code (their names say which suit and which picture they are), the floor-clothes
// and dragged-suit templates of the game, racks and wardrobes.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "game/characters/character_fixture.hpp"
#include "game/clothes/ClothesSavePos.hpp"
#include "game/clothes/DragedClothes.hpp"
#include "game/clothes/SetClothes.hpp"
#include "game/clothes/UndressedClothes.hpp"
#include "game/clothes/WardrobeClothes.hpp"
#include "game/clothes/YijiaClothes.hpp"
#include "game/frame/MyGlobal.hpp"

namespace clothestest {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using game::BodyEnum;
using handstest::CharacterParts;

/// Where each piece sits in the fixture's document: distinct per suit, so a test can tell
/// which suit placed a renderer.
inline Vec2 piecePos(int suitIndex, BodyEnum part) { return {0.01f * float(suitIndex + 1), 0.1f * float(int(part) + 1)}; }

class ClothesTest : public handstest::CharacterTest {
 protected:
  /// The fixture's suits. "vest" has no legs.
  std::vector<std::string> suits{"red", "blue", "green", "vest"};

  void SetUp() override {
    CharacterTest::SetUp();
    game::MyGlobal* g = game::MonoSingleton<game::MyGlobal>::Instances();
    g->allClothes_Spr.clear();
    game::SerClothesPos doc;
    for (int i = 0; i < int(suits.size()); ++i) {
      const std::string& s = suits[size_t(i)];
      auto add = [&](const std::string& path) {
        g->allClothes_Spr[s].push_back({path, engine::Sprite::placeholder(path.substr(path.find('/') + 1), "test")});
      };
      add("yifu_Floor/" + s + "_Floor");
      add("yifu_Floor/" + s + "_Wardrobe");
      for (BodyEnum part : engine::enumValues<BodyEnum>()) {
        const bool has = !(s == "vest" && (part == BodyEnum::CLLeg || part == BodyEnum::CRLeg));
        game::ClothesPiese piece;
        if (has) {
          const std::string name = s + "_" + std::string(engine::enumName(part));
          add("yifu/" + name);
          piece = {name, piecePos(i, part)};
        }
        doc.AllClothesPos[s][part] = piece;
      }
    }
    game::MonoSingleton<game::ClothesSavePos>::Instances()->dataInfo = doc;
    engine::TemplateLibrary& lib = world().service<engine::TemplateLibrary>();
    if (!g->floorClothes) g->floorClothes = lib.get("FloorClothes");
    if (!g->dragedClothes_Obj) g->dragedClothes_Obj = lib.get("DragedClothes");
    ASSERT_TRUE(g->floorClothes && g->dragedClothes_Obj) << "the game's clothes templates";
  }

  /// A walker that wears `suit`: the five piece renderers under its limbs and body, its body
  /// collider the area that counts for floor clothes.
  CharacterParts doll(const std::string& name, float x, const std::string& suit, float z = -2.f) {
    CharacterParts p = makeCharacter(name, {x, kGroundY + 1.5f, z}, true);
    p.go->setActive(false);
    for (auto [leg, lx] : {std::pair{"LLeg", -0.3f}, std::pair{"RLeg", 0.3f}})
      world().createObject(leg, p.go)->transform().setLocalPosition({lx, -1.f, 0});
    GameObject* body = &p.go->transform().find("Body")->gameObject();
    body->addComponent<engine::BoxCollider2D>()->setSize({1.f, 1.2f});
    title(body, game::_MyTitleEnum::characters_body, 1);
    p.character->hitTitles = {game::_MyTitleEnum::justCharacter, game::_MyTitleEnum::chair, game::_MyTitleEnum::rock};
    for (auto [holder, piece] : {std::pair{"LArm", "CLArm"}, {"Body", "CBody"}, {"RArm", "CRArm"}, {"LLeg", "CLLeg"},
                                 {"RLeg", "CRLeg"}}) {
      GameObject* r = world().createObject(piece, &p.go->transform().find(holder)->gameObject());
      auto* sr = r->addComponent<engine::SpriteRenderer>();
      if (!suit.empty()) sr->setSprite(sprite(suit, std::string(suit) + "_" + piece));
    }
    p.go->setActive(true);
    step();
    return p;
  }

  std::shared_ptr<engine::Sprite> sprite(const std::string& suit, const std::string& name) {
    return game::MonoSingleton<game::MyGlobal>::Instances()->ClothesSprite(suit, name);
  }

  static game::SetClothes* wearer(GameObject* go) { return go->getComponent<game::SetClothes>(); }
  static game::SetClothes* wearer(const CharacterParts& p) { return wearer(p.go); }

  /// The sprite name a piece renderer of `p` shows ("" for none).
  static std::string shown(const CharacterParts& p, BodyEnum part) {
    Transform* t = p.go->transform().findDeep(engine::enumName(part));
    auto* sr = t ? t->gameObject().getComponent<engine::SpriteRenderer>() : nullptr;
    return sr && sr->getSprite() ? sr->getSprite()->name() : std::string();
  }

  /// A rack at `pos` with `suit` hanging on it ("CBody" shows the suit's body piece).
  game::YijiaClothes* rack(const std::string& name, Vec3 pos, const std::string& suit) {
    GameObject* go = world().createObject(name, &roomTf()->gameObject());
    go->setActive(false);
    go->transform().setPosition(pos);
    box(go, {0.8f, 1.f, 20.f});
    go->addComponent<game::SetClothes>();
    GameObject* cb = world().createObject("CBody", go);
    cb->addComponent<engine::SpriteRenderer>()->setSprite(sprite(suit, suit + "_CBody"));
    auto* r = go->addComponent<game::YijiaClothes>();
    go->setActive(true);
    step();
    return r;
  }

  /// A wardrobe at `pos` showing `suit` ("" for an empty one).
  game::WardrobeClothes* wardrobe(const std::string& name, Vec3 pos, const std::string& suit) {
    GameObject* go = world().createObject(name, &roomTf()->gameObject());
    go->setActive(false);
    go->transform().setPosition(pos);
    box(go, {1.f, 1.2f, 20.f});
    go->addComponent<engine::SpriteRenderer>();
    go->addComponent<game::SetClothes>()->clothesName = suit;
    auto* w = go->addComponent<game::WardrobeClothes>();
    go->setActive(true);
    step();
    return w;
  }

  /// Every pile of floor clothes lying about (active), with its suit.
  std::vector<game::UndressedClothes*> piles() {
    std::vector<game::UndressedClothes*> out;
    for (auto* u : world().findObjectsOfType<game::UndressedClothes>())
      if (u->gameObject().activeInHierarchy()) out.push_back(u);
    return out;
  }
  std::vector<std::string> pileSuits() {
    std::vector<std::string> out;
    for (auto* u : piles()) out.push_back(u->clothesName);
    std::sort(out.begin(), out.end());
    return out;
  }
  /// Every suit in the house: worn, held, lying about or in the air. Each suit once.
  std::vector<std::string> everySuit() {
    std::vector<std::string> out = pileSuits();
    for (auto* w : world().findObjectsOfType<game::SetClothes>())
      if (w->gameObject().activeInHierarchy() && w->Wears()) out.push_back(w->clothesName);
    std::sort(out.begin(), out.end());
    return out;
  }

  /// A finger drags from `from` to `to` through `path` points (wobbling by `wobble` units
  /// sideways every other frame) and lifts there.
  void dragFromTo(int finger, Vec3 from, Vec3 to, int frames = 20, float wobble = 0.f) {
    press(finger, from);
    for (int i = 1; i <= frames; ++i) {
      Vec3 p = from + (to - from) * (float(i) / float(frames));
      if (i < frames) p.x += (i % 2 ? wobble : -wobble);
      drag(finger, p);
    }
    lift(finger, to);
  }

  /// Body centre of a doll (where a child aims).
  static Vec3 bodyAt(const CharacterParts& p) { return p.go->transform().find("Body")->position(); }
};

}  // namespace clothestest
