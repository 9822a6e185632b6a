/*
 * Plays clips against a supplied clock without producing sound. A voice stores its start time and
 * the time it spent paused, and its position is computed from those on request. Nothing ends by
 * itself between calls: update() must run to remove finished voices and report their ids.
 */
#include "engine/audio/clock_backend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"

namespace engine {

ClockBackend::ClockBackend(std::function<double()> now) : now_(std::move(now)) {}

VoiceId ClockBackend::play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params, std::string& error) {
  if (!playable(clip, error)) return 0;
  Voice v;
  v.clip = clip;
  v.length = clip->length();
  v.startedAt = now_();
  v.volume = std::clamp(params.volume, 0.f, 1.f);
  v.loop = params.loop;
  const VoiceId id = nextId_++;
  voices_.emplace(id, std::move(v));
  return id;
}

void ClockBackend::stop(VoiceId voice) { voices_.erase(voice); }

void ClockBackend::setPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  // Pausing twice must not move pausedAt, or the position would jump.
  if (it == voices_.end() || it->second.paused == paused) return;
  Voice& v = it->second;
  const double now = now_();
  if (paused) {
    v.pausedAt = now;
  } else {
    // Started at 0, paused at 3 and resumed at 5, a voice gets pausedFor = 2, so at 6 it is 4
    // seconds in.
    v.pausedFor += now - v.pausedAt;
  }
  v.paused = paused;
}

void ClockBackend::setVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = std::clamp(volume, 0.f, 1.f);
}

bool ClockBackend::isPaused(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

double ClockBackend::elapsed(const Voice& v, double now) const {
  // A paused voice is measured up to its pause, which freezes its position. The floor at 0 covers
  // a clock that steps back.
  const double until = v.paused ? v.pausedAt : now;
  return std::max(0.0, until - v.startedAt - v.pausedFor);
}

double ClockBackend::position(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return 0;
  const Voice& v = it->second;
  const double t = elapsed(v, now_());
  // At 6 seconds a 2.5-second loop is at 1.0, while a single play stays at 2.5.
  return v.loop ? std::fmod(t, v.length) : std::min(t, v.length);
}

void ClockBackend::update(std::vector<VoiceId>& ended) {
  // One reading serves the whole pass, so voices are judged at the same instant.
  const double now = now_();
  for (auto it = voices_.begin(); it != voices_.end();) {
    const Voice& v = it->second;
    if (!v.loop && !v.paused && elapsed(v, now) >= v.length - kEndTolerance) {
      ended.push_back(it->first);
      // erase() returns the next voice, so the loop must not advance again.
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

bool ClockBackend::prepare(const std::shared_ptr<AudioClip>& clip, std::string& error) {
  if (clip) return true;
  error = "no clip to prepare";
  return false;
}

float ClockBackend::effectiveVolume(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.f : it->second.volume * master_;
}

const AudioClip* ClockBackend::clipOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : it->second.clip.get();
}

}  // namespace engine
