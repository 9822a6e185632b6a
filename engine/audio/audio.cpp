/*
 * Links audio sources to the backend that plays their clips. startVoice records the owner of each
 * voice, and step, run in the world's Input phase, hands voices that ended back to those owners.
 * Stopping a voice or switching the backend drops the records first, so later ends reach no one.
 * The first live listener sets the master volume, which is kept here so that a new backend can
 * take it over.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/clock_backend.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
AudioConfig& defaultConfigSlot() {
  static AudioConfig c;
  return c;
}
}  // namespace

void Audio::setDefaultConfig(const AudioConfig& config) { defaultConfigSlot() = config; }
AudioConfig Audio::defaultConfig() { return defaultConfigSlot(); }

Audio::Audio(World& world) : world_(world) {
  AudioClip::registerLoader();
  makeBackend(defaultConfig());
  system_ = world_.addSystem(Phase::Input, [this](World&) { step(); });
}

Audio::~Audio() {
  // The registered step captures this object, so it must be gone before the members are.
  world_.removeSystem(Phase::Input, system_);
  backend_.reset();
}

void Audio::makeBackend(const AudioConfig& config) {
  // The old backend is destroyed before another is opened, so the two never coexist.
  backend_.reset();
  if (config.backend == AudioBackendKind::Mixer) {
    std::string err;
    backend_ = MixerBackend::create(config.mixer, err);
    if (!backend_) log::error("{}; sounds are timed by the clock and not heard", err);
  }
  if (!backend_) {
    // The clock reads the world through this pointer for as long as the backend lives.
    World* w = &world_;
    backend_ = std::make_unique<ClockBackend>([w] { return w->time().unscaledTime; });
  }
  backend_->setMasterVolume(master_);
}

bool Audio::configure(const AudioConfig& config) {
  // Sources hold ids of the old backend's voices; they read as stopped from now on.
  for (auto& [voice, h] : owners_)
    if (AudioSource* s = h.get()) s->voiceLost();
  // Voice ids are unique only within one backend, so old records could match voices of the new
  // one.
  owners_.clear();
  makeBackend(config);
  return backend_->kind() == config.backend;
}

MixerBackend* Audio::mixer() { return dynamic_cast<MixerBackend*>(backend_.get()); }

AudioListener* Audio::listener() const {
  for (const auto& h : listeners_)
    if (AudioListener* l = h.get()) return l;
  return nullptr;
}

bool Audio::preload(const std::shared_ptr<AudioClip>& clip, std::string* error) {
  std::string err;
  if (backend_->prepare(clip, err)) return true;
  log::error("{}", err);
  if (error) *error = err;
  return false;
}

VoiceId Audio::startVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
                          std::string& error) {
  const VoiceId v = backend_->play(clip, params, error);
  // A failed start returns 0 and leaves no record.
  if (v) owners_[v] = Handle<AudioSource>(&source);
  return v;
}

void Audio::stopVoice(VoiceId voice) {
  if (!voice) return;
  backend_->stop(voice);
  owners_.erase(voice);
}

void Audio::listenerEnabled(AudioListener& l) {
  // Destroyed listeners must go first, or they would count towards the warning below.
  std::erase_if(listeners_, [](const Handle<AudioListener>& h) { return !h; });
  if (std::find(listeners_.begin(), listeners_.end(), Handle<AudioListener>(&l)) == listeners_.end())
    listeners_.emplace_back(&l);
  if (listeners_.size() > 1 && !warnedListeners_) {
    warnedListeners_ = true;
    log::warn("audio: more than one audio listener is enabled (\"{}\" and \"{}\"); the first sets the volume",
              listeners_[0]->gameObject().path(), l.gameObject().path());
  }
  refreshMaster();
}

void Audio::listenerDisabled(AudioListener& l) {
  std::erase_if(listeners_, [&l](const Handle<AudioListener>& h) { return !h || h.get() == &l; });
  refreshMaster();
}

void Audio::listenerVolumeChanged() { refreshMaster(); }

void Audio::refreshMaster() {
  AudioListener* l = listener();
  master_ = l ? std::clamp(l->volume(), 0.f, 1.f) : 1.f;
  backend_->setMasterVolume(master_);
}

void Audio::step() {
  std::vector<VoiceId> ended;
  backend_->update(ended);
  for (VoiceId v : ended) {
    auto it = owners_.find(v);
    // A handler called earlier in this loop may have stopped this voice, which removes its record.
    if (it == owners_.end()) continue;
    // Copied because the erase destroys the stored handle.
    Handle<AudioSource> h = it->second;
    owners_.erase(it);
    // A handler may play, stop or destroy anything; nothing above is held across the call.
    if (AudioSource* s = h.get()) s->voiceEnded(v);
  }
}

}  // namespace engine
