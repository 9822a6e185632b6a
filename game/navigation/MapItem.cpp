/*
 * Runs the signs and the background of the big map. A game's item floats, swaps its label picture
 * with the language and, on a tap, asks the parental gate before its store page opens. The back
 * and rating signs pass their taps on, and the background tiles follow the camera by jumping whole
 * laps.
 */
#include "game/navigation/MapItem.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/navigation/BigMap.hpp"
#include "game/services/GetHighPraise.hpp"
#include "game/services/ParentalGate.hpp"

namespace game {

namespace {
// Walks to the first child's first child; an item without that depth has no label and gives null.
engine::SpriteRenderer* LabelOf(engine::GameObject& item) {
  engine::Transform& t = item.transform();
  if (t.childCount() == 0) return nullptr;
  engine::Transform* floating = t.child(0);
  if (floating->childCount() == 0) return nullptr;
  return floating->child(0)->gameObject().getComponent<engine::SpriteRenderer>();
}
}  // namespace

void MapItem::declareFields(engine::Fields& f) {
  f.field("itemName", &MapItem::itemName).field("isDownload", &MapItem::isDownload);
  f.method("OnTap", &MapItem::OnTap);
}

void MapItem::start() {
  ShowLabel(DontDestory::Iszh());
  MonoSingleton<MyEvent>::Instances()->LanguageChanged.add(this, [this](bool zh) { ShowLabel(zh); });
  if (transform().childCount() > 0) {
    engine::Transform& floating = *transform().child(0);
    // Rises 0.2 in 0.7 seconds and returns in the same time, so one full swing takes 1.4 seconds
    // and repeats endlessly.
    float_ = engine::tween::moveLocalY(floating, floating.localPosition().y + kFloatHeight, kFloatSeconds)
                 .setEase(engine::Ease::OutQuad)
                 .setLoops(-1, engine::LoopType::Yoyo);
  }
}

void MapItem::ShowLabel(bool chinese) {
  engine::SpriteRenderer* label = LabelOf(gameObject());
  if (!label) return;
  // The item's own picture is taken once, before the first swap. Without the flag, a second call
  // in Chinese would record the Chinese picture as the item's own.
  if (!tookLabel_) {
    ownLabel_ = label->sprite;
    tookLabel_ = true;
  }
  BigMap* map = getComponentInParent<BigMap>(true);
  if (chinese && map) {
    label->sprite = isDownload ? map->download_SprZh : map->comingSoon_SprZh;
  } else {
    label->sprite = ownLabel_;
  }
}

void MapItem::OnTap() {
  if (!isDownload) {
    engine::log::info("map game {} is coming soon: nothing to open", itemName);
    return;
  }
  const std::optional<std::string> package = BigMap::PackageOf(itemName);
  if (!package) {
    engine::log::warn("map game {} is not in the catalogue: nothing to open", itemName);
    return;
  }
  // Copied into the callback, since the local package is gone if the gate answers later.
  const std::string id = *package;
  MonoSingleton<ParentalGate>::Instances()->Ask([id] { DontDestory::OpenHuaweiMarket(id); });
}

void BM_Back::declareFields(engine::Fields& f) { f.method("OnTap", &BM_Back::OnTap); }

void BM_Back::OnTap() {
  if (BigMap* map = getComponentInParent<BigMap>(true)) map->BackToScene();
}

void BM_HaoPing::declareFields(engine::Fields& f) { f.method("OnTap", &BM_HaoPing::OnTap); }

void BM_HaoPing::OnTap() {
  MonoSingleton<ParentalGate>::Instances()->Ask([] { GetHighPraise::HighPraise(); });
}

void BM_Bg::declareFields(engine::Fields&) {}

// A tile at 0 with the camera at 50.5 jumps to 93.6, now 43.1 ahead and within reach, so it does
// not jump straight back. It moves one lap an update: a camera 200 ahead takes two.
void BM_Bg::update() {
  BigMap* map = getComponentInParent<BigMap>(true);
  engine::GameObject* view = map ? map->BMCam.get() : nullptr;
  if (!view) return;
  const float camX = view->transform().position().x;
  engine::Vec3 p = transform().position();
  if (p.x - camX > kReach) {
    transform().setPosition({p.x - kLap, p.y, 0});
  } else if (p.x - camX < -kReach) {
    transform().setPosition({p.x + kLap, p.y, 0});
  }
}

DH_REGISTER_COMPONENT(MapItem);
DH_REGISTER_COMPONENT(BM_Back);
DH_REGISTER_COMPONENT(BM_HaoPing);
DH_REGISTER_COMPONENT(BM_Bg);

}  // namespace game
