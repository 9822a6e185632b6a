#pragma once
// Children in a column, top to bottom, `spacing` apart, inside the padding; the column as a
// whole and each child across it are placed by `childAlignment`.

#include "engine/ui/layout_group.hpp"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
  static void declareFields(Fields& f) { HorizontalOrVerticalLayoutGroup::declareFields(f); }
};

}  // namespace engine
