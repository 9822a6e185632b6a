#pragma once
// Pose evaluation: the local pose of every bone and the display and colour of every slot
// for a set of animations sampled at given times with given weights. Pure functions of the
// data, so they can be tested and measured without any scene object.
//
// Blending. Layers apply from the lowest up. Within a layer, the states that key a value
// are averaged by weight, and the layer then pulls the value from what the layers below
// left (the setup pose at the bottom) towards that average by the sum of those weights
// (at most 1). So a state at full weight shows exactly its keys, a cross-fade moves
// smoothly from one animation to the next, and a value no state keys stays in its setup
// pose. A slot's display comes from the highest layer that keys it, from the state with the
// greatest weight there (the newer one on a tie); otherwise it is the slot's own display.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/armature_data.hpp"

namespace engine {

struct BonePose {
  Vec2 position;
  float rotation = 0;  ///< degrees
  Vec2 scale{1, 1};
  bool operator==(const BonePose&) const = default;
};

struct SlotPose {
  int display = -1;
  Color color;
  bool operator==(const SlotPose&) const = default;
};

struct ArmaturePose {
  std::vector<BonePose> bones;
  std::vector<SlotPose> slots;
};

/// One animation as it takes part in a pose.
struct PoseInput {
  const AnimationData* animation = nullptr;
  float time = 0;    ///< seconds into the animation
  float weight = 1;  ///< 0..1
  int layer = 0;
};

/// The setup pose; `displays` (one per slot, may be empty) replaces the setup display.
void setupPose(const ArmatureData& data, const std::vector<int>& displays, ArmaturePose& out);

/// The pose of `inputs` (in the order they were started: later ones win display ties).
void evaluatePose(const ArmatureData& data, std::span<const PoseInput> inputs, const std::vector<int>& displays,
                  ArmaturePose& out);

// ---- sampling one timeline at a time (seconds); an empty timeline is not allowed ----
float sampleKeys(const std::vector<FloatKey>& keys, float t);
Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float t);
Color sampleKeys(const std::vector<ColorKey>& keys, float t);
int sampleKeys(const std::vector<DisplayKey>& keys, float t);

}  // namespace engine
