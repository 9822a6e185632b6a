// [SECTION] index
//   0. The sound library's own error printing (desktop Linux)
//   1. Finished reports: from SDL_mixer's callbacks to the main thread
//   2. The device: opening (with the dummy fallback), channels, the music stream
//   3. Decoded clip data
//   4. The backend

#include "engine/audio/mixer_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define DH_QUIET_ALSA 1
#endif

namespace engine {

namespace audio_detail {

namespace {

// ============================================================================
// 0. The sound library's own error printing
// ============================================================================
//
// On a desktop without a sound card, SDL's ALSA driver fails to open the device, and the
// ALSA library prints a dozen "ALSA lib ..." lines of its own straight to stderr before we
// can say, once and clearly, that the game plays silently. Its messages go to our debug log
// instead. SDL loads the library by its soname at run time; loading it here first (and
// keeping it loaded) makes SDL's copy the same one, so the handler set here is the one
// used. Without the library there is nothing to quiet.

#ifdef DH_QUIET_ALSA
extern "C" void dhQuietAlsaError(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  log::debug("audio: ALSA {}:{} ({}): {} [{}]", file ? file : "?", line, function ? function : "?", text, err);
}

void quietAlsa() {
  static const bool done = [] {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return true;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&dhQuietAlsaError);
    return true;  // the library stays loaded for the process: the handler must stay valid
  }();
  (void)done;
}
#else
void quietAlsa() {}
#endif

// ============================================================================
// 1. Finished reports
// ============================================================================

constexpr int kMusicSlot = -1;

// Filled by SDL_mixer's callbacks: on its audio thread when a sound ends by itself, on the
// caller's thread when we halt one. Nothing else is touched there.
struct Reports {
  std::mutex mutex;
  std::vector<int> slots;  // channel numbers, kMusicSlot for the stream
  std::thread::id mainThread;
  std::atomic<uint64_t> fromOtherThreads{0};
};
Reports& reports() {
  static Reports r;
  return r;
}

void pushReport(int slot) {
  Reports& r = reports();
  if (std::this_thread::get_id() != r.mainThread) r.fromOtherThreads.fetch_add(1, std::memory_order_relaxed);
  std::lock_guard<std::mutex> lock(r.mutex);
  r.slots.push_back(slot);
}

void SDLCALL onChannelFinished(int channel) { pushReport(channel); }
void SDLCALL onMusicFinished() { pushReport(kMusicSlot); }

double secondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

// ============================================================================
// 2. The device
// ============================================================================

class MixerDevice {
 public:
  struct Slot {
    MixerBackend* owner = nullptr;
    VoiceId voice = 0;
  };

  /// The open device, opened now if no backend holds it.
  static std::shared_ptr<MixerDevice> acquire(const MixerSettings& s, std::string& error) {
    static std::weak_ptr<MixerDevice> current;
    if (auto d = current.lock()) return d;
    auto d = std::shared_ptr<MixerDevice>(new MixerDevice());
    if (!d->open(s, error)) return nullptr;
    current = d;
    return d;
  }

  ~MixerDevice() {
    // Unhook first: halting below reports every channel, and nobody is left to hear it.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard<std::mutex> lock(reports().mutex);
    reports().slots.clear();
  }

  /// A free channel, now reserved for `voice`; the channel count doubles when all are taken.
  int reserveChannel(MixerBackend* owner, VoiceId voice) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [](const Slot& s) { return s.owner == nullptr; });
    if (it == channels_.end()) {
      const int want = std::max<int>(8, static_cast<int>(channels_.size()) * 2);
      const int got = Mix_AllocateChannels(want);
      log::debug("audio: {} mixer channels in use, {} allocated now", channels_.size(), got);
      const size_t before = channels_.size();
      channels_.resize(static_cast<size_t>(std::max(got, static_cast<int>(before))));
      if (channels_.size() == before) return -1;
      it = channels_.begin() + static_cast<std::ptrdiff_t>(before);
    }
    it->owner = owner;
    it->voice = voice;
    return static_cast<int>(it - channels_.begin());
  }
  void releaseChannel(int ch) {
    if (ch >= 0 && static_cast<size_t>(ch) < channels_.size()) channels_[static_cast<size_t>(ch)] = {};
  }
  bool musicFree() const { return music_.owner == nullptr; }
  void reserveMusic(MixerBackend* owner, VoiceId voice) { music_ = {owner, voice}; }
  void releaseMusic() { music_ = {}; }

