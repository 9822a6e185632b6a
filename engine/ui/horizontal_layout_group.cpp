/*
 * Registers the row layout; its behaviour comes from the shared base class.
 */
#include "engine/ui/horizontal_layout_group.hpp"

namespace engine {

DH_REGISTER_COMPONENT(HorizontalLayoutGroup);

}  // namespace engine
