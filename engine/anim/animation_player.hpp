#pragma once
// The skeletal animation player: plays the animations of the Armature on the same object.
//
// Play counts: 0 plays for ever, n plays n loops, -1 uses the animation's own count.
//
// Time. Every frame, in the tween phase, each active player advances its states by the
// world's scaled frame time × the player's timeScale × the state's timeScale. A state does
// not advance in the frame it was started, so play() shows the first frame (or, playing
// backwards, the last) at once and the next frame moves on by one step. A negative time
// scale plays backwards: a state started with a negative scale, or whose scale is negative
// when it first advances, starts from the end. Time scale 0 freezes a state where it is.
//
// Completion. When the last loop of a state ends (at the end going forwards, at the start
// going backwards) the state stops there, holding that pose, and `completed` is raised
// with the animation's name after the frame's pose is shown. Looping for ever never
// completes; a state fading out (being replaced) raises nothing.
//
// Layers and fades. play() replaces every state. fadeIn() adds a state of a layer and a
// group whose weight rises linearly from 0 to 1 over the fade time, while every other
// state of that layer and group fades from its weight to 0 over the same time and is then
// removed. Fades run on the player's time (world time × |timeScale|), not on the state's,
// so an animation frozen at time scale 0 still fades in. Higher layers override lower ones
// for what they key (see pose.hpp for the blending).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/armature.hpp"
#include "engine/core/event.hpp"
#include "engine/core/world.hpp"

namespace engine {

class AnimationPlayer;

/// One animation being played. Owned by its player: use the pointer at once and do not
/// keep it past the next play, fade or stop of that player.
class AnimationState {
 public:
  const std::string& name() const { return data_->name; }
  const AnimationData& data() const { return *data_; }
  /// Seconds into the current loop.
  float time() const { return static_cast<float>(time_); }
  float duration() const { return data_->duration; }
  /// time / duration (1 for an empty animation).
  float progress() const;
  /// Loops to play (0 = for ever).
  int playCount() const { return playCount_; }
  /// Loops finished so far.
  int loopsDone() const { return loopsDone_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s; }
  /// Fade weight, 0..1.
  float weight() const { return weight_; }
  int layer() const { return layer_; }
  const std::string& group() const { return group_; }

  /// Advancing: neither stopped nor completed.
  bool isPlaying() const { return !paused_ && !completed_; }
  bool isPaused() const { return paused_; }
  bool isCompleted() const { return completed_; }
  bool isFadingIn() const { return fadingIn_; }
  bool isFadingOut() const { return fadingOut_; }
  /// Stops advancing, holding the pose.
  void stop() { paused_ = true; }
  /// Advances again after stop().
  void resume() { paused_ = false; }

 private:
  friend class AnimationPlayer;
  const AnimationData* data_ = nullptr;
  double time_ = 0;
  int playCount_ = 1;
  int loopsDone_ = 0;
  float timeScale_ = 1;
  float weight_ = 1;
  float fadeInRate_ = 0;   // weight per second while fading in
  float fadeOutRate_ = 0;  // weight per second while fading out
  int layer_ = 0;
  std::string group_;
  bool paused_ = false;
  bool completed_ = false;
  bool fadingIn_ = false;
  bool fadingOut_ = false;
  bool fresh_ = true;  // never advanced: a first backward step starts from the end
  uint64_t startFrame_ = 0;
  uint64_t fadeFrame_ = 0;
};

class AnimationPlayer : public Component {
 public:
  // ---- fields ----
  /// Animation started when the player wakes; "" = the data's default animation.
  std::string animation;
  /// Play count of that first animation (-1 = the data's own).
  int playCount = -1;
  /// Whether the first animation starts by itself.
  bool autoPlay = true;
  /// Speed of every state: 1 normal, 0 frozen, negative backwards.
  float timeScale = 1;

  /// Raised with the animation's name when a state's last loop has ended.
  Event<const std::string&> completed;

