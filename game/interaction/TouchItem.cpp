#include "game/interaction/TouchItem.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/interaction/CameraUtil.hpp"
#include "game/interaction/TouchFrame.hpp"

namespace game {

void TouchItem::declareFields(engine::Fields& f) {
  f.field("FingerID", &TouchItem::FingerID)
      .field("canMove", &TouchItem::canMove)
      .field("touchOn", &TouchItem::touchOn)
      .field("ignoreUI", &TouchItem::ignoreUI)
      .field("hitUI", &TouchItem::hitUI)
      .field("MyOnTouchDown", &TouchItem::MyOnTouchDown_Bound)
      .field("offset", &TouchItem::offset)
      .field("startTouchPos", &TouchItem::startTouchPos)
      .field("touchPos", &TouchItem::touchPos)
      .field("holdsSwipes", &TouchItem::holdsSwipes);
}

void TouchItem::onEnable() {
  TouchFrame* frame = MonoSingleton<TouchFrame>::Instances();
  engine::Handle<TouchItem> self(this);
  auto& items = frame->touchItems;
  if (std::find(items.begin(), items.end(), self) == items.end()) items.push_back(self);
}

void TouchItem::onDisable() {
  // Without a touch frame (the world is being torn down) there is no list and no count to
  // keep; the thing is simply free again.
  TouchFrame* frame = MonoSingleton<TouchFrame>::TryInstance();
  if (frame) {
    // Held by a finger that is still down: the finger can never release it now (it is no
    // longer in the list), so it is freed here and the count of held things stays true.
    if (IsHeld() || touchOn) frame->Release(*this);
    const engine::Handle<TouchItem> self(this);
    std::erase_if(frame->touchItems, [&](const engine::Handle<TouchItem>& h) { return h == self || !h.get(); });
  }
  FingerID = -1;
  touchOn = false;
}

void TouchItem::FollowFinger(engine::Vec2 screen) {
  touchPos = CameraUtil::MainScreenToWorld(screen, transform().position().z);
}

void TouchItem::NoteTravel(const engine::Touch& finger) {
  travel_ = std::max(travel_, CameraUtil::DesignDistance(finger.startPosition, finger.position));
}

float TouchItem::LiftShare() const { return std::clamp(travel_ / CameraUtil::kTapSlop, 0.f, 1.f); }

bool TouchItem::IsTap() const { return travel_ < CameraUtil::kTapSlop; }

void TouchItem::TakeFinger(int fingerId, engine::Vec3 downPoint) {
  FingerID = fingerId;
  touchOn = true;
  hitUI = false;  // the finger passed the UI test on the source
  startTouchPos = downPoint;
  touchPos = downPoint;
  travel_ = 0;
  // Gripped now, where it stands: the finger may move before the thing's first update.
  Grip();
}

void TouchItem::Grip() {
  const engine::Vec3 p = transform().position();
  grip_ = {p.x - touchPos.x, p.y - touchPos.y, 0};
  gripped_ = true;
}

engine::Vec3 TouchItem::HeldPoint() const { return touchPos + grip_ + offset * LiftShare(); }

void TouchItem::update() {
  if (!touchOn) return;
  const engine::Touch* finger = world().service<engine::Input>().touch(FingerID);
  if (!finger) return;
  NoteTravel(*finger);
  FollowFinger(finger->position);
  // Handed a finger by code rather than picked up by the touch frame (a copy made under
  // the finger): it is gripped where it stands now, so it does not jump either.
  if (!gripped_) Grip();
  if (hitUI) return;
  if (canMove) DragMove();
  // DragMove of a subclass may have let go of the thing.
  if (touchOn) OnTouchDrag();
}

void TouchItem::DragMove() { transform().setPosition(HeldPoint()); }

DH_REGISTER_COMPONENT(TouchItem);

}  // namespace game
