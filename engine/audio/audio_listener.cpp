/*
 * Keeps the clamped master volume and tells the world's Audio service when a listener is enabled,
 * disabled or changed.
 */
#include "engine/audio/audio_listener.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"
#include "engine/core/world.hpp"

namespace engine {

void AudioListener::declareFields(Fields& f) { f.field("volume", &AudioListener::volume_); }

void AudioListener::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  // A disabled or inactive listener just stores the value, and a missing service is skipped.
  if (Audio* a = isActiveAndEnabled() ? world().findService<Audio>() : nullptr) a->listenerVolumeChanged();
}

void AudioListener::onEnable() { world().service<Audio>().listenerEnabled(*this); }

void AudioListener::onDisable() {
  if (Audio* a = world().findService<Audio>()) a->listenerDisabled(*this);
}

DH_REGISTER_COMPONENT(AudioListener);

}  // namespace engine
