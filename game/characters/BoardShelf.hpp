#pragma once
// The whole shelf of the open board as one touch surface behind the strip. The strip is only
// as wide as its dolls; a finger that lands on the shelf beyond its ends (or slides off them)
// would otherwise find nothing and be handed to the room's scrolling, so the room and the
// board with it would slide under a child who only meant to push the dolls along. The shelf
// passes its finger to the strip instead: the room holds still, the strip scrolls, and the
// room scrolls again at the lift.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/ui/ui_events.hpp"

namespace game {

class FitScroll;

class BoardShelf : public engine::Component,
                   public engine::UiPointerDownHandler,
                   public engine::UiPointerUpHandler,
                   public engine::UiInitializePotentialDragHandler,
                   public engine::UiBeginDragHandler,
                   public engine::UiDragHandler,
                   public engine::UiEndDragHandler {
 public:
  static void declareFields(engine::Fields& f);

  void onUiPointerDown(engine::UiPointerEvent& e) override;
  void onUiPointerUp(engine::UiPointerEvent& e) override;
  void onInitializePotentialDrag(engine::UiPointerEvent& e) override;
  void onBeginDrag(engine::UiPointerEvent& e) override;
  void onDrag(engine::UiPointerEvent& e) override;
  void onEndDrag(engine::UiPointerEvent& e) override;

 private:
  /// The strip among the shelf's siblings ("RenWu/ScrollRange").
  FitScroll* Strip() const;
};

}  // namespace game
