#pragma once
// A hover enlargement for a UI element: 1.2 times its size while the pointer is over it.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/ui/ui_events.hpp"

namespace game {

class UIChange : public engine::Component, public engine::UiPointerEnterHandler, public engine::UiPointerExitHandler {
 public:
  static constexpr float kHoverScale = 1.2f;

  static void declareFields(engine::Fields& f);

  void onPointerEnter(engine::UiPointerEvent& e) override;
  void onPointerExit(engine::UiPointerEvent& e) override;
};

}  // namespace game
