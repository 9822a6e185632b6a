/*
 * Switches paired objects on and off by language, once at start and then on each LanguageChanged
 * event.
 */
#include "game/navigation/SetHintLanguage.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyEvent.hpp"

namespace game {

void SetHintLanguage::declareFields(engine::Fields& f) {
  f.field("englishs", &SetHintLanguage::englishs).field("chineses", &SetHintLanguage::chineses);
}

void SetHintLanguage::start() {
  Apply(DontDestory::Iszh());
  MonoSingleton<MyEvent>::Instances()->LanguageChanged.add(this, [this](bool zh) { Apply(zh); });
}

bool SetHintLanguage::Apply(bool chinese) {
  // Checked before anything is switched, since the loop uses one index for both lists and would
  // run past the end of a shorter chineses.
  if (englishs.size() != chineses.size()) {
    engine::log::error("中英文个数不一样 ({}: {} English, {} Chinese)", gameObject().path(), englishs.size(),
                       chineses.size());
    return false;
  }
  for (size_t i = 0; i < englishs.size(); ++i) {
    // Each side is tested alone, so an empty entry does not stop its partner or the later pairs.
    if (engine::GameObject* zh = chineses[i].get()) zh->setActive(chinese);
    if (engine::GameObject* en = englishs[i].get()) en->setActive(!chinese);
  }
  return true;
}

DH_REGISTER_COMPONENT(SetHintLanguage);

}  // namespace game
