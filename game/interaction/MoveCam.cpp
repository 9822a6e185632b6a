#include "game/interaction/MoveCam.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/CameraUtil.hpp"

namespace game {

namespace {

/// The registry of the main scene, without making one where there is none (a scene
/// without rooms has nothing to scroll).
MyGlobal* Registry(engine::World& world) {
  if (MyGlobal* g = MonoSingleton<MyGlobal>::TryInstance()) return g;
  return world.findObjectOfType<MyGlobal>();
}

/// `v` kept inside [lo, hi]; `lo` wins when a room is narrower than the range allows.
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

void MoveCam::declareFields(engine::Fields& f) {
  f.field("moveScale", &MoveCam::moveScale)
      .field("lastRefPos", &MoveCam::lastRefPos)
      .field("nowRefPos", &MoveCam::nowRefPos)
      .field("disBetweenFrame", &MoveCam::disBetweenFrame)
      .field("canUse", &MoveCam::canUse)
      .field("fingerID", &MoveCam::fingerID);
}

void MoveCam::awake() {
  MonoSingleton<MyEvent>::Instances()->LoadSceneDone.add(this, [this](SceneNameType) {
    camTween.kill();
    camTween.reset();
  });
}

engine::Vec3 MoveCam::RefPoint(engine::Vec2 screen) {
  MyGlobal* g = Registry(world());
  if (engine::Camera* ref = g ? g->referenceCamera.get() : nullptr)
    return ref->screenToWorldPoint({screen.x, screen.y, 0});
  if (!warnedNoRefCam_)
    engine::log::warn("MoveCam: no reference camera in MyGlobal; scrolling measures the finger by the main camera");
  warnedNoRefCam_ = true;
  return CameraUtil::MainScreenToWorld(screen, 0);
}

bool MoveCam::SoftRange(float& min, float& max) {
  MyGlobal* g = Registry(world());
  engine::GameObject* left = g ? g->leftRange.get() : nullptr;
  engine::GameObject* right = g ? g->rightDownRange.get() : nullptr;
  if (!left || !right) {
    if (!warnedNoBounds_) engine::log::warn("MoveCam: the shown room's bounds are not known; the camera does not scroll");
    warnedNoBounds_ = true;
    return false;
  }
  warnedNoBounds_ = false;
  const float h = MonoSingleton<DontDestory>::Instances()->HalfScreenWidth_World();
  min = left->transform().position().x + h;
  max = right->transform().position().x - h;
  return true;
}

void MoveCam::KillTween() {
  camTween.kill();
  camTween.reset();
}

void MoveCam::Sample(double time, float x) {
  if (pointCount_ == kKeptPoints) {
    std::copy(points_ + 1, points_ + kKeptPoints, points_);
    --pointCount_;
  }
  points_[pointCount_++] = {time, x};
}

float MoveCam::GlideSpeed() const {
  if (pointCount_ < 2) return 0;
  const Point& now = points_[pointCount_ - 1];
  // The newest point at least a window before the last one (or the oldest kept): at 60
  // frames a second that is the frame before, so the speed is the last step's.
  size_t i = pointCount_ - 1;
  while (i > 0 && now.time - points_[i].time < kSpeedWindow - 1e-6) --i;
  const double dt = now.time - points_[i].time;
  if (dt <= 0) return 0;
  return float((points_[i].x - now.x) / dt);
}

void MoveCam::TouchDown(const engine::Touch& touch) {
  fingerID = touch.fingerId;
  KillTween();
  lastRefPos = nowRefPos = RefPoint(touch.position);
  pointCount_ = 0;
  Sample(world().time().time, nowRefPos.x);
}

void MoveCam::update() {
  if (fingerID < 0) return;
  const engine::Touch* touch = world().service<engine::Input>().touch(fingerID);
  if (!touch) return;
  if (!canUse) {
    // While something else holds the room still (a finger on the board's strip), the finger's
    // travel is not the room's: keep up with it, so that when scrolling comes back (at the
    // lift, at the latest) the room neither jumps by the whole way nor glides off with it.
    lastRefPos = nowRefPos = RefPoint(touch->position);
    pointCount_ = 0;
    Sample(world().time().time, nowRefPos.x);
    return;
  }
  Follow(*touch);
}

void MoveCam::Follow(const engine::Touch& touch) {
  engine::Camera* cam = engine::Camera::main();
  float soft0 = 0, soft1 = 0;
  if (!cam || !SoftRange(soft0, soft1)) return;

  const engine::Vec3 now = RefPoint(touch.position);
  const bool lifted = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled;
  // The frame a finger lifts in repeats its last point (or has been followed already this
  // frame); taking it as a stop would cancel the glide of every swipe.
  if (lifted && now.x == lastRefPos.x) return;
  nowRefPos = now;
  const float delta = nowRefPos.x - lastRefPos.x;
  engine::Transform& camT = cam->transform();
  engine::Vec3 p = camT.position();
  const float c = Clamp(p.x - delta * moveScale, soft0 - kMaxPull, soft1 + kMaxPull);

  // The resistance of the next frame: the further out, the stiffer; pulling back is free.
  if (c < soft0) {
    if (lastRefPos.x < nowRefPos.x) {
      const float d = std::fabs(c - soft0);
      moveScale = d > 1 ? 0.f : 0.1f / (d + 1);
    } else {
      moveScale = 1;
    }
  } else if (c > soft1) {
    if (lastRefPos.x > nowRefPos.x) {
      const float d = std::fabs(c - soft1);
      moveScale = d > 1 ? 0.f : 0.1f / (d + 1);
    } else {
      moveScale = 1;
    }
  }

  p.x = c;
  camT.setPosition(p);
  disBetweenFrame = lastRefPos.x - nowRefPos.x;
  lastRefPos = nowRefPos;
  Sample(world().time().time, nowRefPos.x);
}

void MoveCam::TouchUp(const engine::Touch& touch) {
  if (touch.fingerId != fingerID) return;
  // Where the finger lifted counts, whichever of this and the touch frame ran first.
  if (canUse) Follow(touch);
  fingerID = -1;
  if (moveScale < 1) {
    HuiTan();
    moveScale = 1;
    return;
  }
  if (camTween.isActive()) return;
  engine::Camera* cam = engine::Camera::main();
  float soft0 = 0, soft1 = 0;
  if (!cam || !SoftRange(soft0, soft1)) return;
  engine::Transform& camT = cam->transform();
  const float x = camT.position().x;
  const float speed = GlideSpeed();
  const float seconds = std::fabs(speed) * kGlideSecondsPerSpeed;
  if (seconds <= 0) {
    // A finger that stopped does not glide. Stopped out past an end (the stop itself
    // lifts the resistance), a glide of no time would jump the camera back in one frame:
    // it bounces back instead.
    if (x < soft0 || x > soft1) HuiTan();
    return;
  }
  const float to = Clamp(x + kGlideSeconds * speed, soft0, soft1);
  camTween = engine::tween::moveX(camT, to, seconds);
}

void MoveCam::HuiTan() {
  engine::Camera* cam = engine::Camera::main();
  MyGlobal* g = Registry(world());
  engine::GameObject* left = g ? g->leftRange.get() : nullptr;
  engine::GameObject* right = g ? g->rightDownRange.get() : nullptr;
  if (!cam || !left || !right) return;
  const float h = MonoSingleton<DontDestory>::Instances()->HalfScreenWidth_World();
  const float leftX = left->transform().position().x;
  const float rightX = right->transform().position().x;
  engine::Transform& camT = cam->transform();
  if (cam->viewportToWorldPoint({0, 0, 0}).x < leftX) {
    KillTween();
    camTween = engine::tween::moveX(camT, leftX + h, kBounceSeconds);
  } else if (cam->viewportToWorldPoint({1, 1, 1}).x > rightX) {
    KillTween();
    camTween = engine::tween::moveX(camT, rightX - h, kBounceSeconds);
  }
}

DH_REGISTER_COMPONENT(MoveCam);

}  // namespace game