  /// Reads the reports on the main thread: each frees its slot and ends its voice.
  void drain() {
    std::vector<int> got;
    {
      std::lock_guard<std::mutex> lock(reports().mutex);
      got.swap(reports().slots);
    }
    for (int slot : got) {
      Slot s;
      if (slot == kMusicSlot) {
        s = music_;
        music_ = {};
      } else if (slot >= 0 && static_cast<size_t>(slot) < channels_.size()) {
        s = channels_[static_cast<size_t>(slot)];
        channels_[static_cast<size_t>(slot)] = {};
      }
      if (s.owner) s.owner->slotFinished(s.voice);
    }
  }
  /// Frees every slot of a backend that is going away.
  void forget(MixerBackend* owner) {
    for (Slot& s : channels_)
      if (s.owner == owner) s = {};
    if (music_.owner == owner) music_ = {};
  }

  const std::string& driver() const { return driver_; }
  bool usedFallback() const { return fallback_; }
  int frequency() const { return frequency_; }
  int frameBytes() const { return frameBytes_; }
  uint64_t epoch() const { return epoch_; }
  int channelCount() const { return static_cast<int>(channels_.size()); }

 private:
  MixerDevice() = default;

  static bool openMixer(const MixerSettings& s) {
    return Mix_OpenAudio(s.frequency, MIX_DEFAULT_FORMAT, s.outputChannels, s.bufferFrames) == 0;
  }

  // Brings SDL's audio up on the dummy driver. The hint is an override because an
  // SDL_AUDIODRIVER in the environment beats an ordinary one; it is reset afterwards, so the
  // next opening tries the real device again (a headset may have been plugged in).
  static bool initDummy() {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
  }

