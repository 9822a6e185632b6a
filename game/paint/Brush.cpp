#include "game/paint/Brush.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/paint/MyPainter.hpp"

namespace game {

void Brush::declareFields(engine::Fields& f) {
  f.field("brushSize", &Brush::brushSize).field("color", &Brush::color).field("isChoosed", &Brush::isChoosed);
}

void Brush::start() {
  if (auto* rt = getComponent<engine::RectTransform>()) {
    const engine::Vec2 a = rt->anchoredPosition();
    startLocalPos = {a.x, a.y, transform().localPosition().z};
  } else {
    startLocalPos = transform().localPosition();
  }
  started_ = true;
}

void Brush::onPointerClick(engine::UiPointerEvent&) { Click(); }

void Brush::Click() {
  isChoosed = !isChoosed;
  if (MyPainter* p = MyPainter::Of(*this)) p->ChooseBrush(this, isChoosed);
}

void Brush::SetChoose(bool choosed) {
  isChoosed = choosed;
  // Raised from the resting place, never from wherever it is now: picking the same brush
  // twice in a row does not lift it twice as high.
  if (!started_) return;
  engine::Vec3 p = startLocalPos;
  if (choosed) p.y += kRaise;
  // A button of the interface is placed by its anchors: move those, or the next layout pass
  // would put it back.
  if (auto* rt = getComponent<engine::RectTransform>())
    rt->setAnchoredPosition({p.x, p.y});
  else
    transform().setLocalPosition(p);
}

DH_REGISTER_COMPONENT(Brush);

}  // namespace game
