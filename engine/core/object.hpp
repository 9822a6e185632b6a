#pragma once
// Identity of engine objects and handles to them.
//
// Every scene object and every component is an Object with an id made of a slot index and
// a generation. A Handle<T> keeps only that id; it reads as empty as soon as its target is
// destroyed (destruction itself is deferred to the end of the frame, but the object reads
// as gone at once). Code keeps handles across frames, never raw pointers.

#include <cassert>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

/// Slot index plus generation; {0, 0} is the null id.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool isNull() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

/// Process-wide table of live objects. Main thread only.
class ObjectTable {
 public:
  static ObjectTable& instance();
  ObjectId add(Object* obj);
  void remove(ObjectId id);
  /// Marks the slot as destroyed: lookups return null from now on.
  void kill(ObjectId id);
  Object* lookup(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return (s.generation == id.generation && s.alive) ? s.obj : nullptr;
  }
  size_t liveCount() const { return live_; }

 private:
  struct Slot {
    Object* obj = nullptr;
    uint32_t generation = 1;
    bool alive = false;
  };
  std::vector<Slot> slots_{Slot{}};  // slot 0 is the null slot
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

/// Base of everything that can be referenced by a handle.
class Object {
 public:
  Object() : id_(ObjectTable::instance().add(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { ObjectTable::instance().remove(id_); }

  ObjectId id() const { return id_; }
  /// True from the moment destruction was asked for.
  bool isDestroyed() const { return destroyed_; }

 protected:
  /// Called by the world when destruction is asked for.
  void markDestroyed() {
    destroyed_ = true;
    ObjectTable::instance().kill(id_);
  }
  friend class World;

 private:
  ObjectId id_;
  bool destroyed_ = false;
};

/// A reference to an Object that goes empty when the target is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* obj) : id_(obj ? static_cast<const Object*>(obj)->id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& other) : id_(other.id()) {}

  /// The target, or null when it is gone (or was never set).
  T* get() const { return static_cast<T*>(ObjectTable::instance().lookup(id_)); }
  T* operator->() const {
    T* p = get();
    assert(p && "Handle: target is empty or destroyed; check the handle before using it");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  ObjectId id() const { return id_; }
  /// True when the handle was set to something at some point (even if now destroyed).
  bool wasSet() const { return !id_.isNull(); }
  void reset() { id_ = {}; }

  /// Unchecked construction from an id; used by loaders that verified the type.
  static Handle fromId(ObjectId id) {
    Handle h;
    h.id_ = id;
    return h;
  }

 private:
  ObjectId id_{};
};

/// Casts a handle to a more derived type; empty if the target is not a U.
template <class U, class T>
Handle<U> handle_cast(const Handle<T>& h) {
  return Handle<U>(dynamic_cast<U*>(h.get()));
}

}  // namespace engine
