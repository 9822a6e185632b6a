/*
 * Lets overlapping sprite buttons agree on one winner without a manager. Each button polls for a
 * press on its own sprite, rebuilds the list of buttons, and asks TopMostAt who is in front; only
 * the button that gets itself back raises its click.
 */
#include "game/navigation/SpriteButton.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/navigation/CommonUtil.hpp"

namespace game {

void SpriteButton::declareFields(engine::Fields& f) {
  f.field("Sr", &SpriteButton::Sr)
      .field("MyOnClick", &SpriteButton::MyOnClick)
      .field("AllSpriteBtn", &SpriteButton::AllSpriteBtn)
      .field("MaxLayer", &SpriteButton::MaxLayer);
}

void SpriteButton::start() {
  Sr = engine::Handle<engine::SpriteRenderer>(getComponent<engine::SpriteRenderer>());
  RefreshAll();
}

void SpriteButton::RefreshAll() {
  AllSpriteBtn.clear();
  for (SpriteButton* b : world().findObjectsOfType<SpriteButton>()) {
    engine::SpriteRenderer* sr = b->Sr.get();
    // A button whose start has not run yet has an empty Sr, so its renderer is fetched directly.
    if (!sr) sr = b->getComponent<engine::SpriteRenderer>();
    if (sr) AllSpriteBtn.emplace_back(sr);
  }
}

engine::SpriteRenderer* SpriteButton::TopMostAt(const std::vector<engine::Handle<engine::SpriteRenderer>>& all,
                                                engine::Vec2 point) {
  engine::SpriteRenderer* best = nullptr;
  for (const auto& h : all) {
    engine::SpriteRenderer* sr = h.get();
    if (!sr || !sr->enabled() || !sr->gameObject().activeInHierarchy()) continue;
    const SpriteButton* button = sr->getComponent<SpriteButton>();
    if (!button || !button->enabled()) continue;
    if (!CommonUtil::SpriteContains(*sr, point)) continue;
    // Strict comparisons keep the earlier entry on a full tie. With orders 5 and 5 at z 0 and -1,
    // the one at -1 wins.
    if (!best || sr->sortingOrder > best->sortingOrder ||
        (sr->sortingOrder == best->sortingOrder && sr->transform().position().z < best->transform().position().z))
      best = sr;
  }
  return best;
}

void SpriteButton::update() {
  // The scene search below runs only on a press that hits this sprite, not every frame.
  if (!CommonUtil::SpriteBtn(Sr.get())) return;
  RefreshAll();
  const engine::Vec3 p = CommonUtil::PointerWorld(world(), Sr->transform().position().z);
  engine::SpriteRenderer* top = TopMostAt(AllSpriteBtn, {p.x, p.y});
  if (!top) return;
  // Recorded even when another button wins the press.
  MaxLayer = top->sortingOrder;
  if (top == Sr.get()) MyOnClick.invoke();
}

DH_REGISTER_COMPONENT(SpriteButton);

}  // namespace game
