#pragma once
// Finding a child object by name anywhere below a parent.
//
// Order: the direct children of the parent first (a "a/b" path is accepted there too); only
// when none matches, the same search in each child's subtree, in child order. So a direct
// child wins over a deeper one, and among deeper ones the earlier child's subtree wins.
// Inactive children are found as well; destroyed ones are not.

#include <string_view>

#include "engine/core/game_object.hpp"

namespace game {

class FindHelper {
 public:
  /// The first transform named `goName` below `goParent`, or null (also for a null parent).
  static engine::Transform* FindChild(engine::Transform* goParent, std::string_view goName);

  /// The T of the child found as above, added to it when it has none; null when there is no
  /// such child.
  template <class T>
  static T* FindChild(engine::Transform* goParent, std::string_view goName) {
    engine::Transform* t = FindChild(goParent, goName);
    if (!t) return nullptr;
    engine::GameObject& go = t->gameObject();
    if (T* c = go.getComponent<T>()) return c;
    return go.addComponent<T>();
  }

  FindHelper() = delete;
};

}  // namespace game
