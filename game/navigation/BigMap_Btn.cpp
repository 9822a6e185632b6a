/*
 * Passes a UI button's click on to the BigMap it refers to; whether the map may open is decided
 * there.
 */
#include "game/navigation/BigMap_Btn.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "game/navigation/BigMap.hpp"

namespace game {

void BigMap_Btn::declareFields(engine::Fields& f) {
  f.field("bigMap", &BigMap_Btn::bigMap);
  f.method("OnClick", &BigMap_Btn::OnClick);
}

void BigMap_Btn::awake() {
  if (engine::Button* button = getComponent<engine::Button>()) {
    // The listener holds a handle, so a click after this component is gone does nothing. Without a
    // Button no listener is added.
    engine::Handle<BigMap_Btn> self(this);
    button->onClick.addListener([self] {
      if (BigMap_Btn* b = self.get()) b->OnClick();
    });
  }
}

void BigMap_Btn::OnClick() {
  if (BigMap* map = bigMap.get()) {
    map->ShowBigMap();
  } else {
    engine::log::error("map button {}: no big map set", gameObject().path());
  }
}

DH_REGISTER_COMPONENT(BigMap_Btn);

}  // namespace game
