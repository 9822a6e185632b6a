/*
 * Registers the vertical layout component; its layout work is all inherited.
 */
#include "engine/ui/vertical_layout_group.hpp"

namespace engine {

DH_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace engine
