#pragma once
// The notice a two-way animation gives when one of its plays has finished. It carries one
// bool: the direction of the next play (true: the next tap plays forwards again).
//
// Code listens to `event` and gets the bool; listeners bound in the scene (`bound`) are
// called with the argument written beside them in the scene file.

#include "engine/core/event.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class OnAnimFinished {
 public:
  engine::Event<bool> event;
  engine::Listeners bound;

  void raise(bool nextForward) {
    event.raise(nextForward);
    bound.invoke();
  }
};

}  // namespace game

namespace engine {

template <>
struct FieldTraits<game::OnAnimFinished> {
  static std::string kind() { return FieldTraits<Listeners>::kind(); }
  static Json save(const game::OnAnimFinished& e) { return FieldTraits<Listeners>::save(e.bound); }
  static void load(game::OnAnimFinished& e, const Json& j, LoadContext& c) { FieldTraits<Listeners>::load(e.bound, j, c); }
  static void copy(game::OnAnimFinished& d, const game::OnAnimFinished& s, CloneContext& cc) {
    FieldTraits<Listeners>::copy(d.bound, s.bound, cc);
  }
};

}  // namespace engine
