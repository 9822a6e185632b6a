#pragma once
// The loading overlay of a room switch (on the room object "Loading").
//
// Each time it is shown: the banner goes up and every sound effect stops (the music plays
// on). Then, unless this is the title scene, the next room is shown `delayTime` - 0.5 s
// later with LoadSceneDone, and at `delayTime` the blocker, the banner and the overlay
// itself go down. A second switch asked for while the overlay is up does not restart it:
// the step at `delayTime` - 0.5 s reads the destination when it runs.

#include "game/frame/MonoSingleton.hpp"

namespace game {

class Loading : public engine::Component {
 public:
  /// Seconds the overlay stays up.
  float delayTime = 3;

  static void declareFields(engine::Fields& f);

  void onEnable() override;

 private:
  engine::Routine Run();
};

}  // namespace game
