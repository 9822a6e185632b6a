#include "game/audio/AudioSourceItem.hpp"

#include <cassert>
#include <functional>
#include <utility>

#include "engine/core/game_object.hpp"
#include "game/audio/AudioManager.hpp"

namespace game {

// ---- SoundHandle ----------------------------------------------------------------------------

SoundHandle::SoundHandle(const AudioSourceItem* item, uint64_t use) : item_(item), use_(use) {}

AudioSourceItem* SoundHandle::get() const {
  AudioSourceItem* item = item_.get();
  // The use counter changes each time the player is handed out again, so an old handle can
  // never reach the sound someone else is playing on the same player now.
  return item && item->inUse_ && item->use_ == use_ ? item : nullptr;
}

AudioSourceItem* SoundHandle::operator->() const {
  AudioSourceItem* item = get();
  assert(item && "SoundHandle: this sound is over (or nothing was played); check the handle first");
  return item;
}

// ---- AudioSourceItem ------------------------------------------------------------------------

void AudioSourceItem::declareFields(engine::Fields& f) { f.field("audioSource", &AudioSourceItem::audioSource); }

SoundHandle AudioSourceItem::PlaySound(std::shared_ptr<engine::AudioClip> clips, bool autoKill, bool loop) {
  // A watch of an earlier use must not end this one.
  stopRoutine(stopSounds);
  engine::AudioSource* source = audioSource.get();
  if (!source) {
    source = gameObject().addComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    audioSource = engine::Handle<engine::AudioSource>(source);
  }
  ++use_;
  inUse_ = true;
  source->setClip(std::move(clips));
  source->setLoop(loop);
  source->play();
  if (autoKill) stopSounds = startRoutine(StopSounds(use_));
  return SoundHandle(this, use_);
}

engine::Routine AudioSourceItem::StopSounds(uint64_t use) {
  // Named before the wait: a lambda temporary kept across the suspension would become a
  // member of the coroutine frame, and its type has no linkage.
  std::function<bool()> finished = [this] {
    engine::AudioSource* s = audioSource.get();
    return !s || !s->isPlaying();
  };
  co_await engine::wait::until(std::move(finished));
  // The watch is over: giving the player back below must not try to stop it.
  stopSounds = {};
  // The listeners of this use are taken off before they run, so that none survives into
  // the next use, not even one added while they run. (A copy, then clear: the event keeps
  // counting its connection ids, so an old connection never names a newer listener.)
  engine::Event<> listeners = OnComplete;
  OnComplete.clear();
  listeners.raise();
  // A listener may have stopped this player, or stopped it and played something new on it.
  if (!inUse_ || use_ != use) co_return;
  GiveBack();
}

void AudioSourceItem::StopImmediately() {
  if (!inUse_) return;  // idle: nothing to stop, and it must not be listed twice
  stopRoutine(stopSounds);
  GiveBack();
}

void AudioSourceItem::GiveBack() {
  if (engine::AudioSource* s = audioSource.get(); s && s->isPlaying()) s->setClip(nullptr);
  OnComplete.clear();
  inUse_ = false;
  AudioManager* manager = manager_.get();
  if (!manager) manager = getComponentInParent<AudioManager>(true);
  if (manager) manager->ReturnToIdle(*this);
}

DH_REGISTER_COMPONENT(AudioSourceItem);

}  // namespace game
