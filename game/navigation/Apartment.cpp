/*
 * Opens a few doors after arrival and reacts to finished room loads. The two jobs run
 * independently: start launches a delayed routine that draws from openDoors, while awake
 * subscribes to LoadSceneDone, whose handler picks the sound, the banner or the first-visit record
 * by room.
 */
#include "game/navigation/Apartment.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/navigation/DoorType.hpp"
#include "game/services/AdPay.hpp"

namespace game {

void Apartment::declareFields(engine::Fields& f) { f.field("openDoors", &Apartment::openDoors); }

void Apartment::awake() {
  MonoSingleton<MyEvent>::Instances()->LoadSceneDone.add(this, [this](SceneNameType t) { OnLoadSceneDone(t); });
}

void Apartment::start() {
  // Only a warning: the loop in OpenRandomDoors stops when the list runs dry, so a short list
  // opens fewer doors.
  if (openDoors.size() < size_t(kDoorsOpened))
    engine::log::warn("Apartment {}: openDoors lists {} doors; {} are meant to open on arrival", gameObject().path(),
                      openDoors.size(), kDoorsOpened);
  startRoutine(OpenDoorsLater());
}

engine::Routine Apartment::OpenDoorsLater() {
  co_await engine::wait::seconds(kOpenDoorsDelay);
  OpenRandomDoors();
}

void Apartment::OpenRandomDoors() {
  // Counts draws, not opened doors. If one of the two drawn is already open, lacks a DoorType or
  // no longer exists, only one door opens; no replacement is drawn.
  for (int i = 0; i < kDoorsOpened && !openDoors.empty(); ++i) {
    // The upper bound is the current size, which shrinks with each draw, so the same entry cannot
    // be drawn twice.
    const int index = world().random().range(0, int(openDoors.size()));
    // Taken off the list first: the tap may switch rooms or remove things.
    engine::Handle<Main_OpenDoor> chosen = openDoors[size_t(index)];
    openDoors.erase(openDoors.begin() + index);
    Main_OpenDoor* door = chosen.get();
    if (!door) {
      engine::log::warn("Apartment {}: an entry of openDoors names no door", gameObject().path());
      continue;
    }
    DoorType* type = door->gameObject().getComponent<DoorType>();
    if (type && !type->isDoorOpen) door->ClickDoor();
  }
}

void Apartment::OnLoadSceneDone(SceneNameType sceneType) {
  switch (sceneType) {
    case SceneNameType::NumPaint:
    case SceneNameType::Loading:  // the overlay is never announced; nothing to greet either
      return;
    case SceneNameType::Apartment:
      MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::apartmentOutSide_, true, false);
      startRoutine(DelayToInvoke::DelayToInvokeDo(
          [] { MonoSingleton<AdPay>::Instances()->ShowBannerAd(true, BannerPosition::TOP); }, kBannerDelay));
      return;
    default: {
      SaveReadInfo* save = MonoSingleton<SaveReadInfo>::Instances();
      std::vector<SceneNameType>& went = save->DataInfo().wentInScene;
      // The saved list is what makes the voice play once per room: a room already in it returns
      // before the sound, and nothing is written.
      if (std::find(went.begin(), went.end(), sceneType) != went.end()) return;
      MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::playPaint_, true, false);
      // Added before CreateJson so that the save made here already contains this visit.
      went.push_back(sceneType);
      save->CreateJson();
      return;
    }
  }
}

DH_REGISTER_COMPONENT(Apartment);

}  // namespace game
