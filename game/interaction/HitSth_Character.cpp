// The character operations of the hit dispatcher: a thing over a hand, on a head, in a
// mouth. Hands, heads and mouths are the colliders registered under characters_hand,
// characters_Tou and character_Mouth; a title that no character has registered yet is an
// empty list. Ties go to registry order.

#include <algorithm>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/characters/CantEatTitle.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/CharacterHand.hpp"
#include "game/characters/FoodTitle.hpp"
#include "game/fixtures/Toys.hpp"
#include "game/interaction/CollOfMyTitle.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/HitSth.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

namespace {

using engine::Collider;
using engine::Transform;
using engine::Vec3;

// Raised arms: the left arm swings out to -15 degrees, the right one to +15.
constexpr float kRaiseSeconds = 0.2f;
constexpr float kLeftRaise = -15.f;
constexpr float kRightRaise = 15.f;
// Local z angles (in [0, 360)) that tell a lowered arm and a raised one apart.
constexpr float kLoweredAtMost = 0.01f;
constexpr float kLeftRaisedFrom = 344.99f;
constexpr float kRightRaisedFrom = 14.99f;

// A thing whose collider (at its drag scale of 1.2) is taller than 0.8 hangs lower.
constexpr float kDragScale = 1.2f;
constexpr float kTallHeight = 0.8f;
constexpr float kTallHang = -0.71f;
constexpr float kShortHang = -0.5f;
constexpr float kHandSide = 0.21f;
constexpr float kInFront = -0.01f;
constexpr int kHeldSorting = 30;

// Snapshot of a registry list: the operations below change the tree, and a title that
// becomes active or inactive meanwhile must not disturb the walk.
std::vector<Collider*> Registered(_MyTitleEnum title) {
  std::vector<Collider*> out;
  for (const auto& h : CollOfMyTitle::Titles(title))
    if (Collider* c = h.get()) out.push_back(c);
  return out;
}

bool UsableCollider(const Collider& c) { return c.gameObject().activeInHierarchy() && c.enabled(); }

Character* CharacterAbove(const Transform& t) { return t.gameObject().getComponentInParent<Character>(true); }

// The hand of an arm: the character's own for "LArm" / "RArm", else the arm's.
CharacterHand* HandOf(const Transform& arm, Character* character, bool left) {
  if (character) {
    if (CharacterHand* h = (left ? character->lArm_Hand : character->rArm_Hand).get()) return h;
  }
  return arm.gameObject().getComponent<CharacterHand>();
}

// Turns an arm to a local z angle. The character keeps the arm's turn, so that a turn asked
// for again while it runs goes on and a turn the other way replaces it; an arm outside a
// character just turns.
void RotateArm(Transform& arm, Character* character, bool left, float z) {
  if (character)
    character->TurnArm(arm, left, z, kRaiseSeconds);
  else
    engine::tween::rotateLocal(arm, Vec3(0, 0, z), kRaiseSeconds);
}

// The character smiles for a second, then looks neutral again.
void Smile(Character* character) {
  if (!character) return;
  engine::Handle<Character> self(character);
  character->ChangeFaceAMinites(CharacterFace::xiao, 1.f, [self] {
    if (Character* c = self.get()) c->ChangeFace(CharacterFace::moren);
  });
}

FoodEnum KindOf(const Collider& coll, bool& hasKind) {
  const FoodTitle* ft = coll.gameObject().getComponent<FoodTitle>();
  hasKind = ft != nullptr;
  return ft ? ft->foodType : FoodEnum::other;
}

// The first mouth that touches `coll`, is usable and does not refuse its food kind.
Collider* MouthFor(const Collider& coll) {
  bool hasKind = false;
  const FoodEnum kind = KindOf(coll, hasKind);
  const engine::Bounds b = coll.bounds();
  for (Collider* mouth : Registered(_MyTitleEnum::character_Mouth)) {
    if (!mouth->bounds().intersects(b) || !UsableCollider(*mouth)) continue;
    if (hasKind) {
      const CantEatTitle* refusal = mouth->gameObject().getComponent<CantEatTitle>();
      if (refusal && refusal->Refuses(kind)) continue;
    }
    return mouth;
  }
  return nullptr;
}

}  // namespace

void HitSth::_HitHand_OnDrag(Collider& coll, Transform*& target_Tf) {
  target_Tf = nullptr;
  const engine::Bounds b = coll.bounds();
  // Never stops early: every hand that is not under the thing lowers its raised arm, and of
  // several hands under it the last one is chosen.
  for (Collider* hand : Registered(_MyTitleEnum::characters_hand)) {
    Transform& arm = hand->transform();
    const std::string& name = arm.gameObject().name();
    const bool left = name == "LArm";
    const bool right = name == "RArm";
    // Every thing in a finger asks every hand each frame, so the character and its hand (a
    // walk up the tree) are looked up only for a hand under the thing or a raised arm.
    if (hand->bounds().intersects(b)) {
      if (!UsableCollider(*hand)) continue;
      if (left || right) {
        Character* character = CharacterAbove(arm);
        CharacterHand* ch = HandOf(arm, character, left);
        if (ch && !ch->canHold) continue;
        if (arm.localEulerAngles().z <= kLoweredAtMost)
          RotateArm(arm, character, left, left ? kLeftRaise : kRightRaise);
      }
      target_Tf = &arm;
    } else if (left || right) {
      const float z = arm.localEulerAngles().z;
      const bool raised = left ? z >= kLeftRaisedFrom : z >= kRightRaisedFrom;
      if (!raised) continue;
      Character* character = CharacterAbove(arm);
      CharacterHand* ch = HandOf(arm, character, left);
      const bool free = !ch || (ch->canHold && !ch->isHold);
      if (free) RotateArm(arm, character, left, 0.f);
    }
  }
}

