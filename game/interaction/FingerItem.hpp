#pragma once
// A marker for content that tracks one finger by hand: which finger, whether it left, and
// two events for its owners to raise at the finger's begin and end. It does nothing itself.

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class FingerItem : public engine::Component {
 public:
  /// The finger tracked; -1 when none.
  int FingerID = -1;
  /// For the owner to raise when the finger goes down.
  engine::Event<> BeginEvent;
  /// For the owner to raise when the finger is lifted.
  engine::Event<> EndedEvent;
  /// True once the finger has left.
  bool FingerLeave = false;

  static void declareFields(engine::Fields& f);
};

}  // namespace game
