/*
 * Shows one suit in a wardrobe and trades it with the finger. The SetClothes beside it holds the
 * name, and the hooks bound in awake keep the picture in step and report a new suit through
 * onChangeClose. A touch spawns a floor pile, passes the finger to it and empties the wardrobe.
 * Hiding drops only the picture, so the name can bring it back on showing.
 */
#include "game/clothes/WardrobeClothes.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "game/clothes/ClothesDrop.hpp"
#include "game/clothes/UndressedClothes.hpp"
#include "game/frame/MyConst.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/TouchFrame.hpp"

namespace game {

void WardrobeClothes::declareFields(engine::Fields& f) {
  TouchItem::declareFields(f);
  f.field("setclothes", &WardrobeClothes::setclothes)
      .field("clothes_SR", &WardrobeClothes::clothes_SR)
      .field("undressClothes", &WardrobeClothes::undressClothes);
}

void WardrobeClothes::awake() {
  SetClothes* own = getComponent<SetClothes>();
  if (!own) own = gameObject().addComponent<SetClothes>();
  setclothes = own;
  clothes_SR = getComponent<engine::SpriteRenderer>();
  // A dropped pile tests this collider; were it null, the pile would pass the wardrobe over.
  own->forHitColl = getComponent<engine::Collider>();
  own->undressClothes.add(this, [this] {
    if (engine::SpriteRenderer* sr = clothes_SR.get()) sr->setSprite(nullptr);
  });
  own->changeClothes.add(this, [this](const std::string& suit) {
    if (suit.empty()) return;
    if (engine::SpriteRenderer* sr = clothes_SR.get()) sr->setSprite(MonoSingleton<MyGlobal>::Instances()->ClothesSprite(suit, 1));
    if (onChangeClose) onChangeClose(suit);
  });
}

void WardrobeClothes::start() { MyOnTouchDown.add(this, [this] { OnTouchDown(); }); }

void WardrobeClothes::onEnable() {
  TouchItem::onEnable();
  // A wardrobe laid out with a suit name shows it.
  if (SetClothes* own = setclothes.get(); own && own->Wears())
    if (engine::SpriteRenderer* sr = clothes_SR.get(); sr && !sr->getSprite())
      sr->setSprite(MonoSingleton<MyGlobal>::Instances()->ClothesSprite(own->clothesName, 1));
}

void WardrobeClothes::onDisable() {
  TouchItem::onDisable();
  if (SetClothes* own = setclothes.get(); own && own->Wears())
    if (engine::SpriteRenderer* sr = clothes_SR.get()) sr->setSprite(nullptr);
}

void WardrobeClothes::OnTouchDown() {
  SetClothes* own = setclothes.get();
  if (own && own->Wears()) {
    const engine::Vec3 p = transform().position();
    // Spawning comes before undressing: if no pile can be made, the suit stays in the wardrobe.
    if (UndressedClothes* pile = clothes::SpawnFloorClothes(p, own->clothesName)) {
      undressClothes = &pile->gameObject();
      // The finger went down on the wardrobe, so the pile's own pick-up is run by hand before it
      // takes the finger over.
      pile->OnTouchDown();
      MonoSingleton<TouchFrame>::Instances()->HandOver(*this, *pile);
      pile->ThisSortingOrder(MyConst::DragAddSorting);
      own->UndressClothes();
      // The undress hook does not report, so a swap through ChangeClothes announces just the new
      // suit; emptying by touch is announced here.
      if (onChangeClose) onChangeClose("");
    }
  }
  // The finger is the pile's now; an empty wardrobe lets it go at once, so the count of held
  // things never keeps a finger nobody will release.
  if (IsHeld()) MonoSingleton<TouchFrame>::Instances()->Release(*this);
  FingerID = -1;
  touchOn = false;
}

DH_REGISTER_COMPONENT(WardrobeClothes);

}  // namespace game