void HitSth::_HitHand(Transform& target_Tf, engine::GameObject& stuff, float inHandScale) {
  Goods* goods = stuff.getComponent<Goods>();
  if (!goods) {
    engine::log::warn("{}: only goods go into a hand", stuff.path());
    return;
  }
  if (!goods->canHitCharacter) return;
  Transform& thing = stuff.transform();
  thing.setParent(&target_Tf);
  Character* character = CharacterAbove(target_Tf);
  Smile(character);

  const std::string& name = target_Tf.gameObject().name();
  if (name == "LArm" || name == "RArm") {
    const bool left = name == "LArm";
    const float characterY = (character ? character->transform() : target_Tf).position().y;
    if (MyTitle* title = target_Tf.gameObject().getComponent<MyTitle>()) {
      if (Transform* old = title->PutInSth(thing)) {
        // The older thing is pushed out to the outside of the hand, at the character's height.
        engine::tween::scale(*old, 1.f, 0.3f);
        LastTfReInVessel(*old, engine::Vec2(old->position().x + (left ? -1.f : 1.f), characterY));
      }
    } else {
      engine::log::warn("{}: an arm without a title cannot count what it holds", target_Tf.gameObject().path());
    }
    const float side = left ? -kHandSide : kHandSide;
    float height = kShortHang;
    if (Collider* c = goods->this_Coll()) {
      if (c->bounds().size().y / kDragScale > kTallHeight) height = kTallHang;
    }
    thing.setLocalPosition(Vec3(side, height, kInFront));
  }
  engine::tween::scale(thing, Vec3(inHandScale, inHandScale, 1.f), 0.2f);
  goods->ThisSortingOrder(kHeldSorting);
}

bool HitSth::_HitTou(Collider& coll, engine::TweenHandle& tween, engine::TweenHandle& moveX_Tween) {
  tween.reset();
  moveX_Tween.reset();
  Goods* goods = coll.gameObject().getComponent<Goods>();
  if (!goods || !goods->canHitCharacter) return false;

  const engine::Bounds b = coll.bounds();
  Collider* head = nullptr;
  for (Collider* c : Registered(_MyTitleEnum::characters_Tou)) {
    if (c->bounds().intersects(b) && UsableCollider(*c)) {
      head = c;
      break;
    }
  }
  if (!head) return false;

  Transform& headTf = head->transform();
  Transform& thing = coll.transform();
  Character* character = CharacterAbove(headTf);
  const float characterY = (character ? character->transform() : headTf).position().y;
  if (MyTitle* title = headTf.gameObject().getComponent<MyTitle>()) {
    if (Transform* old = title->PutInSth(thing)) {
      // Pushed off the head toward the middle of the house.
      const float x = old->position().x;
      LastTfReInVessel(*old, engine::Vec2(x > 0 ? x - 1.5f : x + 1.5f, characterY));
    }
  } else {
    engine::log::warn("{}: a head without a title cannot count what it wears", headTf.gameObject().path());
  }
  Smile(character);
  thing.setParent(&headTf);
  goods->ThisSortingOrder(goods->ThisSortingOrder() + kHeldSorting);

  Transform* point = thing.find("Point");
  const Vec3 pointPos = point ? point->localPosition() : Vec3();
  Vec3 target = Vec3(0, 0, kInFront) - pointPos;
  const auto* toy = dynamic_cast<const Toys*>(goods);
  const bool glasses = toy && std::find(toy->hitTitles.begin(), toy->hitTitles.end(), _MyTitleEnum::Glasses) !=
                                  toy->hitTitles.end();
  if (glasses) {
    Transform* glassesPos = character ? character->transform().find("Head/GlassesPos") : nullptr;
    if (glassesPos) {
      target = glassesPos->localPosition() - pointPos + Vec3(0, 0, kInFront);
    } else {
      engine::log::warn("{}: no \"Head/GlassesPos\" to wear {} on; it sits on the head", headTf.gameObject().path(),
                        coll.gameObject().name());
    }
  }
  goods->localMove_Tween = engine::tween::moveLocal(thing, target, 0.2f);
  return true;
}

bool HitSth::_HitMouth_OnDrag(Collider& coll, Transform*& mouse_Tf) {
  Collider* mouth = MouthFor(coll);
  mouse_Tf = mouth ? &mouth->transform() : nullptr;
  return mouth != nullptr;
}

bool HitSth::_HitMouth(Collider& food, CallBack<> eatFood, CallBack<> initCall, bool /*isRebuild*/) {
  Collider* mouth = MouthFor(food);
  if (!mouth) return false;
  food.setEnabled(false);
  Transform& thing = food.transform();
  engine::TweenHandle move = engine::tween::move(thing, mouth->transform().position(), 0.2f);
  if (Goods* goods = food.gameObject().getComponent<Goods>()) goods->move_Tween = move;
  if (MyTitle* title = mouth->gameObject().getComponent<MyTitle>()) title->onEatFood.raise();
  if (eatFood) eatFood();
  engine::tween::scale(thing, 0.f, 0.2f).onComplete([initCall = std::move(initCall)] {
    if (initCall) initCall();
  });
  return true;
}

}  // namespace game
