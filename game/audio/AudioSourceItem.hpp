#pragma once
// One pooled effect player of the sound manager: a child object "MyAudioSource" under the
// manager, with its own audio source. The manager hands a player out for one sound and takes
// it back when that sound is over; callers hold a SoundHandle, which stands for that one use.
//
// A use ends (and the player goes back to the idle list) when:
//   - its clip ended by itself and it was played with autoKill: OnComplete is raised once,
//     then its listeners are dropped;
//   - it is stopped (StopImmediately, StopSound, StopAllSound): OnComplete is not raised and
//     the listeners of that use are dropped, so they can never fire at the end of a later,
//     unrelated sound on the same player.
// Stopping an idle player, or through a handle whose use is over, changes nothing.

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"

namespace game {

class AudioManager;
class AudioSourceItem;

/// A player as PlaySound hands it out: valid while that sound's use lasts, empty once the
/// player has gone back to the pool (ended, stopped, or taken for another sound since).
class SoundHandle {
 public:
  SoundHandle() = default;
  SoundHandle(std::nullptr_t) {}

  /// The player while this use lasts, else null.
  AudioSourceItem* get() const;
  AudioSourceItem* operator->() const;
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  /// The player this handle was given for, whether or not its use is over (tests, logs).
  AudioSourceItem* player() const { return item_.get(); }

 private:
  friend class AudioSourceItem;
  SoundHandle(const AudioSourceItem* item, uint64_t use);
  engine::Handle<AudioSourceItem> item_;
  uint64_t use_ = 0;
};

class AudioSourceItem : public engine::Component {
 public:
  /// Its audio source, added on first use.
  engine::Handle<engine::AudioSource> audioSource;
  /// Raised once when a clip played with autoKill has ended by itself; its listeners are
  /// removed after each raise and whenever the player is stopped.
  engine::Event<> OnComplete;
  /// The running end-watch routine, if any.
  engine::RoutineHandle stopSounds;

  static void declareFields(engine::Fields& f);

  /// Plays `clips` on this player (the manager calls it after taking the player from the
  /// idle list). With `autoKill`, the end-watch gives the player back when the clip ends.
  SoundHandle PlaySound(std::shared_ptr<engine::AudioClip> clips, bool autoKill, bool loop);
  /// Stops this use now and gives the player back; nothing happens if it is idle.
  void StopImmediately();

  /// True from PlaySound until the player is given back.
  bool inUse() const { return inUse_; }
  /// A handle to the current use (empty when idle).
  SoundHandle handle() const { return inUse_ ? SoundHandle(this, use_) : SoundHandle(); }

 private:
  friend class AudioManager;
  friend class SoundHandle;
  engine::Routine StopSounds(uint64_t use);
  void GiveBack();

  engine::Handle<AudioManager> manager_;
  uint64_t use_ = 0;
  bool inUse_ = false;
};

}  // namespace game