  static void declareFields(Fields& f);
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  /// The first player on `go` or below it (depth first), inactive objects included; null
  /// when there is none.
  static AnimationPlayer* find(GameObject& go, bool includeInactive = true);

  // ---- playing ----
  /// Replaces every state with `name` from its start (from its end when the time scale is
  /// negative). Null, with a warning, for an unknown name; what played goes on then.
  AnimationState* play(std::string_view name, int playCount = -1);
  /// Fades `name` in over `fadeTime` seconds on a layer and group, fading out the others of
  /// that layer and group over the same time.
  AnimationState* fadeIn(std::string_view name, float fadeTime, int playCount = -1, int layer = 0,
                         std::string_view group = "");
  /// Replaces every state with `name` at a time, a frame or a progress (0..1), playing on.
  AnimationState* gotoAndPlayByTime(std::string_view name, float seconds, int playCount = -1);
  AnimationState* gotoAndPlayByFrame(std::string_view name, int frame, int playCount = -1);
  AnimationState* gotoAndPlayByProgress(std::string_view name, float progress, int playCount = -1);
  /// Replaces every state with `name` shown at a time, a frame or a progress, stopped.
  AnimationState* gotoAndStopByTime(std::string_view name, float seconds);
  AnimationState* gotoAndStopByFrame(std::string_view name, int frame);
  AnimationState* gotoAndStopByProgress(std::string_view name, float progress);
  /// Stops the states of one animation, holding their pose.
  void stop(std::string_view name);
  /// Stops every state, holding the pose.
  void stopAll();
  /// Lets stopped states advance again.
  void resumeAll();
  /// Removes every state: the armature shows its setup pose.
  void reset();

  // ---- reading ----
  /// Whether some state that is not fading out is advancing.
  bool isPlaying() const;
  /// Whether there are states and every one that is not fading out has completed.
  bool isCompleted() const;
  /// The animation most recently started by play, fadeIn or goto (kept after it ends).
  const std::string& lastAnimationName() const { return lastAnimationName_; }
  /// The newest state that is not fading out, or "" when there is none.
  std::string currentAnimationName() const;
  /// The newest state of `name` that is not fading out, or null.
  AnimationState* state(std::string_view name) const;
  /// The newest state that is not fading out, or null.
  AnimationState* lastState() const;
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
  bool hasAnimation(std::string_view name) const;
  std::vector<std::string> animationNames() const;

  // ---- armature ----
  /// The Armature on this object, or null.
  Armature* armature() const;
  /// Sets a slot's display (see Armature::setSlotDisplay); -1 hides it.
  bool setSlotDisplay(std::string_view slot, int index);

  /// Moves every state on by `dt` seconds of world time and shows the pose. The engine
  /// calls it once a frame; tools may call it directly.
  void advance(float dt);

 private:
  enum class Position { Time, Frame, Progress };
  const AnimationData* findAnimation(std::string_view name, const char* what);
  AnimationState* startState(const AnimationData& a, int count, int layer, std::string group);
  AnimationState* goTo(std::string_view name, Position pos, float value, int count, bool stopped, const char* what);
  bool ensureData();
  void refresh();
  void advanceTime(AnimationState& s, double dt, std::vector<std::string>& done);
  uint64_t frameNow() const;

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::shared_ptr<const ArmatureData> data_;  // what the states point into
  std::string lastAnimationName_;
  Handle<Armature> armature_;
  bool registered_ = false;
  bool warnedNoArmature_ = false;
};

/// Advances every enabled player once a frame, in the tween phase.
class AnimationSystem : public WorldService {
 public:
  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;
  void add(AnimationPlayer* p);
  void remove(AnimationPlayer* p);
  size_t playerCount() const;

 private:
  void step(World& w);
  World& world_;
  Connection connection_;
  std::vector<Handle<AnimationPlayer>> players_;
};

}  // namespace engine
