/*
 * Builds an armature's local pose in caller-owned storage. setupPose first writes the resting
 * values, and evaluatePose then samples the inputs over them, one layer at a time from the lowest.
 * Accum collects a layer's weighted samples of one value and blends them into what the lower
 * layers left. The interpolating samplers share segmentAt, which finds the current key and the
 * eased progress to the next, while displays are picked rather than blended.
 */
#include "engine/anim/pose.hpp"

#include <algorithm>
#include <type_traits>

namespace engine {

namespace {

// Index of the key at or before t, and the eased progress towards the next one; -1 when t
// lies before the first key.
template <class Key>
size_t segmentAt(const std::vector<Key>& keys, float t, float& eased) {
  eased = 0;
  // Finds the first key later than t, so the keys must be sorted by time; of several keys at the
  // same time, the last one counts.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  // Index 0 is also what a time inside the first segment gives, so the samplers compare t with the
  // first key themselves.
  if (it == keys.begin()) return 0;
  const size_t i = static_cast<size_t>(it - keys.begin()) - 1;
  if (i + 1 >= keys.size()) return i;
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  const float span = b.time - a.time;
  // The curve of the earlier key shapes the segment: with keys at 1 and 3, t = 1.5 passes 0.25 to
  // it.
  eased = a.curve.apply(span > 0 ? (t - a.time) / span : 1.f);
  return i;
}

Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Returns b itself at full weight, because a + (b - a) can differ from b by rounding.
float mix(float a, float b, float w) { return w >= 1 ? b : a + (b - a) * w; }
Vec2 mix(Vec2 a, Vec2 b, float w) { return w >= 1 ? b : a + (b - a) * w; }
Color mix(Color a, Color b, float w) { return w >= 1 ? b : lerp(a, b, w); }

// Weighted sum of one value across the states of a layer.
template <class V>
struct Accum {
  V sum = zero();
  float weight = 0;
  static V zero() {
    if constexpr (std::is_same_v<V, Color>) return Color{0, 0, 0, 0};  // Color{} is white
    else return V{};
  }
  void add(V v, float w) {
    sum = sum + v * w;
    weight += w;
  }
  // Pulls `value` towards this layer's average by its weight (the average alone when the
  // layer has full weight, so a single state shows its keys exactly).
  void applyTo(V& value) const {
    if (weight <= 0) return;
    // Values 10 and 20 at weight 0.25 each sum to 7.5 with weight 0.5, so the average is 15; a
    // lower value of 0 then moves halfway, to 7.5. Weights adding up to more than 1 still average
    // correctly, and the pull is capped at 1.
    const V avg = weight == 1 ? sum : sum * (1 / weight);
    value = mix(value, avg, std::min(weight, 1.f));
  }
};

}  // namespace

// Holds the first value before the first key and the last value after the last. Between keys,
// eased progress beyond 0..1 carries the result past the key values.
float sampleKeys(const std::vector<FloatKey>& keys, float t) {
  float e;
  const size_t i = segmentAt(keys, t, e);
  if (t < keys.front().time) return keys.front().value;
  if (i + 1 >= keys.size()) return keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * e;
}

Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float t) {
  float e;
  const size_t i = segmentAt(keys, t, e);
  if (t < keys.front().time) return keys.front().value;
  if (i + 1 >= keys.size()) return keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * e;
}

Color sampleKeys(const std::vector<ColorKey>& keys, float t) {
  float e;
  const size_t i = segmentAt(keys, t, e);
  if (t < keys.front().time) return keys.front().value;
  if (i + 1 >= keys.size()) return keys[i].value;
  return lerp(keys[i].value, keys[i + 1].value, e);
}

// An index holds until the next key's time is reached and no curve is consulted. Before the first
// key, the first key's index already applies.
int sampleKeys(const std::vector<DisplayKey>& keys, float t) {
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const DisplayKey& k) { return v < k.time; });
  return it == keys.begin() ? keys.front().index : std::prev(it)->index;
}

