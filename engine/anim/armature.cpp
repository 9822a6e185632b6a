/*
 * Turns skeleton data into a tree of scene objects and keeps those objects in step with an
 * evaluated pose. build() finds or creates the bone objects first and the slot objects under them,
 * then writes a first pose in full. Later poses are evaluated into pose_, and applyPose compares
 * them with shown_, the copy of what was last written, so unchanged bones and slots are left
 * alone. The base displays and the last inputs are kept, so a display change can re-evaluate the
 * current pose by itself.
 */
#include "engine/anim/armature.hpp"

#include <algorithm>

#include "engine/anim/slot_visual.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

namespace {

// A child of `parent` named `name` that is not one of `taken` (a slot may share its bone's
// name, or the name of a child bone).
GameObject* findPart(GameObject& parent, const std::string& name, const std::vector<Handle<GameObject>>& taken) {
  for (Transform* ch : parent.transform().rawChildren()) {
    GameObject& go = ch->gameObject();
    // Only direct children are considered, and one already marked destroyed is passed over, so the
    // caller makes a new object instead of adopting it.
    if (go.isDestroyed() || go.name() != name) continue;
    if (std::any_of(taken.begin(), taken.end(), [&](const Handle<GameObject>& h) { return h.get() == &go; })) continue;
    return &go;
  }
  return nullptr;
}

}  // namespace

void Armature::declareFields(Fields& f) {
  f.field("data", &Armature::data)
      .field("sortingOrder", &Armature::sortingOrder)
      .field("sortingLayer", &Armature::sortingLayer)
      .field("color", &Armature::color);
}

void Armature::awake() {
  if (!data.asset) {
    log::warn("{}: Armature has no armature data{}", gameObject().path(),
              data.path.empty() ? std::string() : " (\"" + data.path + "\" did not load)");
    return;
  }
  build();
}

void Armature::setData(std::shared_ptr<ArmatureData> d) {
  // The old parts must go while built_ still names the old skeleton, because clearParts reads its
  // bone parents to find the top objects.
  clearParts();
  data.asset = d;
  data.path = d ? d->file : std::string();
  built_.reset();
  // With no inputs left, the next build starts from the setup pose of the new skeleton.
  lastInputs_.clear();
  if (d && !gameObject().isDormant() && gameObject().activeInHierarchy()) build();
}

void Armature::clearParts() {
  if (built_) {
    // Only bones without a parent are destroyed by name; the other bones and the slot objects hang
    // below them.
    for (size_t i = 0; i < boneObjects_.size() && i < built_->bones.size(); ++i)
      if (built_->bones[i].parent < 0)
        if (GameObject* go = boneObjects_[i].get()) world().destroy(go);
  }
  boneObjects_.clear();
  slotObjects_.clear();
  sprites_.clear();
  shownValid_ = false;
}

bool Armature::build() {
  if (isBuilt()) return true;
  if (!built_) built_ = data.asset;
  if (!built_) return false;
  // Template trees stay as they are; their copies build themselves when they wake.
  if (gameObject().isDormant()) return false;

  const ArmatureData& d = *built_;
  World& w = world();
  boneObjects_.assign(d.bones.size(), {});
  // The reader accepts a parent only if it is listed before its children, so the parent's object
  // is already in the list when a child asks for it.
  for (size_t i = 0; i < d.bones.size(); ++i) {
    const BoneData& b = d.bones[i];
    GameObject* parent = b.parent < 0 ? &gameObject() : boneObjects_[static_cast<size_t>(b.parent)].get();
    if (!parent) parent = &gameObject();
    GameObject* go = findPart(*parent, b.name, boneObjects_);
    if (!go) go = w.createObject(b.name, parent);
    boneObjects_[i] = go;
  }
  slotObjects_.assign(d.slots.size(), {});
  sprites_.assign(d.slots.size(), {});
  slotVisual::checkSprites(d, gameObject().path());
  for (size_t i = 0; i < d.slots.size(); ++i) {
    const SlotData& s = d.slots[i];
    GameObject* bone = boneObjects_[static_cast<size_t>(s.bone)].get();
    if (!bone) continue;
    GameObject* go = findPart(*bone, s.name, boneObjects_);
    if (!go) go = w.createObject(s.name, bone);
    slotObjects_[i] = go;
    slotVisual::attach(*this, i, *go);
  }
  // A display chosen through setSlotDisplay before the build has already sized this list, and the
  // setup displays must not overwrite it.
  if (displays_.size() != d.slots.size()) {
    displays_.resize(d.slots.size());
    for (size_t i = 0; i < d.slots.size(); ++i) displays_[i] = d.slots[i].display;
  }
  shownValid_ = false;
  // lastInputs_ may hold what showPose received before the objects existed, so the first pose
  // written is that one and not necessarily the setup pose.
  evaluatePose(d, lastInputs_, displays_, pose_);
  applyPose(true);
  return true;
}

