#pragma once
// A character's mouth (the child "Mouth"): when the dispatcher feeds it, the character
// chews for 1 s, smiles for 0.6 s and looks ordinary again, an eating sound plays, and a
// puff rises where the mouth is.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class Character;

class Mouth : public engine::Component {
 public:
  /// The eating puff ("Effect/Smoke_Food").
  engine::Handle<engine::GameObject> foodEffect;
  /// The character above the mouth; none for a mouth outside a character.
  engine::Handle<Character> character;

  /// Seconds of chewing, then of smiling, after a bite.
  static constexpr float kChewSeconds = 1.f;
  static constexpr float kSmileSeconds = 0.6f;

  static void declareFields(engine::Fields& f);

  /// Loads the puff, finds the character and listens to the mouth title's meals.
  void start() override;
  /// What a bite does: the sound, the face chain and the puff.
  void OnEatFood();
};

}  // namespace game
