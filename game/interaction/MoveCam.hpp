#pragma once
// Scrolls the shown room sideways under a finger that started on empty space: one to one
// inside the camera's range, with rubber-band resistance past either end, a bounce back when
// released out there, and a short glide after a swipe. Touch points are turned into world
// points through the reference camera, which does not move.
//
// The range: with h half the screen's width in world units, the camera's x stays in
// [left bound + h, right bound - h] (the screen's edges on the room's bounds), and may be
// pulled at most one unit past either end.
//
// The glide after a swipe is measured per second, not per frame: the finger's speed over
// its last sixtieth of a second sets how far and how long the camera glides, tuned so that
// at 60 frames a second it glides five last steps on over a third of a second per unit of
// that step, as it always did. At 30 or 120 frames a second the same swipe glides the same.

#include "engine/input/input.hpp"
#include "engine/motion/tween.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace engine {
class Camera;
}

namespace game {

class MoveCam : public MonoSingleton<MoveCam> {
 public:
  /// Factor on the finger's movement; below 1 while the camera is pulled past an end.
  float moveScale = 1;
  /// The scrolling finger's world point in the previous frame.
  engine::Vec3 lastRefPos{};
  /// The scrolling finger's world point in this frame.
  engine::Vec3 nowRefPos{};
  /// lastRefPos.x - nowRefPos.x of the latest frame (the glide's speed).
  float disBetweenFrame = 0;
  /// The running glide or bounce.
  engine::TweenHandle camTween;
  /// Scrolling follows the finger only while true.
  bool canUse = true;
  /// Finger id of the scrolling finger; -1 when none.
  int fingerID = -1;

  /// How far the camera can be pulled past either end of its range (world units).
  static constexpr float kMaxPull = 1.f;
  /// Seconds of the bounce back.
  static constexpr float kBounceSeconds = 0.2f;
  /// The finger's speed at the lift is measured over (at least) this much of its last time.
  static constexpr float kSpeedWindow = 1.f / 60.f;
  /// A glide goes as far as the finger's speed carries it in this many seconds...
  static constexpr float kGlideSeconds = 5.f / 60.f;
  /// ...over this many seconds for each unit a second of that speed.
  static constexpr float kGlideSecondsPerSpeed = 0.3f / 60.f;

  static void declareFields(engine::Fields& f);

  /// Each room shown stops a glide or bounce still running from the room before: its target
  /// was in that room's range, and it would carry the new room's view out of its bounds.
  void awake() override;
  void update() override;

  /// A touch that began on nothing touchable.
  void TouchDown(const engine::Touch& touch);
  /// Any touch that ended; acts only for the scrolling finger.
  void TouchUp(const engine::Touch& touch);
  /// Bounces the camera back inside its range.
  void HuiTan();

  /// The camera's range for the shown room: [min, max] of its x. False (logged once) when
  /// the room's bounds are not known.
  bool SoftRange(float& min, float& max);

 private:
  /// The screen point as a world point through the reference camera.
  engine::Vec3 RefPoint(engine::Vec2 screen);
  /// Kills the glide or bounce and forgets it.
  void KillTween();
  /// One frame of scrolling: the camera follows the finger's point.
  void Follow(const engine::Touch& touch);
  /// Keeps the scrolling finger's point of this moment.
  void Sample(double time, float x);
  /// The camera's speed the finger's last moves ask for (world units a second, positive to
  /// the right): the finger's travel over the last kSpeedWindow, backwards.
  float GlideSpeed() const;

  // The scrolling finger's recent points: (game time, reference x), oldest first.
  struct Point {
    double time;
    float x;
  };
  static constexpr size_t kKeptPoints = 16;
  Point points_[kKeptPoints]{};
  size_t pointCount_ = 0;

  bool warnedNoRefCam_ = false;
  bool warnedNoBounds_ = false;
};

}  // namespace game
