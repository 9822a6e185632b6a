#pragma once
// Multicast events. Handlers run in the order they were added. Adding or removing handlers
// while the event is being raised is safe: a handler added during a raise first runs on the
// next raise, a handler removed during a raise is not called if it has not run yet. A
// handler added with an owner is skipped and dropped once the owner is destroyed, so an
// event never calls into a destroyed object.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

/// Token returned by Event::add, used to remove that handler again.
struct Connection {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Connection add(Fn fn) { return addImpl(std::move(fn), {}, false); }
  /// The handler lives as long as `owner` does.
  Connection add(const Object* owner, Fn fn) { return addImpl(std::move(fn), owner ? owner->id() : ObjectId{}, owner != nullptr); }
  void remove(Connection c) {
    for (auto& s : slots_)
      if (s.id == c.id) s.removed = true;
    if (raising_ == 0) compact();
  }
  void clear() {
    for (auto& s : slots_) s.removed = true;
    if (raising_ == 0) compact();
  }
  /// Number of handlers that would run now.
  size_t count() const {
    size_t n = 0;
    for (const auto& s : slots_)
      if (live(s)) ++n;
    return n;
  }
  bool empty() const { return count() == 0; }

  void raise(Args... args) {
    ++raising_;
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
      // Index into the vector each time: handlers may add slots and reallocate it.
      if (!live(slots_[i])) {
        slots_[i].removed = true;
        continue;
      }
      Fn fn = slots_[i].fn;  // a copy: the handler may remove itself
      fn(args...);
    }
    if (--raising_ == 0) compact();
  }
  void operator()(Args... args) { raise(std::forward<Args>(args)...); }

 private:
  struct Slot {
    uint64_t id;
    Fn fn;
    ObjectId owner;
    bool owned;
    bool removed;
  };
  static bool live(const Slot& s) {
    return !s.removed && (!s.owned || ObjectTable::instance().lookup(s.owner) != nullptr);
  }
  Connection addImpl(Fn fn, ObjectId owner, bool owned) {
    uint64_t id = ++nextId_;
    slots_.push_back(Slot{id, std::move(fn), owner, owned, false});
    return Connection{id};
  }
  void compact() {
    std::erase_if(slots_, [](const Slot& s) { return !live(s); });
  }

  std::vector<Slot> slots_;
  uint64_t nextId_ = 0;
  int raising_ = 0;
};

}  // namespace engine
