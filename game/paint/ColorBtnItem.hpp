#pragma once
// One button of the palette: its number is its place among its siblings plus one, its
// label shows the number, and a tap chooses its colour. The chosen button pulses.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"
#include "engine/motion/tween.hpp"

namespace game {

class ColorBtnItem : public engine::Component {
 public:
  /// The colour number (from 1).
  int num = 0;
  engine::Color thisColor = engine::Color::white();
  engine::TweenHandle scale_Tween;

  static void declareFields(engine::Fields& f);

  void awake() override;
  void start() override;
  void onDisable() override;

  engine::Color ThisColor() const { return thisColor; }
  /// Sets the colour and the button image's colour.
  void ThisColor(engine::Color c);
  /// The button was tapped.
  void Click();
  /// A colour was chosen: this one pulses, the others rest.
  void OnHitPaintArea(int k);
  /// True while the button is shown (its colour has areas left).
  bool visible() const;

 private:
  void Number();
  bool subscribed_ = false;
};

}  // namespace game
