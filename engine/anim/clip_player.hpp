#pragma once
// A keyframe clip player for objects that are not skeletons: a clip moves, turns or scales
// named descendants of the player's object (paths as Transform::find reads them, "" for the
// object itself) through linearly interpolated keys. A clip plays once or loops; the
// default clip (`clip`) starts by itself when `playAutomatically` is set.
//
//   {"type": "ClipPlayer", "fields": {"clip": "kick", "clips": [{"name": "kick", "length": 1,
//     "tracks": [{"path": "Ball", "property": "LocalPosition",
//                 "keys": [[0, 0, 0, 0], [0.5, 1, 0.4, 0], [1, 0, 0, 0]]}]}]}}
//
// A key is [time, x, y, z]; for LocalEuler the values are degrees. Keys must be in time
// order and inside the clip's length, or the scene does not load (the error names the key).
// A clip started in a frame shows its first key in that frame and advances from the next.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/enum.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

DH_ENUM(ClipProperty, LocalPosition = 0, LocalEuler = 1, LocalScale = 2)

struct ClipKey {
  float time = 0;
  Vec3 value{};
};

struct ClipTrack {
  std::string path;
  ClipProperty property = ClipProperty::LocalPosition;
  std::vector<ClipKey> keys;
  /// The value at `t` (clamped to the first and last keys).
  Vec3 sample(float t) const;
};

struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<ClipTrack> tracks;
};

template <>
struct FieldTraits<AnimClip> {
  static std::string kind() { return "clip"; }
  static Json save(const AnimClip& c);
  static void load(AnimClip& c, const Json& j, LoadContext& ctx);
  static void copy(AnimClip& d, const AnimClip& s, CloneContext&) { d = s; }
};

class ClipPlayer : public Component {
 public:
  std::vector<AnimClip> clips;
  /// The default clip.
  std::string clip;
  bool playAutomatically = false;

  static void declareFields(Fields& f);
  void start() override;
  void update() override;

  /// Plays the default clip from its start; false when there is none.
  bool Play();
  /// Plays the named clip from its start; false (and a warning) when it does not exist.
  bool Play(const std::string& name);
  /// Stops where it is.
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  /// The clip playing now, or "".
  std::string playingClip() const { return playing_ ? playing_->name : std::string(); }
  /// Seconds into the playing clip.
  float time() const { return time_; }

 private:
  void Apply(const AnimClip& c, float t);
  const AnimClip* playing_ = nullptr;
  float time_ = 0;
  // The frame Play was called in: a clip shows its first key in that frame, like the
  // skeletal player, and advances from the next one.
  uint64_t startedFrame_ = 0;
};

}  // namespace engine
