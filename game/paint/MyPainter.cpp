/*
 * Keeps one brush in hand for a drawing board and holds the room's camera still while the board is
 * enabled. Show and Hide just switch the object; the camera work sits in onEnable and onDisable,
 * so it also follows other ways of switching it.
 */
#include "game/paint/MyPainter.hpp"

#include "engine/core/game_object.hpp"
#include "game/interaction/MoveCam.hpp"
#include "game/paint/Brush.hpp"
#include "game/paint/Paint.hpp"

namespace game {

void MyPainter::declareFields(engine::Fields& f) {
  f.field("_paint", &MyPainter::_paint).method("Show", &MyPainter::Show).method("Hide", &MyPainter::Hide);
}

game::Paint* MyPainter::Paint() {
  if (!_paint) _paint = gameObject().getComponentInChildren<game::Paint>(true);
  return _paint.get();
}

const std::vector<engine::Handle<Brush>>& MyPainter::Brushes() {
  if (_brushes.empty())
    for (Brush* b : gameObject().getComponentsInChildren<Brush>(true)) _brushes.emplace_back(b);
  return _brushes;
}

// All brushes are put down first, so at most one ends up chosen. With canPaint but no brush,
// drawing is on with the previous size and colour.
void MyPainter::ChooseBrush(Brush* choosedBrush, bool canPaint) {
  for (const engine::Handle<Brush>& h : Brushes())
    if (Brush* b = h.get()) b->SetChoose(false);
  game::Paint* p = Paint();
  if (p) p->canDraw = canPaint;
  if (canPaint && choosedBrush) {
    choosedBrush->SetChoose(true);
    if (p) {
      p->brushSize = choosedBrush->brushSize;
      p->choosedColor = choosedBrush->color;
    }
  }
}

void MyPainter::Show() { gameObject().setActive(true); }

void MyPainter::onEnable() {
  MoveCam* cam = MonoSingleton<MoveCam>::Instances();
  // Remembers whether scrolling was on, so that closing the board does not switch on a camera
  // something else had already stopped.
  heldRoom_ = cam->canUse;
  cam->canUse = false;
  cam->fingerID = -1;  // the finger that opened the board scrolls nothing
}

void MyPainter::onDisable() {
  if (!heldRoom_) return;
  heldRoom_ = false;
  if (MoveCam* cam = MonoSingleton<MoveCam>::TryInstance()) cam->canUse = true;
}

void MyPainter::Hide() { gameObject().setActive(false); }

MyPainter* MyPainter::Of(const engine::Component& part) {
  if (MyPainter* p = part.gameObject().getComponentInParent<MyPainter>(true)) return p;
  return MonoSingleton<MyPainter>::Instances();
}

DH_REGISTER_COMPONENT(MyPainter);

}  // namespace game
