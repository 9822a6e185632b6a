#pragma once
// A food: a draggable thing that can be fed to a character, put in a hand or on a head,
// dropped on another food to make a dish, thrown away, or laid on plates, shelves and
// chairs. Eaten, combined or thrown away it is rebuilt where it started, so every food in
// a room is endless.
//
// On release it goes, first that applies: into the hand under it when no mouth is there;
// into the mouth under it when no hand is; when both are, to the one whose collider centre
// is nearer in the picture plane (a tie feeds the mouth); else it offers itself to a
// partner food, then to a head, then to the drop search.

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/characters/OnFoodRebuild.hpp"
#include "game/interaction/DragMoveCam.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/HitSth.hpp"

namespace game {

class Food : public Goods {
 public:
  /// The character arm under the dragged food, as the dispatcher last reported it.
  engine::Handle<engine::GameObject> hand_Tf;
  /// Colour of the first sprite renderer at start; restored on rebuild.
  engine::Color startColor = engine::Color::white();
  /// Handed to the dispatcher when the food is eaten.
  bool canRebuild_Trash_Eat = true;
  /// Partner kind -> product kind, built at start from the recipe table.
  FoodPartners compoundTarget;
  /// Raised with the food's collider whenever it is rebuilt.
  OnFoodRebuild onFoodRebuild;
  /// Edge scrolling while the food is dragged.
  engine::Handle<DragMoveCam> dragMoveCam;

  static void declareFields(engine::Fields& f);

  /// Records the start pose and colour, builds the partner map, attaches the touch steps.
  void start() override;
  /// Hover tests of every drag frame.
  void OnTouchDrag() override;
  /// RebuildReset, then the common return.
  void RebuildAndInVessel() override;
  /// Shelves, chairs and the floor; held, worn, thrown away, and it comes back.
  void EditorDefaults() override;

  /// Raises onFoodRebuild; back to the start parent, place, scale 1, sorting and colour;
  /// any hot smoke on it is removed.
  void RebuildReset();
  /// Puts the steam on the food unless it already has one.
  void ShowHotSmoke();
  /// The steam child, or null.
  engine::GameObject* HotSmoke() const;

  /// The partner map a food of `kind` learns from `recipes`: for each recipe naming the
  /// kind, every other ingredient (the kind's own first occurrence skipped) -> product.
  template <class Recipes>
  static FoodPartners PartnersOf(FoodEnum kind, const Recipes& recipes);

  /// Touch-down step: picks the food up.
  void OnTouchDown();
  /// Touch-up step: hand, mouth, partner, head or the drop search.
  void OnTouchUp();

  /// The name the steam takes on a food.
  static constexpr const char* kHotSmokeName = "Hotsmoke";
};

template <class Recipes>
FoodPartners Food::PartnersOf(FoodEnum kind, const Recipes& recipes) {
  FoodPartners out;
  for (const auto& r : recipes) {
    bool mine = false;
    for (FoodEnum k : r.ingredients) mine = mine || k == kind;
    if (!mine) continue;
    bool skipped = false;
    for (FoodEnum k : r.ingredients) {
      if (k == kind && !skipped) {
        skipped = true;
        continue;
      }
      bool dup = false;
      for (const auto& [p, dish] : out) dup = dup || p == k;
      if (!dup) out.emplace_back(k, r.product);
    }
  }
  return out;
}

}  // namespace game
