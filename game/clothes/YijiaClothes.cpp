/*
 * Lets a suit be lifted off a rack with a finger. The suit is known twice, by the name in
 * SetClothes and by the sprite on "CBody": start fills a missing name from the sprite, and
 * onEnable restores a dropped sprite from the name. OnTouchDown takes a carrier from the pool,
 * starts its drag, passes the finger over and only then empties the rack.
 */
#include "game/clothes/YijiaClothes.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/clothes/DragedClothes.hpp"
#include "game/clothes/SetClothes.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/TouchFrame.hpp"

namespace game {

void YijiaClothes::declareFields(engine::Fields& f) {
  TouchItem::declareFields(f);
  f.field("dragClothes_Obj", &YijiaClothes::dragClothes_Obj)
      .field("onUndressClothes", &YijiaClothes::onUndressClothes)
      .field("ondressClothes", &YijiaClothes::ondressClothes);
}

void YijiaClothes::start() {
  if (started_) return;
  started_ = true;
  // A name already set wins; otherwise a sprite "A1_CBody" gives "A1".
  if (SetClothes* own = getComponent<SetClothes>(); own && !own->Wears())
    own->clothesName = SetClothes::SuitShownBy(gameObject());
  MyOnTouchDown.add(this, [this] { OnTouchDown(); });
}

namespace {
engine::SpriteRenderer* bodyRenderer(engine::GameObject& rack) {
  engine::Transform* body = rack.transform().findDeep("CBody");
  return body ? body->gameObject().getComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void YijiaClothes::onEnable() {
  TouchItem::onEnable();
  SetClothes* own = getComponent<SetClothes>();
  engine::SpriteRenderer* sr = bodyRenderer(gameObject());
  // The suffix fits what SuitOfSprite cuts off: "A1" asks for "A1_CBody", which reads back as
  // "A1". A sprite already shown is left alone.
  if (own && own->Wears() && sr && !sr->getSprite())
    sr->setSprite(MonoSingleton<MyGlobal>::Instances()->ClothesSprite(own->clothesName, own->clothesName + "_CBody"));
}

void YijiaClothes::onDisable() {
  TouchItem::onDisable();
  // Only a suit the holder knows by name can be drawn again when it is shown.
  SetClothes* own = getComponent<SetClothes>();
  if (own && own->Wears())
    if (engine::SpriteRenderer* sr = bodyRenderer(gameObject())) sr->setSprite(nullptr);
}

void YijiaClothes::OnTouchDown() {
  SetClothes* own = getComponent<SetClothes>();
  if (own && own->Wears()) {
    // The sprite on show decides what is lifted; the recorded name serves when there is no sprite
    // to read.
    std::string suit = SetClothes::SuitShownBy(gameObject());
    if (suit.empty()) suit = own->clothesName;
    MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
    engine::GameObject* tmpl = global->dragedClothes_Obj.get();
    engine::GameObject* go = tmpl ? MonoSingleton<GameObjectPool>::Instances()->CreateObject(
                                        "DragClothes", tmpl, transform().position(), engine::Quat::identity(),
                                        global->ActiveScene_Tf())
                                  : nullptr;
    DragedClothes* dragged = go ? go->getComponent<DragedClothes>() : nullptr;
    if (!dragged) {
      // Nothing to carry it in: the suit stays on the rack rather than vanish.
      engine::log::error("{}: no \"DragedClothes\" template to lift the suit \"{}\" with", gameObject().path(), suit);
    } else {
      dragClothes_Obj = go;
      dragged->StartDrag(suit);
      MonoSingleton<TouchFrame>::Instances()->HandOver(*this, *dragged);
      // The name is emptied even on a rack without hooks. Since no hook may be there to remove the
      // picture, that is done by hand next.
      own->UndressClothes();
      // The rack shows nothing now.
      if (engine::SpriteRenderer* sr = bodyRenderer(gameObject())) sr->setSprite(nullptr);
      // Raised last, so listeners find the rack already empty.
      onUndressClothes.invoke();
    }
  }
  touchOn = false;
}

DH_REGISTER_COMPONENT(YijiaClothes);

}  // namespace game
