#pragma once
// A toilet seat under a flush button: while somebody sits on it the flush cannot be pressed.

#include "engine/core/component.hpp"

namespace game {

class MyCollButton;

class ToiletChair : public engine::Component {
 public:
  void start() override;

 private:
  /// The nearest tap button on this object or above it.
  MyCollButton* Flush() const;
};

}  // namespace game
