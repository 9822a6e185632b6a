#pragma once
// The notice a food gives each time it is rebuilt at its start place (after being eaten,
// combined or thrown away). It carries the rebuilt food's collider.
//
// Code listens to `event`; listeners bound in the scene (`bound`) are called with the
// argument written beside them in the scene file.

#include "engine/core/event.hpp"
#include "engine/core/reflect.hpp"
#include "engine/physics/collider.hpp"

namespace game {

class OnFoodRebuild {
 public:
  engine::Event<engine::Collider*> event;
  engine::Listeners bound;

  void raise(engine::Collider* coll) {
    event.raise(coll);
    bound.invoke();
  }
};

}  // namespace game

namespace engine {

template <>
struct FieldTraits<game::OnFoodRebuild> {
  static std::string kind() { return FieldTraits<Listeners>::kind(); }
  static Json save(const game::OnFoodRebuild& e) { return FieldTraits<Listeners>::save(e.bound); }
  static void load(game::OnFoodRebuild& e, const Json& j, LoadContext& c) {
    FieldTraits<Listeners>::load(e.bound, j, c);
  }
  static void copy(game::OnFoodRebuild& d, const game::OnFoodRebuild& s, CloneContext& cc) {
    FieldTraits<Listeners>::copy(d.bound, s.bound, cc);
  }
};

}  // namespace engine