  bool open(const MixerSettings& s, std::string& error) {
    reports().mainThread = std::this_thread::get_id();
    std::string why;
    quietAlsa();
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!ok) {
      why = SDL_GetError();
    } else {
      // Missing decoders show up when a clip is decoded. Mix_Quit is never called: clips in
      // the resource cache may outlive the device and free their streams later.
      Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
      ok = openMixer(s);
      if (!ok) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
    if (!ok) {
      static bool told = false;
      if (!told) {
        told = true;
        log::warn("audio: no sound device ({}); playing on SDL's dummy audio driver, so nothing will be heard", why);
      }
      if (!initDummy()) {
        error = "audio: SDL's dummy audio driver did not start either: " + std::string(SDL_GetError());
        return false;
      }
      Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
      if (!openMixer(s)) {
        error = "audio: the mixer did not open on SDL's dummy audio driver either: " + std::string(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
      }
      fallback_ = true;
    }
    // SDL_mixer marks a paused channel with the tick count, and 0 means "not paused": a
    // pause in the first millisecond after SDL started would not hold. Wait it out.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    const char* drv = SDL_GetCurrentAudioDriver();
    driver_ = drv ? drv : "";
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    channels_.resize(static_cast<size_t>(std::max(0, Mix_AllocateChannels(std::max(1, s.initialChannels)))));
    {
      std::lock_guard<std::mutex> lock(reports().mutex);
      reports().slots.clear();
    }
    Mix_ChannelFinished(onChannelFinished);
    Mix_HookMusicFinished(onMusicFinished);
    static uint64_t epochs = 0;
    epoch_ = ++epochs;
    log::info("audio: mixer open on the \"{}\" driver, {} Hz, {} channels", driver_, frequency_, channels_.size());
    return true;
  }

  std::vector<Slot> channels_;
  Slot music_;
  std::string driver_;
  bool fallback_ = false;
  int frequency_ = 0;
  int frameBytes_ = 4;
  uint64_t epoch_ = 0;
};

// ============================================================================
// 3. Decoded clip data
// ============================================================================

namespace {

// Decoded data belongs to the device that decoded it (its rate and format); `epoch` tells
// whether that device is still the open one.
struct ChunkData final : AudioClipData {
  Mix_Chunk* chunk = nullptr;
  uint64_t epoch = 0;
  int frequency = 0;
  int frameBytes = 4;
  ~ChunkData() override {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

struct MusicData final : AudioClipData {
  Mix_Music* music = nullptr;
  uint64_t epoch = 0;
  ~MusicData() override {
    if (music) Mix_FreeMusic(music);
  }
};

std::shared_ptr<ChunkData> decodeChunk(const std::vector<uint8_t>& bytes, const AudioClip& clip, const MixerDevice& dev,
                                       std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    error = "audio clip " + clip.describe() + ": SDL_mixer could not decode it: " + Mix_GetError();
    return nullptr;
  }
  auto d = std::make_shared<ChunkData>();
  d->chunk = chunk;
  d->epoch = dev.epoch();
  d->frequency = dev.frequency();
  d->frameBytes = dev.frameBytes();
  return d;
}

std::vector<uint8_t> readWhole(const AudioClip& clip, std::string& error) {
  std::ifstream in(clip.file(), std::ios::binary);
  std::vector<uint8_t> out;
  if (!in) {
    error = "audio clip " + clip.describe() + ": cannot be opened for reading";
    return out;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return out;
}

}  // namespace

}  // namespace audio_detail

// ============================================================================
// 4. The backend
// ============================================================================

using audio_detail::ChunkData;
using audio_detail::MixerDevice;
using audio_detail::MusicData;

struct MixerBackend::Voice {
  std::shared_ptr<AudioClip> clip;
  std::shared_ptr<AudioClipData> data;  // keeps the samples alive while they play
  int channel = -1;                     // -1: the music stream
  bool streaming = false;
  bool loop = false;
  bool paused = false;
  float volume = 1;
  std::chrono::steady_clock::time_point started;
  std::chrono::steady_clock::time_point pausedAt;
  double pausedFor = 0;
};

std::unique_ptr<MixerBackend> MixerBackend::create(const MixerSettings& settings, std::string& error) {
  auto dev = MixerDevice::acquire(settings, error);
  if (!dev) return nullptr;
  return std::unique_ptr<MixerBackend>(new MixerBackend(std::move(dev)));
}

MixerBackend::MixerBackend(std::shared_ptr<MixerDevice> device) : device_(std::move(device)) {}

MixerBackend::~MixerBackend() {
  std::vector<VoiceId> ids;
  for (const auto& [id, v] : voices_) ids.push_back(id);
  for (VoiceId id : ids) halt(id);
  device_->forget(this);
}

namespace {
int toMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

void MixerBackend::applyVolume(const Voice& v) const {
  const int vol = toMixVolume(v.volume * master_);
  if (v.streaming)
    Mix_VolumeMusic(vol);
  else
    Mix_Volume(v.channel, vol);
}

bool MixerBackend::prepare(const std::shared_ptr<AudioClip>& clip, std::string& error) {
  if (!clip) {
    error = "no clip to prepare";
    return false;
  }
  if (!clip->loadAudioData(&error)) return false;
  if (clip->streamed()) {
    auto* m = dynamic_cast<MusicData*>(clip->backendData().get());
    if (m && m->epoch == device_->epoch()) return true;
    Mix_Music* music = Mix_LoadMUS(clip->file().string().c_str());
    if (!music) {
      error = "audio clip " + clip->describe() + ": SDL_mixer could not open it as a stream: " + Mix_GetError();
      return false;
    }
    auto d = std::make_shared<MusicData>();
    d->music = music;
    d->epoch = device_->epoch();
    clip->setBackendData(std::move(d));
    return true;
  }
  auto* c = dynamic_cast<ChunkData*>(clip->backendData().get());
  if (c && c->epoch == device_->epoch()) return true;
  auto d = audio_detail::decodeChunk(clip->bytes(), *clip, *device_, error);
  if (!d) return false;
  clip->setBackendData(std::move(d));
  return true;
}

VoiceId MixerBackend::play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params, std::string& error) {
  if (!playable(clip, error)) return 0;
  // Reports of sounds that ended since the last frame free their channels first.
  device_->drain();
  auto v = std::make_unique<Voice>();
  v->clip = clip;
  v->loop = params.loop;
  v->volume = std::clamp(params.volume, 0.f, 1.f);
  const VoiceId id = nextId_++;

  if (clip->streamed() && device_->musicFree()) {
    if (!prepare(clip, error)) return 0;
    v->data = clip->backendData();
    v->streaming = true;
    applyVolume(*v);
    // loops: -1 for ever, 1 once.
    if (Mix_PlayMusic(static_cast<MusicData*>(v->data.get())->music, params.loop ? -1 : 1) != 0) {
      error = "audio clip " + clip->describe() + ": SDL_mixer could not start the stream: " + Mix_GetError();
      return 0;
    }
    device_->reserveMusic(this, id);
  } else {
    if (clip->streamed()) {
      // The one stream is taken: decode this one whole, for this voice only.
      log::debug("audio: the music stream is in use; decoding {} whole", clip->describe());
      if (!clip->loadAudioData(&error)) return 0;
      std::vector<uint8_t> bytes = audio_detail::readWhole(*clip, error);
      if (bytes.empty()) return 0;
      v->data = audio_detail::decodeChunk(bytes, *clip, *device_, error);
      if (!v->data) return 0;
    } else {
      if (!prepare(clip, error)) return 0;
      v->data = clip->backendData();
    }
    const int ch = device_->reserveChannel(this, id);
    if (ch < 0) {
      error = "audio clip " + clip->describe() + ": no mixer channel could be made: " + Mix_GetError();
      return 0;
    }
    v->channel = ch;
    applyVolume(*v);
    if (Mix_PlayChannel(ch, static_cast<ChunkData*>(v->data.get())->chunk, params.loop ? -1 : 0) != ch) {
      device_->releaseChannel(ch);
      error = "audio clip " + clip->describe() + ": SDL_mixer could not play it: " + Mix_GetError();
      return 0;
    }
  }
  v->started = std::chrono::steady_clock::now();
  voices_.emplace(id, std::move(v));
  return id;
}

void MixerBackend::halt(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Out of the table first: the halt reports at once, and that report must not read as a
  // sound that ended by itself. The samples are freed only after the halt.
  std::unique_ptr<Voice> v = std::move(it->second);
  voices_.erase(it);
  if (v->streaming)
    Mix_HaltMusic();
  else
    Mix_HaltChannel(v->channel);
  device_->drain();
}

void MixerBackend::stop(VoiceId voice) { halt(voice); }

void MixerBackend::setPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second->paused == paused) return;
  Voice& v = *it->second;
  if (paused) {
    v.pausedAt = std::chrono::steady_clock::now();
    if (v.streaming) Mix_PauseMusic();
    else Mix_Pause(v.channel);
  } else {
    v.pausedFor += audio_detail::secondsSince(v.pausedAt);
    if (v.streaming) Mix_ResumeMusic();
    else Mix_Resume(v.channel);
  }
  v.paused = paused;
}

