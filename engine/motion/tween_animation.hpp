#pragma once
// A tween set up in a scene file instead of in code: a designer puts a TweenAnimation on an
// object, fills its fields (what to tween, to what, how long, ease, loops, id...) and
// binds buttons or touches to its methods with editor-bound listeners.
//
//   {"type": "TweenAnimation", "fields": {"kind": "LocalRotate", "endValue": [0, 0, -40],
//     "duration": 0.4, "ease": "OutQuad", "autoPlay": false, "autoKill": false}}
//
// The tween is made in start (paused unless autoPlay). Its target is the object, so it
// dies with the object at once and tween::killTweensOf(object) reaches it; destroying only
// the component kills it at the end of that frame. With an id, tween::restart(id) and the
// other id functions reach every animation that shares it (tweens are made at start, so
// an animation whose start has not run yet is not among them).
//
// An animation that is replayed (restarted, played backwards) needs autoKill off: with it
// on, the tween dies when it first completes and the methods then only log a warning.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/motion/tween.hpp"

namespace engine {

/// What a TweenAnimation changes.
/// - Move / LocalMove: the world / local position to `endValue`;
/// - Rotate / LocalRotate: the world / local rotation to the Euler angles `endValue`;
/// - Scale: the local scale to `endValue`;
/// - Fade: the alpha of the object's colour component (a sprite renderer, or any
///   component with a declared colour field named "color") to `endAlpha`;
/// - Path / LocalPath: along `waypoints` in world / local space.
DH_ENUM(TweenAnimationKind, Move = 0, LocalMove = 1, Rotate = 2, LocalRotate = 3, Scale = 4, Fade = 5, Path = 6,
        LocalPath = 7)

class TweenAnimation : public Component {
 public:
  // ---- what ----
  TweenAnimationKind kind = TweenAnimationKind::LocalMove;
  /// Position, Euler angles (degrees) or scale, as the kind reads it.
  Vec3 endValue{};
  /// The alpha a fade goes to.
  float endAlpha = 0;
  RotateMode rotateMode = RotateMode::Fast;
  std::vector<Vec3> waypoints;
  PathType pathType = PathType::Linear;
  bool closedPath = false;
  bool orientToPath = false;
  float lookAhead = 0.01f;

  // ---- how ----
  /// Seconds (units or degrees per second with speedBased).
  float duration = 1;
  bool speedBased = false;
  float delay = 0;
  Ease ease = kDefaultEase;
  /// Number of loops; -1 loops for ever.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  /// Shared by the animations that are driven together ("" for none).
  std::string id;
  bool autoPlay = true;
  bool autoKill = true;
  /// Plays from `endValue` (or the relative offset) to the object's own value.
  bool isFrom = false;
  /// Called each time the tween completes (going forward).
  Listeners onComplete;

  static void declareFields(Fields& f);

  /// The tween, made now if start has not run yet. Empty when it could not be made or has
  /// died (completed with autoKill, killed, target destroyed).
  TweenHandle tweenHandle();

  // ---- methods for editor-bound listeners ----
  void DORestart();
  void DORewind();
  void DOPlay();
  void DOPause();
  void DOPlayBackwards();
  void DOPlayForward();
  void DOComplete();
  void DOKill();
  // Every tween with an id, in this component's world.
  void DORestartById(const std::string& tweenId);
  void DORewindById(const std::string& tweenId);
  void DOPlayById(const std::string& tweenId);
  void DOPauseById(const std::string& tweenId);
  void DOPlayBackwardsById(const std::string& tweenId);
  void DOPlayForwardById(const std::string& tweenId);
  void DOKillById(const std::string& tweenId);

  void start() override;
  void onDestroy() override;

 private:
  TweenHandle make();
  /// The live tween for a control method, or an empty one after a warning.
  TweenHandle liveFor(const char* what);

  TweenHandle tween_;
  bool made_ = false;
};

}  // namespace engine
