/*
 * Routes one of two tap sources, a UI Button or else a TouchItem, into GoBack, which checks
 * LoadingMask, raises the back event and then asks DontDestory for the switch. Apart from that, a
 * listener on LoadSceneDone sets the object's active state for each room shown.
 */
#include "game/navigation/Back_Btn.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/MyGlobal.hpp"

namespace game {

void Back_Btn::declareFields(engine::Fields& f) {
  f.field("backSceneName", &Back_Btn::backSceneName);
  f.method("GoBack", &Back_Btn::GoBack);
}

void Back_Btn::awake() {
  MonoSingleton<MyEvent>::Instances()->LoadSceneDone.add(this, [this](SceneNameType t) { OnLoadSceneDone(t); });
  if (engine::Button* button = gameObject().getComponent<engine::Button>()) {
    // Code listeners of a button have no owner: the handle keeps a removed back button
    // from being called.
    engine::Handle<Back_Btn> self(this);
    button->onClick.addListener([self] {
      if (Back_Btn* b = self.get()) b->GoBack();
    });
  } else if (TouchItem* item = gameObject().getComponent<TouchItem>()) {
    item->MyOnTouchClick.add(this, [this] { GoBack(); });
  } else {
    engine::log::error("back button {}: neither a UI Button nor a TouchItem on its object; it cannot be tapped",
                       gameObject().path());
  }
}

void Back_Btn::GoBack() {
  // The mask blocks only while its object is active in the hierarchy; when no mask is set, the tap
  // goes through.
  const engine::Collider* blocker = MonoSingleton<MyGlobal>::Instances()->LoadingMask.get();
  if (blocker && blocker->gameObject().activeInHierarchy()) {
    engine::log::debug("back button {}: a room switch is running; tap ignored", gameObject().path());
    return;
  }
  // Raised before the switch is requested, so what the tap sets off elsewhere, such as dropping a
  // held character, is asked for ahead of the room change.
  MonoSingleton<MyEvent>::Instances()->_BackScene_Click();
  MonoSingleton<DontDestory>::Instances()->LoadSceneFakeAsync(backSceneName, false);
}

void Back_Btn::OnLoadSceneDone(SceneNameType nameType) {
  gameObject().setActive(nameType != SceneNameType::Apartment && nameType != SceneNameType::NumPaint);
}

DH_REGISTER_COMPONENT(Back_Btn);

}  // namespace game
