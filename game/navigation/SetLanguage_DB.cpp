/*
 * Sets one skeleton slot to the display index of the current language, first after a short delay
 * and then from the LanguageChanged listener, both through Apply.
 */
#include "game/navigation/SetLanguage_DB.hpp"

#include "engine/anim/animation_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyEvent.hpp"

namespace game {

void SetLanguage_DB::declareFields(engine::Fields& f) {
  f.field("slotName", &SetLanguage_DB::slotName)
      .field("index_CH", &SetLanguage_DB::index_CH)
      .field("index_EN", &SetLanguage_DB::index_EN);
}

void SetLanguage_DB::start() {
  startRoutine(ApplyLater());
  MonoSingleton<MyEvent>::Instances()->LanguageChanged.add(this, [this](bool zh) { Apply(zh); });
}

engine::Routine SetLanguage_DB::ApplyLater() {
  co_await engine::wait::seconds(kDelaySeconds);
  // The language is asked for after the wait, so the choice follows the setting at that moment,
  // not the one at start.
  Apply(DontDestory::Iszh());
}

bool SetLanguage_DB::Apply(bool chinese) {
  // Looked up on every call, so a missing player costs a warning and a false, and a later call can
  // still succeed.
  engine::AnimationPlayer* player = getComponent<engine::AnimationPlayer>();
  if (!player) {
    engine::log::warn("{}: no skeleton on the object; the language display stays", gameObject().path());
    return false;
  }
  if (!player->setSlotDisplay(slotName, chinese ? index_CH : index_EN)) {
    engine::log::warn("{}: the skeleton has no slot {}", gameObject().path(), slotName);
    return false;
  }
  return true;
}

DH_REGISTER_COMPONENT(SetLanguage_DB);

}  // namespace game
