#pragma once
// The maker's intro: a chain of skeletal animations, each on its own object. "hd_1" of the
// first player, then "hd" of the third, then "hd" of the fourth; when the last one ends the
// intro object hides itself and raises animFinished. The second player is only hidden (at
// set-up and when it completes); a title screen may leave it unset.
//
// The object also carries an audio source with the intro's sound, disabled until the intro
// plays: enabling it starts the sound.

#include "engine/anim/animation_player.hpp"
#include "engine/core/event.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class GameStartAnim : public MonoSingleton<GameStartAnim> {
 public:
  /// The first stage ("hd_1").
  engine::Handle<engine::AnimationPlayer> UAC_kivoqiu;
  /// Hidden at set-up and when it completes; never started by the chain.
  engine::Handle<engine::AnimationPlayer> UAC_qiu;
  /// The second stage ("hd").
  engine::Handle<engine::AnimationPlayer> UAC_kivobun;
  /// The last stage ("hd").
  engine::Handle<engine::AnimationPlayer> UAC_ruvoword;
  /// Raised when the intro is over.
  engine::Event<> animFinished;
  /// The set-up has run.
  bool isInit = false;

  static void declareFields(engine::Fields& f);

  void start() override;

  /// One-time set-up: an audio listener if the scene has none, the later stages hidden,
  /// the completion chain attached. Later calls do nothing.
  void InitAnim();
  /// Starts the intro 0.1 s from now (set-up first, if it has not run).
  void PlayAnim();
  /// PlayAnim has been called: consent and the splash are behind us.
  bool PlayRequested() const { return playRequested_; }
  /// Ends the intro at once, as its last stage ending would: the stages and the intro
  /// object hidden, its sound silenced, animFinished raised. For scripts that start the
  /// game without watching the intro. Only once the intro was asked to play; true if it ran.
  bool FinishNow();

  /// How long after PlayAnim the first stage starts.
  static constexpr float kStartDelay = 0.1f;

 private:
  engine::Routine PlayDelayed();
  static void SetShown(const engine::Handle<engine::AnimationPlayer>& p, bool shown);
  static void Play(const engine::Handle<engine::AnimationPlayer>& p, const char* anim);
  bool playRequested_ = false;
  bool finished_ = false;
};

}  // namespace game
