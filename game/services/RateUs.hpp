#pragma once
// A rating button of the interface, with its caption in two languages as children "lang/en"
// and "lang/zh": the one the device's language does not read is hidden. A click opens this
// game's store page with its reviews, through the parental gate.

#include "engine/core/component.hpp"

namespace game {

class RateUs : public engine::Component {
 public:
  void start() override;
  /// What a click does.
  void OnClick();
};

}  // namespace game
