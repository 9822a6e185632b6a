/*
 * Shows the caption in the reader's language and sends a click on the button to this game's store
 * page. start hides the other caption and hooks the button up; OnClick hands the opening of the
 * page to the parental gate as a callback.
 */
#include "game/services/RateUs.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/button.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/FindHelper.hpp"
#include "game/services/OpenUrl.hpp"
#include "game/services/ParentalGate.hpp"

namespace game {

void RateUs::start() {
  // A search for part of the name, so "ChineseSimplified" and "ChineseTraditional" count as well;
  // for these "lang/en" is hidden. A missing caption child is passed over.
  const bool chinese = DontDestory::MyLanguage().find("Chinese") != std::string::npos;
  if (engine::Transform* hide = FindHelper::FindChild(&transform(), chinese ? "lang/en" : "lang/zh"))
    hide->gameObject().setActive(false);
  auto* button = gameObject().getComponent<engine::Button>();
  if (!button) {
    engine::log::warn("RateUs \"{}\": no Button on this object", gameObject().path());
    return;
  }
  button->onClick.addListener([self = engine::Handle<RateUs>(this)] {
    if (RateUs* r = self.get()) r->OnClick();
  });
}

void RateUs::OnClick() {
  // The callback captures nothing, so it does not depend on this button still existing when the
  // gate runs it.
  MonoSingleton<ParentalGate>::Instances()->Ask([] {
    OpenUrl::Open(std::string(DontDestory::kMarketPrefix) + engine::platform::current().applicationId() +
                  "&showAllReviews=true");
  });
}

DH_REGISTER_COMPONENT(RateUs);

}  // namespace game
