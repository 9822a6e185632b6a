/*
 * Sizes the strip to its entries, slides them as characters come and go, and relays drags to the
 * scroll view around it. RemoveCharacter and AddCharacter both go through Shift and differ there
 * only in sign; Shift gives the neighbours new end positions, starts their slides and refits the
 * width.
 */
#include "game/characters/FitScroll.hpp"

#include "engine/core/game_object.hpp"
#include "engine/motion/tween.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/characters/BanShi.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/MoveCam.hpp"

namespace game {

namespace {
float ScrollItemWidth(const engine::GameObject& go) {
  const engine::RectTransform* r = go.getComponent<engine::RectTransform>();
  return r ? r->rect().width : 0.f;
}
}  // namespace

void FitScroll::declareFields(engine::Fields& f) { f.field("rect", &FitScroll::rect); }

void FitScroll::start() {
  rect = getComponent<engine::RectTransform>();
  Fit();
}

void FitScroll::Fit() {
  engine::RectTransform* r = rect.get();
  if (!r) return;
  float width = 0;
  const int n = transform().childCount();
  // Three children of width 1 give 3 + 4 x 0.2 = 3.8; an empty strip is still 0.2 wide.
  for (int i = 0; i < n; ++i) width += ScrollItemWidth(transform().child(i)->gameObject());
  r->setSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width + float(n + 1) * kGap);
}

void FitScroll::Shift(Goods& goods, float towardsIt) {
  // Both sides move, so each covers half an item and half a gap: for a width of 1 the step is 0.6,
  // and the two sides together close 1.2, one item plus one gap.
  const float step = ScrollItemWidth(goods.gameObject()) / 2 + kShift;
  const float x = goods.endPos.x;
  for (int i = 0; i < transform().childCount(); ++i) {
    Goods* g = transform().child(i)->gameObject().getComponent<Goods>();
    if (!g || g == &goods) continue;
    // The old slide has to stop before a new one starts on the same rectangle. Shifts add up in
    // endPos, not in the current position, so an interrupted slide still ends in the right place.
    g->KillTweens();
    if (g->endPos.x == x) continue;
    // Before it (smaller x): towards it means right; after it: left.
    g->endPos.x += (g->endPos.x < x ? step : -step) * towardsIt;
    engine::RectTransform* r = g->gameObject().getComponent<engine::RectTransform>();
    if (!r) continue;
    // The slide may outlive the entry, so both lambdas go through the handle and test it.
    engine::Handle<engine::RectTransform> h(r);
    g->ancherMove_Tween = engine::tween::to<engine::Vec2>(
        r, [h] { return h ? h->anchoredPosition() : engine::Vec2{}; },
        [h](engine::Vec2 v) {
          if (h) h.get()->setAnchoredPosition(v);
        },
        g->endPos, kSlide);
  }
  // Counts the children present now: an entry still parented here is included in the width.
  Fit();
}

void FitScroll::RemoveCharacter(Goods& goods) { Shift(goods, 1.f); }

void FitScroll::AddCharacter(Goods& goods) {
  engine::Vec3 p = goods.transform().localPosition();
  goods.transform().setLocalPosition({p.x, p.y, 0});
  Shift(goods, -1.f);
}

void FitScroll::onUiPointerDown(engine::UiPointerEvent&) {
  MonoSingleton<MoveCam>::Instances()->canUse = false;
  MonoSingleton<BanShi>::Instances()->CloseBanshi_Coro();
}

void FitScroll::onUiPointerUp(engine::UiPointerEvent&) {
  MonoSingleton<MoveCam>::Instances()->canUse = true;
  MonoSingleton<BanShi>::Instances()->CloseBanshi_Coro();
}

engine::ScrollRect* FitScroll::View() const {
  engine::Transform* p = transform().parent();
  engine::ScrollRect* s = p ? p->gameObject().getComponent<engine::ScrollRect>() : nullptr;
  // A view that is switched off reads as none, so the start and the moves of a drag are then
  // dropped.
  return s && s->isActiveAndEnabled() ? s : nullptr;
}

void FitScroll::onInitializePotentialDrag(engine::UiPointerEvent& e) {
  if (engine::ScrollRect* s = View()) s->onInitializePotentialDrag(e);
}
void FitScroll::onBeginDrag(engine::UiPointerEvent& e) {
  if (engine::ScrollRect* s = View()) s->onBeginDrag(e);
}
void FitScroll::onDrag(engine::UiPointerEvent& e) {
  if (engine::ScrollRect* s = View()) s->onDrag(e);
}
void FitScroll::onEndDrag(engine::UiPointerEvent& e) {
  // Also when the view was turned off meanwhile: it must not be left dragging.
  engine::Transform* p = transform().parent();
  if (auto* s = p ? p->gameObject().getComponent<engine::ScrollRect>() : nullptr) s->onEndDrag(e);
}

DH_REGISTER_COMPONENT(FitScroll);

}  // namespace game
