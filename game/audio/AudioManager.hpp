#pragma once
// The sound manager: one music track at a time, and any number of short effects, each on a
// pooled player that goes back to the pool when its sound is over.
//
//   MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::click1, true, false);
//   SoundHandle hint = audio->PlaySound(SoundType::howPaint_, true, false);
//   if (hint) hint->OnComplete.add([] { ... });   // chain something after the hint
//
// The catalogue is built when the manager is created: every clip of the resource folder
// "Sounds", then every clip of "Sounds_zh" (Chinese) or "Sounds_en" (any other language),
// each under the SoundType of exactly its name. A clip whose name is no SoundType, or a name
// met twice, is a content error: it is logged with the clip and its folder and left out.
//
// The manager's object survives the loading of other engine scenes, so the title music keeps
// playing into the house. Players are never destroyed: the pool only grows, to the largest
// number of effects heard at once.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/data/resources.hpp"
#include "engine/motion/tween.hpp"
#include "game/audio/AudioSourceItem.hpp"
#include "game/audio/SoundType.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class AudioManager : public MonoSingleton<AudioManager> {
 public:
  /// Seconds the old music takes to fade out before the new one starts.
  static constexpr float kMusicFadeSeconds = 0.5f;
  /// The resource folder every language shares, and the two voice folders.
  static constexpr const char* kSharedFolder = "Sounds";
  static constexpr const char* kChineseFolder = "Sounds_zh";
  static constexpr const char* kEnglishFolder = "Sounds_en";

  /// The music player, on the manager's own object.
  engine::Handle<engine::AudioSource> musicAudioSource;
  /// Idle effect players; the first is the next to be used.
  std::vector<engine::Handle<AudioSourceItem>> unusedSoundAudioSourceList;
  /// Effect players in use, in the order they were taken.
  std::vector<engine::Handle<AudioSourceItem>> usedSoundAudioSourceList;
  float musicVolume = 1;
  float soundVolume = 1;
  /// The clip of every SoundType that has one.
  std::map<SoundType, engine::AssetRef<engine::AudioClip>> myAudioClip;

  static void declareFields(engine::Fields& f);

  /// Builds the catalogue, adds the music player, takes the volumes a grown-up set
  /// (GrownUpSettings) and marks the object to survive loads.
  void awake() override;

  /// Fades the music out over 0.5 s, then plays `id` from its start (even when it is the
  /// track already playing). A newer request replaces one whose fade is still running.
  void PlayMusic(SoundType id, bool loop);
  /// Plays an effect of the catalogue on a pooled player. Empty (and a warning) when the
  /// catalogue has no clip for `id`.
  SoundHandle PlaySound(SoundType id, bool autoKill, bool loop);
  /// The same for a clip that is not in the catalogue.
  SoundHandle PlaySound(std::shared_ptr<engine::AudioClip> clip, bool autoKill, bool loop);
  /// Stops one effect now; an empty or finished handle does nothing.
  void StopSound(const SoundHandle& sourceItem);
  /// Stops every effect in use, the last taken first. No OnComplete is raised.
  void StopAllSound();
  /// Sets the music volume, on the music player at once.
  void ChangeMusicVolume(float volume);
  /// Sets the effect volume on every player that exists now; every effect played later
  /// plays at it too, on a new player as on an old one.
  void ChangeSoundVolume(float volume);

  /// The game's language switch as the catalogue reads it: true for the Chinese voices.
  static bool IsChinese();
  /// The folders the catalogue is built from, in order, for a language.
  static std::vector<std::string> CatalogueFolders(bool chinese);
  /// Builds a catalogue from `folders`: each clip under the SoundType of its name. Content
  /// errors are logged and the clip concerned is left out.
  static std::map<SoundType, engine::AssetRef<engine::AudioClip>> BuildCatalogue(
      const std::vector<std::string>& folders);

 private:
  friend class AudioSourceItem;
  AudioSourceItem* NewPlayer();
  void SwitchMusic(SoundType id, bool loop);
  /// Moves a player from the in-use list to the end of the idle list (once).
  void ReturnToIdle(AudioSourceItem& item);

  // The running music fade, so that a newer PlayMusic replaces it instead of racing it.
  engine::TweenHandle musicFade_;
};

}  // namespace game
