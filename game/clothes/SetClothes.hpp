#pragma once
// The suit a wearer has on (a character, a rack, a wardrobe, a suit being dragged) and the
// hooks that draw it. The wearer's owner binds the hooks at start: a character draws the five
// pieces on its limbs, a wardrobe shows the suit's wardrobe picture. A holder without hooks
// (a rack) still records the name, so the suit is never lost by being put there.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/reflect.hpp"
#include "engine/physics/collider.hpp"

namespace game {

class SetClothes : public engine::Component {
 public:
  /// The suit worn now; empty = nothing.
  std::string clothesName;
  /// The area that counts as on this wearer for floor clothes (a character's "Body", a
  /// wardrobe's own collider).
  engine::Handle<engine::Collider> forHitColl;
  /// Drawing hooks: take the worn suit off.
  engine::Event<> undressClothes;
  /// Drawing hooks: draw the given suit.
  engine::Event<const std::string&> changeClothes;

  static void declareFields(engine::Fields& f);

  bool Wears() const { return !clothesName.empty(); }
  /// Nothing worn any more; the undress hooks run.
  void UndressClothes();
  /// Undresses, then wears `name`: the change hooks draw it, and a character says so with
  /// the clothes sound.
  void ChangeClothes(const std::string& name);

  /// The suit a sprite belongs to: its name up to the first "_".
  static std::string SuitOfSprite(const std::string& spriteName);
  /// The suit shown by the renderer "CBody": `root` itself when so named, else its first
  /// descendant of that name (depth first). Empty when none shows a sprite.
  static std::string SuitShownBy(engine::GameObject& root);
};

}  // namespace game
