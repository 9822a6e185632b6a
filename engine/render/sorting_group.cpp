/*
 * Exposes a group's layer name and order as fields and registers the component type.
 */
#include "engine/render/sorting_group.hpp"

namespace engine {

void SortingGroup::declareFields(Fields& f) {
  f.field("sortingLayerName", &SortingGroup::sortingLayerName).field("sortingOrder", &SortingGroup::sortingOrder);
}

}  // namespace engine

using engine::SortingGroup;
DH_REGISTER_COMPONENT(SortingGroup);
