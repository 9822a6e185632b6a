#pragma once
// An idle animation that breaks into a randomly chosen action by itself, after a random
// pause, a number of times (or for ever), and whenever the object is tapped (pressed and
// released on its own collider). Triggers are ignored unless the idle is showing.

#include <string>
#include <vector>

#include "engine/anim/animation_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"

namespace game {

class PlayAnimRandomTime : public engine::Component {
 public:
  /// The idle; "" = the animation the player shows at start.
  std::string startAnimName;
  /// The action played last.
  std::string lastAnimName;
  /// The actions to choose from.
  std::vector<std::string> animNames;
  /// Whether actions start by themselves.
  bool randomPlay = false;
  /// Bounds of the random pause before each automatic action (seconds).
  float delayTime1 = 4;
  float delayTime2 = 7;
  /// Number of automatic actions; -1 = for ever.
  int loopsTimes = -1;
  /// The first animation player on this object or below; found at start.
  engine::Handle<engine::AnimationPlayer> UAC;
  engine::Listeners onTargetAnimPlay;
  engine::Listeners onAnimBackPlay;

  static void declareFields(engine::Fields& f);
  void start() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;

  /// Starts a random action when the idle is showing.
  void PlayDBAmin();
  /// Starts `animName` once as the latest action.
  void PlayDBAmin(const std::string& animName);

  /// Automatic actions started so far.
  int AutoActionsStarted() const { return autoStarted_; }

 private:
  engine::Routine AutoPlay();
  bool StartAction();
  void OnComplete(const std::string& name);
  /// Whether the screen point lies on this object's collider, through the main camera.
  bool PointerOnMe(engine::Vec2 screen) const;
  engine::RoutineHandle auto_Coro;
  int autoStarted_ = 0;
  int pressFinger_ = -1;
};

}  // namespace game
