#pragma once
// The strip of characters in the board ("ScrollRange"): as wide as its children together
// (with 0.2 between and around them), and when a character leaves or arrives its neighbours
// slide apart or together over 0.3 s. A finger on the strip stops the room scrolling and
// keeps the board open.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_events.hpp"

namespace engine {
class ScrollRect;
}

namespace game {

class Goods;

// The strip takes the drags of a finger on it and passes them to the scroll view around it:
// the finger then stays the strip's from press to lift, so the room stays still under the
// board until the finger really lets go (a scroll view taking the drag over would end the
// strip's press as the drag begins, and the room would scroll on under the finger).
class FitScroll : public engine::Component,
                  public engine::UiPointerDownHandler,
                  public engine::UiPointerUpHandler,
                  public engine::UiInitializePotentialDragHandler,
                  public engine::UiBeginDragHandler,
                  public engine::UiDragHandler,
                  public engine::UiEndDragHandler {
 public:
  /// The strip's own rectangle, found at start.
  engine::Handle<engine::RectTransform> rect;

  static constexpr float kGap = 0.2f;
  static constexpr float kShift = 0.1f;
  static constexpr float kSlide = 0.3f;

  static void declareFields(engine::Fields& f);
  void start() override;

  /// Width = the children's widths + (children + 1) x 0.2.
  void Fit();
  /// `goods` leaves the strip: the ones before it move right, the ones after it move left.
  void RemoveCharacter(Goods& goods);
  /// `goods` has just been put in at its endPos: the others make room.
  void AddCharacter(Goods& goods);

  void onUiPointerDown(engine::UiPointerEvent& e) override;
  void onUiPointerUp(engine::UiPointerEvent& e) override;
  void onInitializePotentialDrag(engine::UiPointerEvent& e) override;
  void onBeginDrag(engine::UiPointerEvent& e) override;
  void onDrag(engine::UiPointerEvent& e) override;
  void onEndDrag(engine::UiPointerEvent& e) override;

 private:
  /// Moves every other entry by `delta` times the side it is on (-1 before, +1 after).
  void Shift(Goods& goods, float towardsIt);
  /// The scroll view the strip sits in, when it is on (a doll being carried turns it off).
  engine::ScrollRect* View() const;
};

}  // namespace game
