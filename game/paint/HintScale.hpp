#pragma once
// Shows the frames of a hand animation one after another, 0.3 s each, for ever: the hint
// hand of the paint book ("Hand/HitHands") that shows a child how to zoom.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"

namespace game {

class HintScale : public engine::Component {
 public:
  /// The frames (at least two).
  std::vector<engine::Handle<engine::GameObject>> hands;
  /// The frame to show next.
  int index = 0;

  static constexpr float kFrameSeconds = 0.3f;

  static void declareFields(engine::Fields& f);
  void start() override;
  void HideAll();

 private:
  engine::Routine Frames();
};

}  // namespace game
