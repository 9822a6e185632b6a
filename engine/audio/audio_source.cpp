/*
 * Drives one sound per object through the world's Audio service. The link is a voice id, where 0
 * means nothing plays: starting stores it, while stopping, ending or losing the backend clears it.
 * Pause, volume and time queries look the backend up afresh, so no pointer to a replaced backend
 * is kept here.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

void AudioSource::declareFields(Fields& f) {
  f.field("clip", &AudioSource::clip_)
      .field("loop", &AudioSource::loop_)
      .field("volume", &AudioSource::volume_)
      .field("playOnAwake", &AudioSource::playOnAwake_);
  f.method("Play", &AudioSource::play).method("Stop", &AudioSource::stop);
}

AudioBackend* AudioSource::backend() const {
  Audio* a = world().findService<Audio>();
  return a ? &a->backend() : nullptr;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  stop();
  // The path has to be read before the next line moves the pointer away.
  clip_.path = clip ? clip->path() : std::string();
  clip_.asset = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (AudioBackend* b = voice_ ? backend() : nullptr) b->setVolume(voice_, volume_);
}

void AudioSource::play() { startPlaying(true); }

// An automatic start on enable passes false, so a missing clip is passed over quietly; load and
// playback failures are logged either way.
void AudioSource::startPlaying(bool explicitCall) {
  if (!isActiveAndEnabled()) {
    if (explicitCall)
      log::warn("audio: {}: play() on a source that is disabled or on an inactive object does nothing",
                gameObject().path());
    return;
  }
  if (!clip_) {
    if (explicitCall) log::warn("audio: {}: play() without a clip does nothing", gameObject().path());
    return;
  }
  // Comes before loading, so a failed load leaves the source silent and not on its old sound.
  stop();
  std::string err;
  if (!clip_->loadAudioData(&err)) {
    log::error("audio: {}: cannot play: {}", gameObject().path(), err);
    return;
  }
  Audio& audio = world().service<Audio>();
  // Clamped again because the "volume" field is bound straight to volume_, past setVolume().
  voice_ = audio.startVoice(*this, clip_.asset, VoiceParams{loop_, std::clamp(volume_, 0.f, 1.f)}, err);
  if (!voice_) log::error("audio: {}: cannot play: {}", gameObject().path(), err);
}

void AudioSource::stop() {
  if (!voice_) return;
  const VoiceId v = voice_;
  // Cleared before the service is called, so a voiceEnded() for this id arriving meanwhile no
  // longer matches and raises nothing.
  voice_ = 0;
  if (Audio* a = world().findService<Audio>()) a->stopVoice(v);
}

void AudioSource::pause() {
  if (AudioBackend* b = voice_ ? backend() : nullptr) b->setPaused(voice_, true);
}

void AudioSource::unPause() {
  if (AudioBackend* b = voice_ ? backend() : nullptr) b->setPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
  AudioBackend* b = voice_ ? backend() : nullptr;
  return b && b->isActive(voice_) && !b->isPaused(voice_);
}

bool AudioSource::isPaused() const {
  AudioBackend* b = voice_ ? backend() : nullptr;
  return b && b->isPaused(voice_);
}

double AudioSource::time() const {
  AudioBackend* b = voice_ ? backend() : nullptr;
  return b ? b->position(voice_) : 0.0;
}

void AudioSource::onEnable() {
  if (playOnAwake_) startPlaying(false);
}

void AudioSource::onDisable() { stop(); }

void AudioSource::voiceEnded(VoiceId voice) {
  // Ignores news of an earlier voice: if 5 ended but play() has since started 6, the new sound
  // goes on.
  if (voice != voice_) return;
  // Cleared before raising, so a handler may call play() and keep its new id.
  voice_ = 0;
  finished.raise();
}

DH_REGISTER_COMPONENT(AudioSource);

}  // namespace engine
