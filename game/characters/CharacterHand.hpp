#pragma once
// One hand of a character, on each arm object ("LArm", "RArm") beside the arm's title (of
// title characters_hand) and its collider. The hand follows its title: it holds something
// from the moment a thing is put in until that thing is pushed out or taken away.

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/reflect.hpp"

namespace engine {
class Transform;
}

namespace game {

class CharacterHand : public engine::Component {
 public:
  /// Whether the hand accepts things (fixtures that hold the arm switch it off).
  bool canHold = true;
  /// True while the hand holds something.
  bool isHold = false;

  static void declareFields(engine::Fields& f);

  /// Listens to the arm's title.
  void start() override;

 private:
  void OnChildAdded(engine::Transform* thing);
  void OnChildRemoved(engine::Transform* thing);
};

}  // namespace game
