#pragma once
// What a suit let go of does, shared by a suit dragged off a rack and a pile of floor
// clothes: find the wearer it was dropped on, dress it (its old suit falls to the floor), or
// leave a pile of floor clothes where it was let go.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"

namespace game {

class SetClothes;
class UndressedClothes;

namespace clothes {

/// True when the two colliders overlap on the screen (x and y; depth does not count, as a
/// flat body and a deep box are the same picture to the child).
bool Overlap2D(const engine::Collider& a, const engine::Collider& b);
/// A pile of floor clothes from the pool at `at` under the shown room, showing `suit`.
/// Null (logged) when the house has no floor-clothes template.
UndressedClothes* SpawnFloorClothes(engine::Vec3 at, const std::string& suit);
/// Dresses `wearer` in `suit`: a suit it wore falls off as floor clothes 1 unit toward the
/// room's middle (not back onto `notOnto`, a chair the wearer sits on); a character smiles for
/// a second with the clothes sound.
void Dress(SetClothes& wearer, const std::string& suit, engine::Collider2D* notOnto = nullptr);
/// True when a wearer can show a suit dropped on it (it has drawing hooks).
bool CanShow(const SetClothes& wearer);

}  // namespace clothes
}  // namespace game
