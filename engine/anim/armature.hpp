#pragma once
// The armature: a skeleton shown in the scene. It builds one child object per bone (the
// bone hierarchy as a transform hierarchy, so the engine does the world math) and one
// object per slot under its bone, and shows a pose on them: bone transforms, each slot's
// display (which picture, placed by the display's offset, rotation and scale), colour and
// drawing order. An AnimationPlayer on the same object decides the pose every frame;
// without one the armature shows its setup pose.
//
//   Door                      Armature (+ AnimationPlayer)
//     root                    bone object
//       frame                 slot object: shows the slot's current display
//       panel                 bone object
//         panel               slot object (a slot may share its bone's name)
//
// Each slot object carries a SpriteRenderer showing the slot's current display, tinted by
// the slot colour times `color`, at sorting order `sortingOrder` + its place in the draw
// order. A hidden slot's object is inactive. Objects that already exist under the armature
// with the right names (a copy of a built armature, a saved scene) are reused instead of
// made again.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/armature_data.hpp"
#include "engine/anim/pose.hpp"
#include "engine/core/game_object.hpp"
#include "engine/data/resources.hpp"

namespace engine {

class Sprite;

class Armature : public Component {
 public:
  /// The skeleton, by resource path ("Anim/door.anim").
  AssetRef<ArmatureData> data;
  /// Drawing order of the slot drawn first; each further slot is one higher.
  int sortingOrder = 0;
  /// Tint multiplied into every slot's colour.
  Color color = Color::white();
  /// Sorting layer of every slot's picture.
  std::string sortingLayer = "Default";

  static void declareFields(Fields& f);
  void awake() override;
  /// Picks up changes of the tint, sorting order or layer made since the last pose.
  void lateUpdate() override;

  /// The data in use, or null (no data named, or it failed to load).
  const ArmatureData* armatureData() const { return built_.get(); }
  std::shared_ptr<const ArmatureData> sharedData() const { return built_; }
  /// Shows another skeleton from now on: the objects of the old one are removed.
  void setData(std::shared_ptr<ArmatureData> d);
  /// Makes the bone and slot objects if they are not there yet; false without data.
  bool build();
  bool isBuilt() const { return built_ != nullptr && !boneObjects_.empty(); }

  // ---- parts ----
  GameObject* boneObject(int index) const;
  GameObject* boneObject(std::string_view name) const;
  GameObject* slotObject(int index) const;
  GameObject* slotObject(std::string_view name) const;

  /// Sets the display a slot shows when no playing animation keys its display; -1 hides it.
  /// Returns false (and logs) for an unknown slot or a display the slot does not have.
  bool setSlotDisplay(std::string_view slot, int index);
  /// The display a slot shows now, or -1 (also for an unknown slot).
  int slotDisplay(std::string_view slot) const;
  /// The display a slot falls back to (its setup display, or what setSlotDisplay chose).
  int slotBaseDisplay(int slot) const;
  /// Drawing order a slot's picture is given (sortingOrder + its place in the draw order).
  int slotSortingOrder(int slot) const;
  /// The display data a slot shows now, or null when hidden.
  const DisplayData* shownDisplay(int slot) const;

  // ---- pose ----
  /// The pose shown now.
  const ArmaturePose& pose() const { return pose_; }
  /// Evaluates the pose of `inputs` and shows it.
  void showPose(std::span<const PoseInput> inputs);
  void showSetupPose() { showPose({}); }
  /// How many times the pose was written to the objects (for tests and measures).
  uint64_t poseWrites() const { return poseWrites_; }

 private:
  void applyPose(bool force);
  void applySlot(size_t slot, bool force);
  void clearParts();

  std::shared_ptr<ArmatureData> built_;
  std::vector<Handle<GameObject>> boneObjects_;
  std::vector<Handle<GameObject>> slotObjects_;
  std::vector<int> displays_;  // base display per slot
  ArmaturePose pose_;
  ArmaturePose shown_;  // what the objects hold, to write only what changed
  bool shownValid_ = false;
  Color shownTint_;           // tint, order and layer the slot pictures were given
  int shownOrder_ = 0;
  std::string shownLayer_;
  uint64_t poseWrites_ = 0;
  std::vector<PoseInput> lastInputs_;
  std::vector<std::vector<std::shared_ptr<Sprite>>> sprites_;  // per slot, per display; loaded when first shown

  friend struct SlotSprites;
};

}  // namespace engine
