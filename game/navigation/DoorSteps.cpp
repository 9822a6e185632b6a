/*
 * Holds the tap steps that door components share; the state stays in the DoorType and in the
 * caller's handles. Both tap functions get the DoorType through DoorTypeOf and branch on
 * isDoorOpen: a closed door opens with a sound, an open one requests the switch to
 * nextSceneNameType. inOrOut is only passed on to that request.
 */
#include "game/navigation/DoorSteps.hpp"

#include "engine/core/log.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"

namespace game::door {

DoorType* TakeDoorType(const engine::Component& door) {
  DoorType* t = door.gameObject().getComponent<DoorType>();
  if (!t) engine::log::error("door {}: there is no DoorType on the door's object; the door does nothing", door.gameObject().path());
  return t;
}

DoorType* DoorTypeOf(const engine::Component& door, engine::Handle<DoorType>& field) {
  // A found DoorType is written back to the caller's handle, so the lookup is not repeated. While
  // there is none, each call searches and logs again.
  if (DoorType* t = field.get()) return t;
  // Taps that come before the door's start (the Apartment opens doors from its own
  // routine) still find the door's data.
  DoorType* t = TakeDoorType(door);
  field = engine::Handle<DoorType>(t);
  return t;
}

namespace {
void PlayOpenSound() { MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::openDoor, true, false); }
void GoThrough(const DoorType& t, bool inOrOut) {
  MonoSingleton<DontDestory>::Instances()->LoadSceneFakeAsync(t.nextSceneNameType, inOrOut);
}
}  // namespace

void ClickPictureDoor(const engine::Component& door, engine::Handle<DoorType>& doorType,
                      const engine::Handle<engine::GameObject>& openDoor,
                      const engine::Handle<engine::GameObject>& closeDoor, bool inOrOut) {
  DoorType* t = DoorTypeOf(door, doorType);
  if (!t) return;
  // Done for an open door too: after BackDoor resets, isDoorOpen can be true while this picture is
  // hidden, and the tap that walks through then shows it.
  if (engine::GameObject* o = openDoor.get()) o->setActive(true);
  if (t->isDoorOpen) {
    GoThrough(*t, inOrOut);
    return;
  }
  PlayOpenSound();
  if (engine::GameObject* c = closeDoor.get()) c->setActive(false);
  t->isDoorOpen = true;
}

void OpenAnimatedDoor(const engine::Component& door, engine::Handle<DoorType>& doorType,
                      const engine::Handle<engine::AnimationPlayer>& uac, const std::string& openDoorName,
                      bool inOrOut) {
  DoorType* t = DoorTypeOf(door, doorType);
  if (!t) return;
  if (t->isDoorOpen) {
    GoThrough(*t, inOrOut);
  } else {
    // Without its animation the door still opens: the child hears it and can walk through.
    if (engine::AnimationPlayer* a = uac.get())
      a->fadeIn(openDoorName, kOpenFadeSeconds, 1);
    else
      engine::log::warn("door {}: no animation player to show \"{}\"; the door opens unseen", door.gameObject().path(),
                        openDoorName);
    PlayOpenSound();
  }
  // Written on both paths, so the door still counts as open after a walk through it.
  t->isDoorOpen = true;
}

engine::AnimationPlayer* FindDoorAnimation(const engine::Component& door) {
  // A missing player is logged and returned as null, which OpenAnimatedDoor accepts.
  engine::AnimationPlayer* p = engine::AnimationPlayer::find(door.gameObject(), true);
  if (!p) engine::log::error("door {}: there is no animation player on it or among its children", door.gameObject().path());
  return p;
}

}  // namespace game::door