GameObject* Armature::boneObject(int index) const {
  return index >= 0 && index < static_cast<int>(boneObjects_.size()) ? boneObjects_[static_cast<size_t>(index)].get() : nullptr;
}

GameObject* Armature::boneObject(std::string_view name) const {
  return built_ ? boneObject(built_->boneIndex(name)) : nullptr;
}

GameObject* Armature::slotObject(int index) const {
  return index >= 0 && index < static_cast<int>(slotObjects_.size()) ? slotObjects_[static_cast<size_t>(index)].get() : nullptr;
}

GameObject* Armature::slotObject(std::string_view name) const {
  return built_ ? slotObject(built_->slotIndex(name)) : nullptr;
}

bool Armature::setSlotDisplay(std::string_view slot, int index) {
  if (!built_) built_ = data.asset;
  if (!built_) {
    log::warn("{}: setSlotDisplay(\"{}\", {}): the armature has no data", gameObject().path(), slot, index);
    return false;
  }
  const int s = built_->slotIndex(slot);
  if (s < 0) {
    log::warn("{}: setSlotDisplay: \"{}\" is not a slot of {}", gameObject().path(), slot, built_->file);
    return false;
  }
  const int count = static_cast<int>(built_->slots[static_cast<size_t>(s)].displays.size());
  // A slot with 3 displays accepts -1 to 2; a refused index leaves the current choice untouched.
  if (index < -1 || index >= count) {
    log::warn("{}: setSlotDisplay: slot \"{}\" has {} display(s), there is no display {}", gameObject().path(), slot,
              count, index);
    return false;
  }
  if (displays_.size() != built_->slots.size()) {
    displays_.resize(built_->slots.size());
    for (size_t i = 0; i < built_->slots.size(); ++i) displays_[i] = built_->slots[i].display;
  }
  displays_[static_cast<size_t>(s)] = index;
  // Show it at once; an animation that keys this slot's display still wins while it plays.
  evaluatePose(*built_, lastInputs_, displays_, pose_);
  if (isBuilt()) applyPose(false);
  return true;
}

// Reads the evaluated pose rather than displays_, so a display keyed by a playing animation is the
// one returned.
int Armature::slotDisplay(std::string_view slot) const {
  if (!built_) return -1;
  const int s = built_->slotIndex(slot);
  return s >= 0 && s < static_cast<int>(pose_.slots.size()) ? pose_.slots[static_cast<size_t>(s)].display : -1;
}

int Armature::slotBaseDisplay(int slot) const {
  if (slot >= 0 && slot < static_cast<int>(displays_.size())) return displays_[static_cast<size_t>(slot)];
  return built_ && slot >= 0 && slot < static_cast<int>(built_->slots.size()) ? built_->slots[static_cast<size_t>(slot)].display : -1;
}

// With sortingOrder 10, the slot of rank 2 gets 12. A slot missing from the draw order has rank
// -1, which is raised to 0.
int Armature::slotSortingOrder(int slot) const { return sortingOrder + (built_ ? std::max(0, built_->drawRank(slot)) : 0); }

