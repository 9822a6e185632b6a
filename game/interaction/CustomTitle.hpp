#pragma once
// A name tag on a thing, matched by CustomTitleTarget on the place it is put into.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class CustomTitle : public engine::Component {
 public:
  /// The tag.
  std::string thisTitle;

  static void declareFields(engine::Fields& f);
};

}  // namespace game