void MixerBackend::setVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second->volume = std::clamp(volume, 0.f, 1.f);
  applyVolume(*it->second);
}

void MixerBackend::setMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.f, 1.f);
  for (const auto& [id, v] : voices_) applyVolume(*v);
}

bool MixerBackend::isPaused(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second->paused;
}

double MixerBackend::position(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return 0;
  const Voice& v = *it->second;
  if (v.streaming) {
    double p = Mix_GetMusicPosition(static_cast<MusicData*>(v.data.get())->music);
    if (p >= 0) return p;
  }
  // SDL_mixer does not say where a channel is; the time since it started is close enough.
  const auto until = v.paused ? v.pausedAt : std::chrono::steady_clock::now();
  const double t = std::max(0.0, std::chrono::duration<double>(until - v.started).count() - v.pausedFor);
  const double len = v.clip->length();
  return v.loop ? std::fmod(t, len) : std::min(t, len);
}

void MixerBackend::update(std::vector<VoiceId>& ended) {
  device_->drain();
  ended.insert(ended.end(), ended_.begin(), ended_.end());
  ended_.clear();
}

void MixerBackend::slotFinished(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;  // stopped by us: not an end of its own
  voices_.erase(it);
  ended_.push_back(voice);
}

std::string MixerBackend::driverName() const { return device_->driver(); }
bool MixerBackend::usedFallback() const { return device_->usedFallback(); }
int MixerBackend::deviceFrequency() const { return device_->frequency(); }
int MixerBackend::channelCount() const { return device_->channelCount(); }

bool MixerBackend::isStreaming(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second->streaming;
}

int MixerBackend::mixerVolume(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return -1;
  return it->second->streaming ? Mix_VolumeMusic(-1) : Mix_Volume(it->second->channel, -1);
}

double MixerBackend::decodedSeconds(const AudioClip& clip) {
  auto* c = dynamic_cast<ChunkData*>(clip.backendData().get());
  if (!c || !c->chunk || c->frequency <= 0 || c->frameBytes <= 0) return -1;
  return static_cast<double>(c->chunk->alen / static_cast<Uint32>(c->frameBytes)) / c->frequency;
}

uint64_t MixerBackend::reportsFromOtherThreads() {
  return audio_detail::reports().fromOtherThreads.load(std::memory_order_relaxed);
}

}  // namespace engine
