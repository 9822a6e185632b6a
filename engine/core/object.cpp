/*
 * Hands out slot ids and retires them in two steps: kill hides the object from lookups at once,
 * and remove later frees the slot and raises its generation, so older ids no longer match when the
 * index is reused.
 */
#include "engine/core/object.hpp"

namespace engine {

ObjectTable& ObjectTable::instance() {
  static ObjectTable table;
  return table;
}

ObjectId ObjectTable::add(Object* obj) {
  uint32_t idx;
  if (!free_.empty()) {
    idx = free_.back();
    free_.pop_back();
  } else {
    idx = static_cast<uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  Slot& s = slots_[idx];
  s.obj = obj;
  s.alive = true;
  ++live_;
  return {idx, s.generation};
}

void ObjectTable::kill(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  // The slot is not freed yet, because the object still exists until remove.
  if (s.generation == id.generation) s.alive = false;
}

void ObjectTable::remove(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation) return;
  s.obj = nullptr;
  s.alive = false;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;  // zero generation never matches a live id
  free_.push_back(id.index);
  --live_;
}

}  // namespace engine
