/*
 * Carries one suit from a rack to wherever the finger lets go. StartDrag arms the object: it takes
 * the suit's name, has the SetClothes on the same object draw it and sets canMove. While the drag
 * lasts, OnTouchDrag keeps target_Tf on the hand beneath. OnTouchUp spends that state once: it
 * dresses a wearer or makes a floor pile, then parks and deactivates the object so that it can be
 * lifted again.
 */
#include "game/clothes/DragedClothes.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/clothes/ClothesDrop.hpp"
#include "game/clothes/SetClothes.hpp"
#include "game/clothes/UndressedClothes.hpp"
#include "game/frame/MyConst.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/HitSth.hpp"

namespace game {

void DragedClothes::declareFields(engine::Fields& f) {
  Goods::declareFields(f);
  f.field("clothesName", &DragedClothes::clothesName)
      .field("floorClothes", &DragedClothes::floorClothes)
      .field("clothesColl", &DragedClothes::clothesColl)
      .field("target_Tf", &DragedClothes::target_Tf)
      .field("dragMoveCam", &DragedClothes::dragMoveCam);
}

void DragedClothes::awake() {
  Goods::awake();
  if (!clothesColl) clothesColl = getComponent<engine::Collider>();
  if (!dragMoveCam) dragMoveCam = getComponent<DragMoveCam>();
  if (!floorClothes) floorClothes = world().service<engine::TemplateLibrary>().get("FloorClothes");
  game::SetClothes* own = getComponent<game::SetClothes>();
  // StartDrag draws through this component, so one is added when the object has none. Without the
  // two hooks below, ChangeClothes would record the name but show nothing.
  if (!own) own = gameObject().addComponent<game::SetClothes>();
  // The suit in the air is drawn whole: its wardrobe picture on the suit's own renderer.
  own->undressClothes.add(this, [this] {
    if (auto* sr = gameObject().getComponentInChildren<engine::SpriteRenderer>()) sr->setSprite(nullptr);
  });
  own->changeClothes.add(this, [this](const std::string& suit) {
    if (auto* sr = gameObject().getComponentInChildren<engine::SpriteRenderer>())
      sr->setSprite(MonoSingleton<MyGlobal>::Instances()->ClothesSprite(suit, 1));
  });
}

void DragedClothes::start() {
  Goods::start();
  if (started_) return;
  started_ = true;
  MyOnTouchUp.add(this, [this] { OnTouchUp(); });
}

void DragedClothes::StartDrag(const std::string& name) {
  clothesName = name;
  // A hand left from the previous carry must not receive this suit if the finger lifts before any
  // drag event.
  target_Tf.reset();
  if (game::SetClothes* own = getComponent<game::SetClothes>()) own->ChangeClothes(name);
  canMove = true;
  ThisSortingOrder(MyConst::DragAddSorting);
  if (DragMoveCam* cam = dragMoveCam.get()) cam->canMove = true;
}

void DragedClothes::OnTouchDrag() {
  engine::Collider* coll = clothesColl.get();
  if (!coll) return;
  engine::Transform* hand = nullptr;
  hitSth()->_HitHand_OnDrag(*coll, hand);
  // No hand beneath clears the handle, so the drop goes by the last drag event alone.
  target_Tf = hand ? &hand->gameObject() : nullptr;
}

void DragedClothes::OnTouchUp() {
  if (!canMove) return;
  canMove = false;
  if (DragMoveCam* cam = dragMoveCam.get()) cam->canMove = false;
  engine::Collider* coll = clothesColl.get();
  const std::string suit = clothesName;
  const engine::Vec3 at = transform().position();
  bool dressed = false;
  if (coll) {
    for (game::SetClothes* w : world().findObjectsOfType<game::SetClothes>()) {
      // The search also returns this object's own SetClothes. It is skipped by name, which passes
      // over other objects of the same name too.
      if (!w->gameObject().activeInHierarchy() || w->gameObject().name() == gameObject().name()) continue;
      // Only a wearer with a body can be dressed, and only one that shows what it wears.
      engine::Transform* body = w->transform().find("Body");
      engine::Collider* bodyColl = body ? body->gameObject().getComponent<engine::Collider>() : nullptr;
      if (!bodyColl || !bodyColl->enabled() || !clothes::CanShow(*w)) continue;
      if (!clothes::Overlap2D(*coll, *bodyColl)) continue;
      clothes::Dress(*w, suit);
      dressed = true;
      // The first overlapping wearer in search order takes the suit; depth is not compared here.
      break;
    }
  }
  if (!dressed) {
    if (UndressedClothes* pile = clothes::SpawnFloorClothes(at, suit)) {
      engine::Collider* pileColl = pile->clothesColl.get();
      // A hand comes first, then a head, then HitVessel. A pile without a collider cannot be
      // tested against heads and goes straight to HitVessel.
      if (engine::GameObject* hand = target_Tf.get()) {
        hitSth()->_HitHand(hand->transform(), pile->gameObject(), 1.f);
      } else if (!pileColl || !hitSth()->_HitTou(*pileColl, pile->moveY_Tween, pile->moveX_Tween)) {
        pile->HitVessel();
      }
    } else {
      engine::log::error("{}: the suit \"{}\" had nowhere to go", gameObject().path(), suit);
    }
  }
  clothesName.clear();
  transform().setPosition({0, 15, 0});
  gameObject().setActive(false);
}

DH_REGISTER_COMPONENT(DragedClothes);

}  // namespace game
