/*
 * Links a palette button to the shared painting state. A tap stores the colour and number in
 * NumPaintGlobal and announces the number there; each item listens to OnHitPaintArea and compares
 * that number with its own to pulse or rest.
 */
#include "game/paint/ColorBtnItem.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/paint/NumPaintGlobal.hpp"

namespace game {

void ColorBtnItem::declareFields(engine::Fields& f) {
  f.field("num", &ColorBtnItem::num).field("thisColor", &ColorBtnItem::thisColor);
}

// The first sibling gets 1. Run in awake and again in start, so a sibling order changed in between
// is picked up.
void ColorBtnItem::Number() {
  num = transform().siblingIndex() + 1;
  if (auto* label = gameObject().getComponentInChildren<engine::Text>(true)) label->text = std::to_string(num);
}

void ColorBtnItem::awake() { Number(); }

void ColorBtnItem::start() {
  Number();
  if (auto* button = getComponent<engine::Button>()) {
    engine::Handle<ColorBtnItem> self(this);
    button->onClick.addListener([self] {
      if (ColorBtnItem* me = self.get()) me->Click();
    });
  }
  // Keeps a repeated start from subscribing twice.
  if (!subscribed_) {
    subscribed_ = true;
    NumPaintGlobal* global = gameObject().getComponentInParent<NumPaintGlobal>(true);
    if (!global) global = MonoSingleton<NumPaintGlobal>::Instances();
    engine::Handle<ColorBtnItem> self(this);
    global->OnHitPaintArea.add(this, [self](int k) {
      if (ColorBtnItem* me = self.get()) me->OnHitPaintArea(k);
    });
  }
}

void ColorBtnItem::onDisable() {
  // The tween is stopped before the reset, or it would go on changing the scale.
  scale_Tween.kill();
  transform().setLocalScale({1, 1, 1});
}

void ColorBtnItem::ThisColor(engine::Color c) {
  thisColor = c;
  if (auto* image = getComponent<engine::UiImage>()) image->color = c;
}

// Looks at the button's own flag only, so a hidden parent does not make it count as hidden.
bool ColorBtnItem::visible() const { return gameObject().activeSelf(); }

void ColorBtnItem::Click() {
  NumPaintGlobal* global = gameObject().getComponentInParent<NumPaintGlobal>(true);
  if (!global) global = MonoSingleton<NumPaintGlobal>::Instances();
  if (global->finished()) return;
  MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::selectColor, true, false);
  auto* image = getComponent<engine::UiImage>();
  // The selection is stored before the announcement below, so code reacting to it reads the new
  // colour and number. thisColor serves only when there is no image.
  NumPaintGlobal::selectColor = image ? image->color : thisColor;
  global->selectColorNum = num;
  global->_OnHitPaintArea(num);
}

void ColorBtnItem::OnHitPaintArea(int k) {
  // Every item returns to scale 1 first, so choosing the same colour again restarts the pulse from
  // full size.
  scale_Tween.kill();
  transform().setLocalScale({1, 1, 1});
  // Shrinks to 0.8 in half a second and back, without end, until killed.
  if (k == num && gameObject().activeInHierarchy())
    scale_Tween = engine::tween::scale(transform(), 0.8f, 0.5f).setEase(engine::Ease::InOutQuad).setLoops(-1, engine::LoopType::Yoyo);
}

DH_REGISTER_COMPONENT(ColorBtnItem);

}  // namespace game
