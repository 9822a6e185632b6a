/*
 * Turns a drag's screen point into a sideways camera step. start() derives the trigger lines from
 * the screen width; onPointerDrag() and outside callers both go through DragMove(), which moves
 * nothing until canMove is set and those lines exist. The view edges tested are the main camera's,
 * the object moved is moveCam, and the limits come from MyGlobal's two range objects.
 */
#include "game/interaction/DragMoveCam.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/CameraUtil.hpp"

namespace game {

void DragMoveCam::declareFields(engine::Fields& f) {
  f.field("MousePos", &DragMoveCam::MousePos)
      .field("CenterX", &DragMoveCam::CenterX)
      .field("letf", &DragMoveCam::letf)
      .field("right", &DragMoveCam::right)
      .field("canMove", &DragMoveCam::canMove)
      .field("moveCam", &DragMoveCam::moveCam);
}

void DragMoveCam::awake() {
  if (moveCam.get()) return;
  if (engine::Camera* cam = engine::Camera::main()) moveCam = engine::Handle<engine::GameObject>(&cam->gameObject());
}

void DragMoveCam::start() {
  // A screen 1920 pixels wide gives 960 here, so the lines below fall at 240 and 1680.
  CenterX = float(int(CameraUtil::ScreenSize().x) / 2);
  letf = 0.25f * CenterX;
  right = 1.75f * CenterX;
}

void DragMoveCam::onPointerDrag(const engine::PointerEvent& e) { DragMove(e.screenPosition); }

void DragMoveCam::DragMove(engine::Vec2 screen) {
  if (!canMove) return;
  MousePos = screen;
  if (CenterX <= 0) return;  // not started yet: the trigger lines are not known
  engine::Camera* cam = engine::Camera::main();
  if (!moveCam.get() && cam) moveCam = engine::Handle<engine::GameObject>(&cam->gameObject());
  engine::GameObject* camObj = moveCam.get();
  MyGlobal* g = MonoSingleton<MyGlobal>::TryInstance();
  if (!g) g = world().findObjectOfType<MyGlobal>();
  engine::GameObject* left = g ? g->leftRange.get() : nullptr;
  engine::GameObject* rightBound = g ? g->rightDownRange.get() : nullptr;
  // Without both range objects there is no limit to stop at, so the camera stays put.
  if (!cam || !camObj || !left || !rightBound) return;

  const float screenWidth = CameraUtil::ScreenSize().x;
  engine::Transform& t = camObj->transform();
  // Per second: the old per-frame step at the rate it was tuned at.
  const float frame = world().time().deltaTime * kTunedFrameRate;
  // Each test is made before its step, so the camera may end up one step past the bound.
  if (MousePos.x > right && cam->screenToWorldPoint({screenWidth, 0, 0}).x < rightBound->transform().position().x)
    t.translate({((MousePos.x - right) / CenterX + 0.1f) * frame, 0, 0});
  // With CenterX 960, a pointer at 120 gives 120 / 960 + 0.1 = 0.225; at 30 frames a second frame
  // is 2, so the step is 0.45 units left.
  if (MousePos.x < letf && cam->screenToWorldPoint({0, 0, 0}).x > left->transform().position().x)
    t.translate({-((letf - MousePos.x) / CenterX + 0.1f) * frame, 0, 0});
}

DH_REGISTER_COMPONENT(DragMoveCam);

}  // namespace game
