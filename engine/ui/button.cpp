/*
 * Turns pointer events into a selection state and a click, and fades the target graphic's tint to
 * the colour of that state. The handlers change `pressedBy_` and `hovering_` and then call
 * applyTint(), which gets its colour through state() and targetTint() and either sets it at once
 * or starts a fade that update() carries on frame by frame. A click arrives as its own event and
 * does not look at `pressedBy_`.
 */
#include "engine/ui/button.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine {

void Button::declareFields(Fields& f) {
  f.field("onClick", &Button::onClick)
      .field("interactable", &Button::interactable_)
      .field("transition", &Button::transition)
      .field("targetGraphic", &Button::targetGraphic)
      .field("normalColor", &Button::normalColor)
      .field("highlightedColor", &Button::highlightedColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("colorMultiplier", &Button::colorMultiplier)
      .field("fadeDuration", &Button::fadeDuration);
}

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return getComponent<Graphic>();
}

void Button::awake() { applyTint(true); }
void Button::onEnable() { applyTint(true); }

// Drops the press and the hover count, so a button enabled again does not come back looking
// pressed by a finger from before.
void Button::onDisable() {
  pressedBy_ = -1;
  hovering_ = 0;
  // A disabled button shows its graphic as it is, without any state colour.
  if (transition == SelectionTransition::ColorTint)
    if (Graphic* g = graphic()) g->setTint(Color::white());
}

void Button::setInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressedBy_ = -1;
  applyTint(false);
}

// The order of the tests is the precedence. A finger that slides off while held still shows
// Pressed, since an exit changes only the hover count.
SelectionState Button::state() const {
  if (!isInteractable()) return SelectionState::Disabled;
  if (pressedBy_ >= 0) return SelectionState::Pressed;
  if (hovering_ > 0) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Button::targetTint() const {
  Color c = normalColor;
  switch (state()) {
    case SelectionState::Normal: c = normalColor; break;
    case SelectionState::Highlighted: c = highlightedColor; break;
    case SelectionState::Pressed: c = pressedColor; break;
    case SelectionState::Disabled: c = disabledColor; break;
  }
  // Alpha is multiplied and capped too: with a multiplier of 2, a channel of 0.78 becomes 1 rather
  // than 1.56, and an alpha of 0.5 becomes opaque.
  return {std::min(1.f, c.r * colorMultiplier), std::min(1.f, c.g * colorMultiplier), std::min(1.f, c.b * colorMultiplier),
          std::min(1.f, c.a * colorMultiplier)};
}

void Button::applyTint(bool instant) {
  if (transition != SelectionTransition::ColorTint) return;
  Graphic* g = graphic();
  if (!g) return;
  Color want = targetTint();
  if (instant || fadeDuration <= 0 || !isActiveAndEnabled()) {
    g->setTint(want);
    from_ = to_ = want;
    fadeT_ = 1;
    return;
  }
  // Restarting here would set `fadeT_` back to 0 and stretch the fade with each repeated event. A
  // different target starts from the tint now shown, so the colour does not jump.
  if (want == to_ && fadeT_ < 1) return;  // already fading there
  from_ = g->tint();
  to_ = want;
  fadeT_ = 0;
}

void Button::update() {
  if (fadeT_ >= 1 || transition != SelectionTransition::ColorTint) return;
  Graphic* g = graphic();
  if (!g) return;
  // With a duration of 0.1 s and frames of 0.016 s each step adds 0.16, so the seventh frame
  // reaches the cap of 1 and sets `to_` exactly.
  fadeT_ = std::min(1.f, fadeT_ + world().time().unscaledDeltaTime / fadeDuration);
  g->setTint(fadeT_ >= 1 ? to_ : lerp(from_, to_, fadeT_));
}

void Button::click() {
  if (!isInteractable()) return;
  onClick.invoke();
}

void Button::onUiPointerDown(UiPointerEvent& e) {
  // The first finger owns the press; a second one is ignored, and its release does not match
  // `pressedBy_` in onUiPointerUp().
  if (!isInteractable() || pressedBy_ >= 0) return;
  pressedBy_ = e.fingerId;
  applyTint(false);
}

void Button::onUiPointerUp(UiPointerEvent& e) {
  if (pressedBy_ != e.fingerId) return;
  pressedBy_ = -1;
  applyTint(false);
}

void Button::onPointerEnter(UiPointerEvent&) {
  ++hovering_;
  applyTint(false);
}

void Button::onPointerExit(UiPointerEvent&) {
  // An exit can follow the reset in onDisable(). A count of -1 would swallow the next enter and
  // leave the button unhighlighted.
  if (hovering_ > 0) --hovering_;
  applyTint(false);
}

void Button::onPointerClick(UiPointerEvent& e) {
  if (e.cancelled) return;
  click();
}

DH_REGISTER_COMPONENT(Button);

}  // namespace engine