const DisplayData* Armature::shownDisplay(int slot) const {
  if (!built_ || slot < 0 || slot >= static_cast<int>(pose_.slots.size())) return nullptr;
  const int d = pose_.slots[static_cast<size_t>(slot)].display;
  const auto& displays = built_->slots[static_cast<size_t>(slot)].displays;
  return d >= 0 && d < static_cast<int>(displays.size()) ? &displays[static_cast<size_t>(d)] : nullptr;
}

void Armature::showPose(std::span<const PoseInput> inputs) {
  if (!built_) built_ = data.asset;
  if (!built_) return;
  lastInputs_.assign(inputs.begin(), inputs.end());
  evaluatePose(*built_, inputs, displays_, pose_);
  if (isBuilt()) applyPose(false);
}

void Armature::lateUpdate() {
  if (isBuilt() && (color != shownTint_ || sortingOrder != shownOrder_ || sortingLayer != shownLayer_)) applyPose(false);
}

void Armature::applyPose(bool force) {
  if (!built_) return;
  if (!shownValid_) force = true;
  // A new tint or drawing order reaches every slot, changed in the pose or not.
  const bool restyle = color != shownTint_ || sortingOrder != shownOrder_ || sortingLayer != shownLayer_;
  bool wrote = false;
  for (size_t i = 0; i < pose_.bones.size() && i < boneObjects_.size(); ++i) {
    const BonePose& p = pose_.bones[i];
    // Because equal bones are skipped, a transform moved by other code stays moved until that
    // bone's pose changes or a full write is forced.
    if (!force && i < shown_.bones.size() && shown_.bones[i] == p) continue;
    GameObject* go = boneObjects_[i].get();
    if (!go) continue;
    Transform& t = go->transform();
    t.setLocalPosition({p.position.x, p.position.y, 0});
    t.setLocalRotation(Quat::euler(0, 0, p.rotation));
    t.setLocalScale({p.scale.x, p.scale.y, 1});
    wrote = true;
  }
  for (size_t i = 0; i < pose_.slots.size() && i < slotObjects_.size(); ++i) {
    if (!force && !restyle && i < shown_.slots.size() && shown_.slots[i] == pose_.slots[i]) continue;
    // Only force is passed on, so a restyle alone sends the new tint and order to the picture
    // without placing it again.
    applySlot(i, force);
    wrote = true;
  }
  // This copy must come after the loops: applySlot still compares against the previous shown_ to
  // detect a changed display.
  shown_ = pose_;
  shownValid_ = true;
  shownTint_ = color;
  shownOrder_ = sortingOrder;
  shownLayer_ = sortingLayer;
  if (wrote) ++poseWrites_;
}

void Armature::applySlot(size_t i, bool force) {
  GameObject* go = slotObjects_[i].get();
  if (!go) return;
  const SlotPose& p = pose_.slots[i];
  const DisplayData* disp = shownDisplay(static_cast<int>(i));
  const bool displayChanged = force || i >= shown_.slots.size() || shown_.slots[i].display != p.display;
  // The picture first: where it sits depends on the sprite's own pivot.
  const Vec2 shift = slotVisual::show(*this, i, *go, p.display, disp, p.color * color, slotSortingOrder(static_cast<int>(i)),
                                      displayChanged);
  if (disp && displayChanged) {
    Transform& t = go->transform();
    const Quat r = Quat::euler(0, 0, disp->rotation);
    // The pivot shift is in the picture's own axes, so it is scaled and rotated before the offset
    // is added. A shift of (2, 0) with scale (0.5, 1) and a counterclockwise quarter turn becomes
    // (0, 1); an offset of (3, 4) then puts the object at (3, 5).
    const Vec3 moved = r.rotate(Vec3{shift.x * disp->scale.x, shift.y * disp->scale.y, 0});
    t.setLocalPosition(Vec3{disp->offset.x, disp->offset.y, 0} + moved);
    t.setLocalRotation(r);
    t.setLocalScale({disp->scale.x, disp->scale.y, 1});
  }
  // A hidden slot is an inactive object: nothing under it draws or takes touches.
  if (go->activeSelf() != (disp != nullptr)) go->setActive(disp != nullptr);
}

DH_REGISTER_COMPONENT(Armature);

}  // namespace engine