void setupPose(const ArmatureData& data, const std::vector<int>& displays, ArmaturePose& out) {
  // Resizing reuses the caller's storage between frames; every element is then overwritten, so
  // nothing of an earlier pose survives.
  out.bones.resize(data.bones.size());
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const BoneData& b = data.bones[i];
    out.bones[i] = {b.position, b.rotation, b.scale};
  }
  out.slots.resize(data.slots.size());
  for (size_t i = 0; i < data.slots.size(); ++i) {
    const SlotData& s = data.slots[i];
    // A list shorter than the slots leaves the remaining ones on their setup display.
    out.slots[i] = {i < displays.size() ? displays[i] : s.display, s.color};
  }
}

void evaluatePose(const ArmatureData& data, std::span<const PoseInput> inputs, const std::vector<int>& displays,
                  ArmaturePose& out) {
  // Must come first: values that no input keys keep what is written here, and the lowest layer
  // blends from it.
  setupPose(data, displays, out);
  if (inputs.empty()) return;

  // The distinct layers, lowest first (there are rarely more than two).
  std::vector<int> layers;
  // Uses the same test for a usable input as the loops below, so idle inputs add no layer.
  for (const PoseInput& in : inputs)
    if (in.animation && in.weight > 0 && std::find(layers.begin(), layers.end(), in.layer) == layers.end())
      layers.push_back(in.layer);
  std::sort(layers.begin(), layers.end());

  for (size_t b = 0; b < data.bones.size(); ++b) {
    const BoneData& setup = data.bones[b];
    BonePose& pose = out.bones[b];
    for (int layer : layers) {
      Accum<float> rot;
      Accum<Vec2> pos, scl;
      for (const PoseInput& in : inputs) {
        if (in.layer != layer || !in.animation || in.weight <= 0) continue;
        const BoneTimeline* tl = in.animation->boneTimeline(static_cast<int>(b));
        if (!tl) continue;
        // Rotation and translation keys are offsets from the setup pose. Angles are averaged as
        // plain numbers without wrapping: 350 and 10 at equal weight give 180.
        if (!tl->rotate.empty()) rot.add(setup.rotation + sampleKeys(tl->rotate, in.time), in.weight);
        if (!tl->translate.empty()) pos.add(setup.position + sampleKeys(tl->translate, in.time), in.weight);
        if (!tl->scale.empty()) {
          const Vec2 k = sampleKeys(tl->scale, in.time);
          // Scale keys are factors: a setup scale of 2 with a key of 0.5 gives 1.
          scl.add({setup.scale.x * k.x, setup.scale.y * k.y}, in.weight);
        }
      }
      // Applied once all inputs of the layer are in, so the next layer starts from this result. A
      // value the layer does not key has weight 0 and stays put.
      rot.applyTo(pose.rotation);
      pos.applyTo(pose.position);
      scl.applyTo(pose.scale);
    }
  }

  for (size_t s = 0; s < data.slots.size(); ++s) {
    SlotPose& pose = out.slots[s];
    for (int layer : layers) {
      Accum<Color> col;
      for (const PoseInput& in : inputs) {
        if (in.layer != layer || !in.animation || in.weight <= 0) continue;
        const SlotTimeline* tl = in.animation->slotTimeline(static_cast<int>(s));
        // Colour keys replace the slot's setup colour rather than tinting it.
        if (tl && !tl->color.empty()) col.add(sampleKeys(tl->color, in.time), in.weight);
      }
      col.applyTo(pose.color);
    }
    // Displays cannot be blended: the strongest state of the highest layer that keys one wins.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
      const PoseInput* best = nullptr;
      for (const PoseInput& in : inputs) {
        if (in.layer != *layer || !in.animation || in.weight <= 0) continue;
        const SlotTimeline* tl = in.animation->slotTimeline(static_cast<int>(s));
        // Accepting equal weights lets the later input win a tie.
        if (tl && !tl->display.empty() && (!best || in.weight >= best->weight)) best = &in;
      }
      if (best) {
        pose.display = sampleKeys(best->animation->slotTimeline(static_cast<int>(s))->display, best->time);
        // Lower layers are not consulted, however small the winner's weight is.
        break;
      }
    }
  }
}

}  // namespace engine
