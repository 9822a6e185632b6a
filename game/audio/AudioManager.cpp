/*
 * Plays the music and the short effects from one catalogue of clips keyed by SoundType. awake
 * comes first: it fills the catalogue, the music source and the volumes that the other methods
 * read. Music has a single source, which PlayMusic fades out and SwitchMusic then restarts with
 * the new clip. An effect takes a player from the idle list to the used list, and AudioSourceItem
 * sends it back through ReturnToIdle when that use ends. A dump section reports the state of the
 * music.
 */
#include "game/audio/AudioManager.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/dump.hpp"
#include "engine/platform/platform.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/GrownUpSettings.hpp"

namespace game {

namespace {
// The extensions the clip loader reads, in its order of preference.
const std::vector<std::string> kClipExtensions = {".ogg", ".wav"};
}  // namespace

// awake sets or clears each of these, so values loaded into them before it runs do not last.
void AudioManager::declareFields(engine::Fields& f) {
  f.field("musicAudioSource", &AudioManager::musicAudioSource)
      .field("unusedSoundAudioSourceList", &AudioManager::unusedSoundAudioSourceList)
      .field("usedSoundAudioSourceList", &AudioManager::usedSoundAudioSourceList)
      .field("musicVolume", &AudioManager::musicVolume)
      .field("soundVolume", &AudioManager::soundVolume)
      .field("myAudioClip", &AudioManager::myAudioClip);
}

// ---- the catalogue --------------------------------------------------------------------------

bool AudioManager::IsChinese() {
  // The room switcher keeps the game's language for the whole run; voices follow it.
  return DontDestory::Iszh();
}

// The order decides who wins: the shared folder is read first, so its clip is kept when a voice
// folder has one of the same name.
std::vector<std::string> AudioManager::CatalogueFolders(bool chinese) {
  return {kSharedFolder, chinese ? kChineseFolder : kEnglishFolder};
}

// Keeps the first clip met under each name, then walks the whole enum to report what is still
// without one. A bad clip costs only its own entry, never the build.
std::map<SoundType, engine::AssetRef<engine::AudioClip>> AudioManager::BuildCatalogue(
    const std::vector<std::string>& folders) {
  // Comes before the loads below, which ask Resources for the AudioClip type.
  engine::AudioClip::registerLoader();
  engine::Resources& res = engine::Resources::instance();
  std::map<SoundType, engine::AssetRef<engine::AudioClip>> catalogue;
  std::map<SoundType, std::string> firstFile;  // where each name was met first
  for (const std::string& folder : folders) {
    for (const engine::ResourceEntry* e : res.listFolder(folder, kClipExtensions)) {
      const std::string file = e->path + e->extension;
      const std::optional<SoundType> type = engine::enumParse<SoundType>(e->name);
      if (!type) {
        engine::log::error("sound catalogue: clip \"{}\" in folder \"{}\" ({}) is no SoundType name; left out", e->name,
                           folder, file);
        continue;
      }
      if (auto seen = firstFile.find(*type); seen != firstFile.end()) {
        engine::log::error("sound catalogue: clip \"{}\" in folder \"{}\" ({}) has the same name as {}; left out",
                           e->name, folder, file, seen->second);
        continue;
      }
      // Noted before the load is tried, so a name stays taken even when its file cannot be read; a
      // second file of that name is then reported as a duplicate.
      firstFile.emplace(*type, file);
      std::string err;
      std::shared_ptr<engine::AudioClip> clip = res.load<engine::AudioClip>(e->path, &err);
      if (!clip) {
        engine::log::error("sound catalogue: clip \"{}\" in folder \"{}\" cannot be read ({}); left out", e->name,
                           folder, err);
        continue;
      }
      catalogue[*type] = engine::AssetRef<engine::AudioClip>{e->path, std::move(clip)};
    }
  }
  // Only clips that loaded were entered above, so an unreadable clip is counted here just like one
  // with no file.
  std::string missing;
  size_t missingCount = 0;
  for (SoundType t : engine::enumValues<SoundType>()) {
    if (catalogue.count(t)) continue;
    ++missingCount;
    if (!missing.empty()) missing += ", ";
    missing += engine::enumName(t);
  }
  if (missingCount)
    engine::log::warn("sound catalogue: {} of {} sounds have no clip in the folders read: {}", missingCount,
                      engine::enumValues<SoundType>().size(), missing);
  return catalogue;
}

// ---- lifecycle ------------------------------------------------------------------------------

void AudioManager::awake() {
  myAudioClip = BuildCatalogue(CatalogueFolders(IsChinese()));
  auto* music = gameObject().addComponent<engine::AudioSource>();
  // The source has no clip yet; SwitchMusic gives it one and starts it.
  music->setPlayOnAwake(false);
  musicAudioSource = engine::Handle<engine::AudioSource>(music);
  // The volumes a grown-up set last time.
  const GrownUpSettings settings = GrownUpSettings::Load();
  musicVolume = settings.musicVolume;
  soundVolume = settings.soundVolume;
  music->setVolume(musicVolume);
  // The pool starts empty, and PlaySound makes players as they are needed.
  unusedSoundAudioSourceList.clear();
  usedSoundAudioSourceList.clear();
  // Made in "Start", heard in "Main": the title music plays on into the house.
  world().dontDestroyOnLoad(&gameObject());
}

// ---- music ----------------------------------------------------------------------------------

void AudioManager::PlayMusic(SoundType id, bool loop) {
  engine::AudioSource* music = musicAudioSource.get();
  if (!music) return;
  auto it = myAudioClip.find(id);
  if (it == myAudioClip.end() || !it->second) {
    // Nothing to switch to: the music that plays goes on.
    engine::log::warn("{}声音不存在", engine::enumName(id));
    // Leaving before the kill below also spares a fade already under way and the track it leads
    // to.
    return;
  }
  // Two requests within one fade: the newer wins, and the older never sounds.
  musicFade_.kill();
  // The completion runs half a second later, when the manager may be gone, so it holds a handle
  // and not a bare pointer.
  engine::Handle<AudioManager> self(this);
  musicFade_ =
      engine::tween::to<float>(
          music, [music] { return music->volume(); }, [music](float v) { music->setVolume(v); }, 0.f, kMusicFadeSeconds)
          .onComplete([self, id, loop] {
            if (AudioManager* m = self.get()) m->SwitchMusic(id, loop);
          });
}

// The second half of PlayMusic, run when the fade has reached silence.
void AudioManager::SwitchMusic(SoundType id, bool loop) {
  musicFade_.reset();
  engine::AudioSource* music = musicAudioSource.get();
  auto it = myAudioClip.find(id);
  // Looked up again, because the source and the catalogue may have changed while the fade ran.
  if (!music || it == myAudioClip.end() || !it->second) return;
  std::shared_ptr<engine::AudioClip> clip = it->second.asset;
  music->setClip(clip);
  std::string err;
  // A failed load is only logged; the steps below still run.
  if (!clip->loadAudioData(&err)) engine::log::error("music {}: {}", engine::enumName(id), err);
  music->setLoop(loop);
  // The fade left the source at 0, so without this the new track would be silent. Reading the
  // field now also picks up a volume changed during the fade.
  music->setVolume(musicVolume);
  music->play();
}

// During a fade the tween goes on writing its own volume to the source; the value stored here is
// the one SwitchMusic applies afterwards.
void AudioManager::ChangeMusicVolume(float volume) {
  musicVolume = volume;
  if (engine::AudioSource* music = musicAudioSource.get()) music->setVolume(volume);
}

// ---- effects --------------------------------------------------------------------------------

AudioSourceItem* AudioManager::NewPlayer() {
  engine::GameObject* go = world().createObject("MyAudioSource", &gameObject());
  auto* item = go->addComponent<AudioSourceItem>();
  // Lets GiveBack reach the manager directly instead of searching the parents for it.
  item->manager_ = engine::Handle<AudioManager>(this);
  return item;
}

// Resolves the clip, then leaves the rest to the overload below; an unknown id takes no player
// from the pool.
SoundHandle AudioManager::PlaySound(SoundType id, bool autoKill, bool loop) {
  auto it = myAudioClip.find(id);
  if (it == myAudioClip.end() || !it->second) {
    engine::log::warn("{}声音不存在", engine::enumName(id));
    return {};
  }
  return PlaySound(it->second.asset, autoKill, loop);
}

SoundHandle AudioManager::PlaySound(std::shared_ptr<engine::AudioClip> clip, bool autoKill, bool loop) {
  // Players destroyed from outside are forgotten rather than handed out.
  std::erase_if(unusedSoundAudioSourceList, [](const engine::Handle<AudioSourceItem>& h) { return !h; });
  if (unusedSoundAudioSourceList.empty()) unusedSoundAudioSourceList.emplace_back(NewPlayer());
  AudioSourceItem* item = unusedSoundAudioSourceList.front().get();
  // Taken from the front, while returned players join the back: with A and B idle, A plays now and
  // later queues behind B. The lists change before the sound starts, so the player is already
  // listed as used when its use ends.
  unusedSoundAudioSourceList.erase(unusedSoundAudioSourceList.begin());
  usedSoundAudioSourceList.emplace_back(item);
  // The player adds its audio source on its first play, so the volume can only be set after this
  // call.
  SoundHandle handle = item->PlaySound(std::move(clip), autoKill, loop);
  // Every effect at the effect volume, players made after the last change included.
  if (engine::AudioSource* source = item->audioSource.get()) source->setVolume(soundVolume);
  return handle;
}

void AudioManager::StopSound(const SoundHandle& sourceItem) {
  // get is null once that use is over, so an old handle cannot cut off a later sound on the same
  // player.
  if (AudioSourceItem* item = sourceItem.get()) item->StopImmediately();
}

void AudioManager::StopAllSound() {
  // A snapshot: each stop moves its player from this list to the idle one.
  std::vector<engine::Handle<AudioSourceItem>> used = usedSoundAudioSourceList;
  // Players A, B and C in use are stopped as C, B, A and join the idle list in that order, so C is
  // handed out again before A.
  for (auto it = used.rbegin(); it != used.rend(); ++it) {
    if (AudioSourceItem* item = it->get()) item->StopImmediately();
  }
}

void AudioManager::ChangeSoundVolume(float volume) {
  // Kept for players that have no source at this moment; PlaySound applies it after each start.
  soundVolume = volume;
  for (auto* list : {&unusedSoundAudioSourceList, &usedSoundAudioSourceList}) {
    for (const auto& h : *list) {
      AudioSourceItem* item = h.get();
      if (!item) continue;
      if (engine::AudioSource* s = item->audioSource.get()) s->setVolume(volume);
    }
  }
}

// Called by AudioSourceItem::GiveBack at the end of a use, whether the clip ran out or was
// stopped.
void AudioManager::ReturnToIdle(AudioSourceItem& item) {
  const auto empty = [](const engine::Handle<AudioSourceItem>& h) { return !h; };
  if (item.isDestroyed()) {
    // A player going away is simply forgotten.
    std::erase_if(usedSoundAudioSourceList, empty);
    // Both lists are swept, whichever one held the player, so that it is not offered as idle
    // again.
    std::erase_if(unusedSoundAudioSourceList, empty);
    return;
  }
  const engine::Handle<AudioSourceItem> h(&item);
  std::erase(usedSoundAudioSourceList, h);
  // A player listed twice would be handed out for two sounds at once, the second cutting off the
  // first.
  if (std::find(unusedSoundAudioSourceList.begin(), unusedSoundAudioSourceList.end(), h) ==
      unusedSoundAudioSourceList.end())
    unusedSoundAudioSourceList.push_back(h);
}

// ---- the dump --------------------------------------------------------------------------------

namespace {
// What plays as music at the moment of the dump: the clip (its name) and whether it plays.
const bool musicDumpAdded [[maybe_unused]] = [] {
  // The constant exists for its initialiser, which adds the section during static initialisation.
  engine::addDumpSection("music", [](engine::World& w) -> engine::Json {
    AudioManager* m = AudioManager::TryInstance();
    if (!m) m = w.findObjectOfType<AudioManager>(true);
    engine::AudioSource* src = m ? m->musicAudioSource.get() : nullptr;
    engine::Json out = engine::Json::object();
    // With no manager, source or clip the name is a JSON null, giving {"clip": null, "playing":
    // false} when there is no source.
    out["clip"] = src && src->clip() ? engine::Json(src->clip()->name()) : engine::Json();
    out["playing"] = src != nullptr && src->isPlaying();
    return out;
  });
  return true;
}();
}  // namespace

DH_REGISTER_COMPONENT(AudioManager);

}  // namespace game
