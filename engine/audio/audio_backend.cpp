/*
 * Rejects a missing clip or one without frames before a backend plays it, writing `error` only on
 * failure.
 */
#include "engine/audio/audio_backend.hpp"

#include "engine/audio/audio_clip.hpp"

namespace engine {

bool AudioBackend::playable(const std::shared_ptr<AudioClip>& clip, std::string& error) {
  if (!clip) {
    error = "no clip to play";
    return false;
  }
  if (clip->frames() <= 0) {
    error = "audio clip " + clip->describe() + " holds no sound";
    return false;
  }
  return true;
}

}  // namespace engine
