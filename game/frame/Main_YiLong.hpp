#pragma once
// A decoration that plays once each time it scrolls into view. Once a second it looks where
// it stands against the main camera's view: coming into view while allowed, it shows its
// player's object and plays "hd" once; out of view again with the animation over, it hides
// the player's object and is allowed to play again.
//
// The player sits on a child (or another object): hiding this object would stop the check.
//
// The watch runs while the decoration is shown: a room switch hides the Apartment, which
// ends every routine of its objects, so it starts again each time the room is shown. A room
// that was hidden was out of view, so coming back re-arms the decoration (unless it is still
// playing), and it plays again if it is in view then.

#include "engine/anim/animation_player.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class Main_YiLong : public engine::Component {
 public:
  /// The player of the decoration's animation.
  engine::Handle<engine::AnimationPlayer> UAC;
  /// Whether coming into view plays the animation.
  bool canPlay = false;

  /// Seconds between two looks.
  static constexpr float kCheckInterval = 1.f;

  static void declareFields(engine::Fields& f);

  void start() override;
  /// Starts the watch again when the decoration is shown again (its room shown).
  void onEnable() override;
  /// One look: plays, re-arms or does nothing.
  void Check();

 private:
  engine::Routine Watch();
  void StartWatch();
  engine::RoutineHandle watch_;
  bool started_ = false;
};

}  // namespace game
