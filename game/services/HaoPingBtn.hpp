#pragma once
// A rating button in a room: a click offers the rating prompt.

#include "game/interaction/MyCollButton.hpp"

namespace game {

class HaoPingBtn : public MyCollButton {
 public:
  void awake() override;
};

}  // namespace game
