/*
 * Wires a picture door to the shared steps in game::door and resets it after room changes. awake
 * subscribes to the room event, start fetches the DoorType and subscribes to the tap, and both
 * handlers work on that DoorType's isDoorOpen.
 */
#include "game/navigation/BackDoor.hpp"

#include "game/frame/MyEvent.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/navigation/DoorSteps.hpp"

namespace game {

void BackDoor::declareFields(engine::Fields& f) {
  TouchItem::declareFields(f);
  f.field("openDoor", &BackDoor::openDoor)
      .field("closeDoor", &BackDoor::closeDoor)
      .field("doorType", &BackDoor::doorType)
      .field("nowSceneName", &BackDoor::nowSceneName);
  f.method("ClickDoor", &BackDoor::ClickDoor);
}

void BackDoor::awake() {
  nowSceneName = MonoSingleton<MyGlobal>::Instances()->ActiveScene_Enum;
  MonoSingleton<MyEvent>::Instances()->LoadSceneDone.add(this, [this](SceneNameType t) { OnLoadSceneDone(t); });
}

void BackDoor::start() {
  doorType = engine::Handle<DoorType>(door::TakeDoorType(*this));
  MyOnTouchClick.add(this, [this] { ClickDoor(); });
}

void BackDoor::ClickDoor() { door::ClickPictureDoor(*this, doorType, openDoor, closeDoor, false); }

void BackDoor::OnLoadSceneDone(SceneNameType nameType) {
  // Comes before the room check because the state resets for every room shown, the pictures only
  // for the door's own. DoorTypeOf also covers an event that arrives before start has filled
  // doorType.
  if (DoorType* t = door::DoorTypeOf(*this, doorType)) t->isDoorOpen = t->defaultIsOpen;
  if (nameType != nowSceneName) return;
  if (engine::GameObject* o = openDoor.get()) o->setActive(false);
  if (engine::GameObject* c = closeDoor.get()) c->setActive(true);
}

DH_REGISTER_COMPONENT(BackDoor);

}  // namespace game
