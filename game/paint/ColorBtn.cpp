/*
 * Fits a fixed set of buttons to the colours of the selected picture. At start it gathers the grid
 * and the buttons, then SetBtnColor reads the table, colours the first buttons, hides the rest and
 * schedules the grid's switch-off.
 */
#include "game/paint/ColorBtn.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/paint/ColorBtnItem.hpp"
#include "game/paint/NumPaintGlobal.hpp"
#include "game/paint/PaintInfo.hpp"

namespace game {

void ColorBtn::declareFields(engine::Fields& f) {
  f.field("grid", &ColorBtn::grid).field("colorBtns", &ColorBtn::colorBtns);
}

void ColorBtn::start() {
  if (!grid) grid = engine::Handle<engine::GridLayoutGroup>(getComponent<engine::GridLayoutGroup>());
  // Children are gathered only when no list was assigned; their order decides which colour each
  // gets, and children without a ColorBtnItem are skipped.
  if (colorBtns.empty())
    for (int i = 0; i < transform().childCount(); ++i)
      if (auto* item = transform().child(i)->gameObject().getComponent<ColorBtnItem>()) colorBtns.emplace_back(item);
  SetBtnColor();
}

ColorBtnItem* ColorBtn::Button(int k) const {
  // With 12 buttons, 12 gives the last entry, while 0 and 13 give null.
  if (k < 1 || k > static_cast<int>(colorBtns.size())) return nullptr;
  return colorBtns[k - 1].get();
}

void ColorBtn::SetBtnColor() {
  NumPaintGlobal* global = gameObject().getComponentInParent<NumPaintGlobal>(true);
  if (!global) global = MonoSingleton<NumPaintGlobal>::Instances();
  const std::string& picture = global->selectPaintGoodsName;
  std::optional<std::string> table = engine::Resources::instance().loadText(global->color_Str);
  if (!table) engine::log::error("palette: the palette table \"{}\" cannot be read", global->color_Str);
  // An unreadable table becomes an empty list, so the second error is logged too, and every button
  // ends up hidden.
  std::vector<engine::Color> colors = table ? paint::PaletteColors(*table, picture) : std::vector<engine::Color>{};
  if (colors.empty()) engine::log::error("palette: the palette table has no line for the picture \"{}\"", picture);
  int n = static_cast<int>(colors.size());
  // Surplus colours are dropped: 14 colours on 12 buttons log an error and leave count_ at 12.
  if (n > static_cast<int>(colorBtns.size())) {
    engine::log::error("palette: the picture \"{}\" has {} colours but the palette only {} buttons", picture, n,
                       colorBtns.size());
    n = static_cast<int>(colorBtns.size());
  }
  count_ = n;
  // At least 1, even when there are no colours.
  if (engine::GridLayoutGroup* g = grid.get()) g->constraintCount = std::max(1, paint::ConstraintCount(n));
  for (int i = 0; i < static_cast<int>(colorBtns.size()); ++i) {
    ColorBtnItem* item = colorBtns[i].get();
    if (!item) continue;
    if (i < n) item->ThisColor(colors[i]);
    else item->gameObject().setActive(false);
  }
  // The delayed call holds a handle rather than this, so it does nothing if the palette is gone by
  // then.
  engine::Handle<ColorBtn> self(this);
  startRoutine(DelayToInvoke::DelayToInvokeDo(
      [self] {
        if (ColorBtn* me = self.get())
          if (engine::GridLayoutGroup* g = me->grid.get()) g->setEnabled(false);
      },
      0.1f));
}

DH_REGISTER_COMPONENT(ColorBtn);

}  // namespace game
