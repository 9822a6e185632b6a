#pragma once
// Characters with legs, seats and beds in the hands test room.

#include "engine/render/particle_system.hpp"
#include "game/characters/Bed_Bed.hpp"
#include "game/characters/Chair.hpp"
#include "game/characters/CharacterPoint.hpp"
#include "game/characters/CharacterThroughDoorPoint.hpp"
#include "game/frame/MyConst.hpp"
#include "game/hands/hands_fixture.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/interaction/TouchFrame.hpp"

namespace handstest {

class CharacterTest : public HandsTest {
 protected:
  /// A character of the hands fixture with legs ("LLeg", "RLeg" at the hips), the drop
  /// titles of a character, standing on the floor at x.
  CharacterParts walker(const std::string& name, float x, GameObject* parent = nullptr) {
    CharacterParts p = makeCharacter(name, {x, kGroundY + 1.5f, kGroundY}, true, parent);
    for (auto [leg, lx] : {std::pair{"LLeg", -0.3f}, std::pair{"RLeg", 0.3f}})
      world().createObject(leg, p.go)->transform().setLocalPosition({lx, -1.f, 0});
    // The body wears clothes: a title of its own and a flat collider (flat, so that the
    // pick-up ray still finds the character itself).
    GameObject* body = p.go->transform().find("Body") ? &p.go->transform().find("Body")->gameObject() : nullptr;
    if (body) {
      body->addComponent<engine::BoxCollider2D>()->setSize({1.f, 1.2f});
      title(body, _MyTitleEnum::characters_body, 1);
    }
    p.character->hitTitles = {_MyTitleEnum::justCharacter, _MyTitleEnum::chair, _MyTitleEnum::rock};
    step();  // start: finds the legs
    return p;
  }
  static GameObject* body(const CharacterParts& p) { return &p.go->transform().find("Body")->gameObject(); }
  static Transform* leg(const CharacterParts& p, bool left) { return p.go->transform().find(left ? "LLeg" : "RLeg"); }

  /// A chair whose seat (a 2 x 1 box) is centred at (x, y); one seat point at its middle.
  game::Chair* makeChair(const std::string& name, float x, float y) {
    GameObject* go = world().createObject(name, &roomTf()->gameObject());
    go->setActive(false);
    go->transform().setPosition({x, y, y});
    auto* b = go->addComponent<engine::BoxCollider2D>();
    b->setSize({2.f, 1.f});
    auto* chair = go->addComponent<game::Chair>();
    chair->EditorDefaults();
    chair->endPos = {x + 1.5f, kGroundY, 0};
    world().createObject("p0", go)->transform().setLocalPosition({0, 0, 0});
    go->setActive(true);
    return chair;
  }

  /// A tap by finger 1 on the world point: down one frame, up the next.
  void tapAt(Vec3 at) {
    press(1, at);
    lift(1, at);
  }

  /// A finger height whose release point (raised by the ground line's lift) lies at `y`.
  static float seatDropY(float y) {
    return y - game::MonoSingleton<game::MyGroundLine>::Instances()->inGroundMoveUp;
  }

  /// Picks `p` up by its body, carries it to `to` in `frames` frames and lets go there.
  void carry(const CharacterParts& p, Vec3 to, int frames = 20) {
    Vec3 from = p.go->transform().position();
    press(3, from);
    dragAlong(3, from, to, frames);
    lift(3, to);
  }
};

}  // namespace handstest
