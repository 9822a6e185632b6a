#pragma once
// Private to engine/anim: how a slot's object shows its current display through a sprite
// renderer. Kept apart from the pose code so that poses can be evaluated and tested without
// any picture.

#include <cstddef>
#include <string>

#include "engine/anim/armature_data.hpp"

namespace engine {

class Armature;
class GameObject;

namespace slotVisual {

/// Logs once per armature file the pictures it names that are not in the assets (they are
/// drawn as the render module's placeholder).
void checkSprites(const ArmatureData& data, const std::string& where);

/// Gives a freshly built (or reused) slot object its sprite renderer.
void attach(Armature& armature, size_t slot, GameObject& slotObject);

/// Shows display `index` (`display` is its data, null when hidden) with a colour and a
/// drawing order. Returns how far the slot object must move, in the display's own space,
/// so that the display's pivot (rather than the sprite's) lands on its offset.
Vec2 show(Armature& armature, size_t slot, GameObject& slotObject, int index, const DisplayData* display, Color color,
          int sortingOrder, bool displayChanged);

}  // namespace slotVisual
}  // namespace engine
