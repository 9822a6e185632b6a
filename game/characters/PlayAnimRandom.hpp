#pragma once
// An idle animation that breaks into a randomly chosen action when the object is tapped
// (through a MyCollButton on the same object), with an optional sound a little after the
// action starts. When the action has played, the idle comes back, looping.
//
// A tap during an action is ignored until the action completes. With isPause the object
// starts frozen on the first frame of its first action; a tap then plays an action as from
// the idle (the frozen pose counts as rest, so the object never goes dead on its first tap).

#include <string>
#include <vector>

#include "engine/anim/animation_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "game/audio/SoundType.hpp"

namespace game {

class PlayAnimRandom : public engine::Component {
 public:
  /// The idle animation; "" = none.
  std::string startAnimName;
  /// The action played last.
  std::string lastAnimName;
  /// The actions to choose from.
  std::vector<std::string> animNames;
  /// Sounds to choose from, one played delayTime after an action starts; may be empty.
  std::vector<SoundType> soundType;
  float delayTime = 0;
  /// Start frozen on the first frame of the first action.
  bool isPause = false;
  /// The first animation player on this object or below; found at start.
  engine::Handle<engine::AnimationPlayer> UAC;
  /// Raised when an action starts.
  engine::Listeners onTargetAnimPlay;
  /// Raised when an action has finished and the idle resumes.
  engine::Listeners onAnimBackPlay;
  /// Whether a tap may start a new action.
  bool isAnimFinished = true;

  /// Fade time of every fade in.
  static constexpr float kFade = 0.2f;

  static void declareFields(engine::Fields& f);
  void start() override;

  /// Starts a random action, when the idle (or the frozen first pose) is showing.
  void PlayDBAmin();
  /// Fades `animName` in once, silently, as the latest action (used by other fixtures).
  void PlayDBAmin(const std::string& animName);

 private:
  /// PlayDBAmin(); false when nothing could start.
  bool StartAction();
  void OnClick();
  void OnComplete(const std::string& name);
  bool AtRest() const;
  // Set while the frozen first pose of isPause shows.
  bool frozen_ = false;
};

}  // namespace game
