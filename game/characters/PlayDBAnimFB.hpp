#pragma once
// A two-way animation on a tappable thing (its TouchItem's tap without movement): one tap
// plays it forwards, the next backwards from its last frame, and so on. Taps while a play
// runs are ignored. When a play has finished, onAnimFinished tells the direction of the
// next play: false after a forward play, true after a backward one.

#include <string>

#include "engine/anim/animation_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "game/characters/OnAnimFinished.hpp"

namespace game {

class PlayDBAnimFB : public engine::Component {
 public:
  /// The animation shown at start; "" = the one showing.
  std::string startAnimName;
  /// The two-way animation.
  std::string animName;
  /// Direction of the next play.
  bool isForword = true;
  /// Whether a new play may start.
  bool isPlayDone = true;
  OnAnimFinished onAnimFinished;
  /// The first animation player on this object or below; found at start.
  engine::Handle<engine::AnimationPlayer> UAC;

  static constexpr float kFade = 0.2f;

  static void declareFields(engine::Fields& f);
  void start() override;

  /// Plays the two-way animation in the current direction, unless a play runs.
  void PlayDBAmin();

 private:
  void OnComplete(const std::string& name);
};

}  // namespace game
