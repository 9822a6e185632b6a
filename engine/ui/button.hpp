#pragma once
// A UI button: a click event, an interactable switch, and a colour tint that shows
// normal, hovered, pressed and disabled states on its target graphic.
//
// A click is a press and a release of the same finger over the button (see ui_events.hpp:
// no drag began in between, and the release is over the button or one of its children).
// While the button is not interactable, or not active and enabled, a click does nothing.
// `onClick` holds the listeners bound in the scene file and those added from code
// (onClick.addListener(fn)); they run in that order.
//
// Tint. The target graphic (the Graphic on the same object unless set) is multiplied by the
// colour of the current state times `colorMultiplier`, fading there over `fadeDuration`
// seconds of real time (0 switches at once).

#include "engine/core/component.hpp"
#include "engine/core/enum.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_events.hpp"

namespace engine {

DH_ENUM(SelectionTransition, None = 0, ColorTint = 1)
DH_ENUM(SelectionState, Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3)

class Button : public Component,
               public UiPointerDownHandler,
               public UiPointerUpHandler,
               public UiPointerEnterHandler,
               public UiPointerExitHandler,
               public UiPointerClickHandler {
 public:
  Listeners onClick;
  SelectionTransition transition = SelectionTransition::ColorTint;
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  static void declareFields(Fields& f);

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  /// Interactable, active and enabled.
  bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }
  SelectionState state() const;
  /// The graphic the tint goes to (the field, else the Graphic on this object).
  Graphic* graphic() const;

  /// Runs the click listeners as a click would (when interactable).
  void click();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void onUiPointerDown(UiPointerEvent& e) override;
  void onUiPointerUp(UiPointerEvent& e) override;
  void onPointerEnter(UiPointerEvent& e) override;
  void onPointerExit(UiPointerEvent& e) override;
  void onPointerClick(UiPointerEvent& e) override;

 private:
  Color targetTint() const;
  void applyTint(bool instant);

  bool interactable_ = true;
  int pressedBy_ = -1;   // finger holding it down, -1 when none
  int hovering_ = 0;     // fingers over it
  Color from_ = Color::white(), to_ = Color::white();
  float fadeT_ = 1;      // 0..1 through the fade
};

}  // namespace engine
