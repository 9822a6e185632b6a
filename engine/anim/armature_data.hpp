#pragma once
// The data of one skeleton: bones, slots with their displays, and keyed animations, read
// from our own JSON format (engine/anim/FORMAT.md). Immutable once loaded and shared by
// every armature that shows it.
//
// Files are "<folder>/<name>.anim.json"; their resource path keeps the ".anim" part, as
// templates keep ".template": "Anim/door.anim". loadArmature() also takes "Anim/door".

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/curve.hpp"
#include "engine/core/math.hpp"

namespace engine {

// ---- keys and timelines ----

struct FloatKey {
  float time = 0;  ///< seconds from the animation's start
  float value = 0;
  Curve curve;     ///< easing towards the next key
};
struct Vec2Key {
  float time = 0;
  Vec2 value;
  Curve curve;
};
struct ColorKey {
  float time = 0;
  Color value;
  Curve curve;
};
/// Display changes hold until the next key (they are always stepped).
struct DisplayKey {
  float time = 0;
  int index = 0;  ///< -1 hides the slot
};

/// Keys of one bone. Values are relative to the bone's setup pose: rotation is added,
/// translation is added, scale multiplies.
struct BoneTimeline {
  int bone = -1;
  std::vector<FloatKey> rotate;
  std::vector<Vec2Key> translate;
  std::vector<Vec2Key> scale;
};

/// Keys of one slot. Colours and display indices are absolute.
struct SlotTimeline {
  int slot = -1;
  std::vector<ColorKey> color;
  std::vector<DisplayKey> display;
};

struct AnimationData {
  std::string name;
  float duration = 0;   ///< seconds of one loop
  float frameRate = 30; ///< frames per second, for seeking by frame
  int playCount = 1;    ///< the data's own play count: 0 = for ever
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  /// (bone index, index into `bones`), sorted by bone. Only the bones this animation moves
  /// are listed: a table of every bone per animation would cost bones x animations, which a
  /// hostile file with many of both turns into gigabytes.
  std::vector<std::pair<int, int>> boneTrack;
  /// (slot index, index into `slots`), sorted by slot; as `boneTrack`.
  std::vector<std::pair<int, int>> slotTrack;

  /// Whole frames in one loop (duration × frame rate, rounded).
  int frameCount() const;
  const BoneTimeline* boneTimeline(int bone) const {
    const int at = trackIndex(boneTrack, bone);
    return at >= 0 ? &bones[static_cast<size_t>(at)] : nullptr;
  }
  const SlotTimeline* slotTimeline(int slot) const {
    const int at = trackIndex(slotTrack, slot);
    return at >= 0 ? &slots[static_cast<size_t>(at)] : nullptr;
  }

 private:
  static int trackIndex(const std::vector<std::pair<int, int>>& track, int key) {
    auto it = std::lower_bound(track.begin(), track.end(), key, [](const std::pair<int, int>& e, int k) { return e.first < k; });
    return it != track.end() && it->first == key ? it->second : -1;
  }
};

// ---- setup pose ----

struct BoneData {
  std::string name;
  int parent = -1;  ///< index of an earlier bone, or -1 for a root bone
  Vec2 position;    ///< in the parent bone's space, world units
  float rotation = 0;  ///< degrees, counter-clockwise
  Vec2 scale{1, 1};
};

/// One picture a slot can show.
struct DisplayData {
  std::string sprite;  ///< resource path of the vector art ("Art/Anim/door/panel")
  Vec2 offset;         ///< where the pivot sits, in the bone's space
  float rotation = 0;  ///< degrees
  Vec2 scale{1, 1};
  Vec2 pivot{0.5f, 0.5f};  ///< point of the picture placed at `offset`: 0..1 from its bottom left
  bool hasPivot = false;   ///< false: the sprite's own pivot (its side file; the centre by default)
};

struct SlotData {
  std::string name;
  int bone = 0;
  int order = 0;  ///< draw order as written: lower is drawn first (behind)
  Color color;
  int display = 0;  ///< display shown in the setup pose, -1 for none
  std::vector<DisplayData> displays;
};

struct ArmatureData {
  std::string name;
  std::string file;  ///< where it came from, for messages
  float frameRate = 30;
  std::string defaultAnimation;  ///< played when a player starts with no animation named; "" = none
  std::vector<BoneData> bones;   ///< parents before children
  std::vector<SlotData> slots;
  std::vector<AnimationData> animations;
  std::vector<int> drawOrder;    ///< slot indices, back to front

  /// Index by name, or -1. Uses the name indexes below when they cover every bone (slot),
  /// else searches the list (data built by hand).
  int boneIndex(std::string_view name) const;
  int slotIndex(std::string_view name) const;
  /// Name -> index, filled by the parser as bones and slots are read: a file names parents
  /// and bones by name, and a search per name would make a long chain quadratic.
  std::unordered_map<std::string, int> boneByName;
  std::unordered_map<std::string, int> slotByName;
  std::unordered_map<std::string, int> animationByName;
  const AnimationData* animation(std::string_view name) const;
  /// Position of a slot in `drawOrder` (0 = drawn first).
  int drawRank(int slot) const;
};

/// Parses an armature file. Throws LoadError naming `fileLabel`, the JSON path and the
/// problem for any bad data.
std::shared_ptr<ArmatureData> parseArmature(const std::string& text, const std::string& fileLabel);

/// The armature at a resource path ("Anim/door" or "Anim/door.anim"), loaded once and
/// cached by the resources; null with `error` set when it is missing or bad.
std::shared_ptr<ArmatureData> loadArmature(std::string_view path, std::string* error = nullptr);

/// Registers the loader for armature files with the resources (done once at start-up;
/// calling it again is harmless).
void registerArmatureLoader();

/// Problems with the pictures an armature names (sprites that do not exist as SVG or PNG),
/// one line each; empty when all are there.
std::vector<std::string> missingArmatureSprites(const ArmatureData& data);

}  // namespace engine
