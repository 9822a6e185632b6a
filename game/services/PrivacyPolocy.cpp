/*
 * Ties a button to the privacy policy when the component starts, first swapping in the English
 * picture where the language is not Chinese. A click goes through OnClick to AdPay.
 */
#include "game/services/PrivacyPolocy.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/services/AdPay.hpp"

namespace game {

void PrivacyPolocy::declareFields(engine::Fields& f) { f.field("en_Spr", &PrivacyPolocy::en_Spr); }

void PrivacyPolocy::start() {
  if (!DontDestory::Iszh() && en_Spr.asset) {
    if (auto* img = gameObject().getComponent<engine::UiImage>()) img->setSprite(en_Spr.asset);
  }
  auto* button = gameObject().getComponent<engine::Button>();
  if (!button) {
    engine::log::warn("PrivacyPolocy \"{}\": no Button on this object; the policy cannot be opened here", gameObject().path());
    return;
  }
  // The listener holds a handle and looks the component up on each click, so a click after the
  // component is gone does nothing.
  button->onClick.addListener([self = engine::Handle<PrivacyPolocy>(this)] {
    if (PrivacyPolocy* p = self.get()) p->OnClick();
  });
}

void PrivacyPolocy::OnClick() { MonoSingleton<AdPay>::Instances()->ShowPrivacy(); }

DH_REGISTER_COMPONENT(PrivacyPolocy);

}  // namespace game
