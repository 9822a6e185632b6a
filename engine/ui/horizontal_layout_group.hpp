#pragma once
// Children in a row, left to right, `spacing` apart, inside the padding; the row as a
// whole and each child across it are placed by `childAlignment`.

#include "engine/ui/layout_group.hpp"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
  static void declareFields(Fields& f) { HorizontalOrVerticalLayoutGroup::declareFields(f); }
};

}  // namespace engine
