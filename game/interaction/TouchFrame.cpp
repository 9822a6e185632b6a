#include "game/interaction/TouchFrame.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/interaction/CameraUtil.hpp"
#include "game/interaction/MoveCam.hpp"
#include "game/interaction/TouchItem.hpp"

namespace game {

void TouchFrame::declareFields(engine::Fields& f) {
  f.field("touchItems", &TouchFrame::touchItems).field("fingerCount", &TouchFrame::fingerCount);
}

TouchItem* TouchFrame::ItemAt(engine::Vec2 screen) {
  engine::World* world = engine::World::current();
  if (!world) return nullptr;
  const std::optional<engine::Ray> ray = CameraUtil::MainScreenRay(screen);
  if (!ray) return nullptr;
  // Only 3D colliders: the flat 2D shapes of vessels and buttons lie over the things they
  // hold and must not hide them from a finger.
  const auto hit = world->service<engine::PhysicsWorld>().raycast(*ray, engine::kInfinity,
                                                                   engine::QueryFilter::only3D());
  if (!hit || !hit->collider) return nullptr;
  // A disabled TouchItem is not in the list, so a finger could never let go of it again:
  // it counts as no TouchItem at all.
  for (TouchItem* item : hit->collider->gameObject().getComponents<TouchItem>())
    if (item->isActiveAndEnabled()) return item;
  return nullptr;
}

void TouchFrame::update() {
  // A copy: listeners raised from here may press, release or change the touches.
  const std::vector<engine::Touch> touches = world().service<engine::Input>().touches();
  for (const engine::Touch& touch : touches) {
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        TouchBegan(touch);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Cancelled:
        TouchEnded(touch);
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        TouchHeld(touch);
        break;
    }
  }
}

void TouchFrame::TouchBegan(const engine::Touch& touch) {
  TouchItem* item = ItemAt(touch.position);
  if (!item) {
    MonoSingleton<MoveCam>::Instances()->TouchDown(touch);
    return;
  }
  // Held by another finger: nothing more for this touch. This comes before the UI test so
  // that the holder's hitUI is never overwritten (which would freeze it and keep its own
  // finger from ever letting go).
  if (item->IsHeld()) return;
  if (item->ignoreUI) {
    item->hitUI = false;
  } else {
    item->hitUI = DontDestory::IsPointerOverGameObject(touch.position);
    if (item->hitUI) return;  // the UI's touch: neither picked up nor scrolled
  }
  PickUp(*item, touch);
}

void TouchFrame::PickUp(TouchItem& item, const engine::Touch& touch) {
  const int n = world().random().range(1, 5);  // click1 .. click4
  MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType(int(SoundType::click1) + n - 1), true, false);
  item.FingerID = touch.fingerId;
  ++fingerCount;
  item.startTouchPos = CameraUtil::MainScreenToWorld(touch.position, item.transform().position().z);
  // The finger's latest point is the down point until it moves; a touchPos left over from an
  // earlier hold would carry a quick tap's thing off to where that hold ended.
  item.touchPos = item.startTouchPos;
  item.touchOn = true;
  item.travel_ = 0;
  item.gripped_ = false;
  const engine::Handle<TouchItem> self(&item);
  item.MyOnTouchDown.raise();
  if (TouchItem* alive = self.get()) alive->MyOnTouchDown_Bound.invoke();
  // The grip is taken after the down handlers, from the down point: whatever they did to
  // the thing (lifted it out of a vessel, put a copy under the finger) stands, and the
  // finger's travel from here on moves it, whichever of the thing and this frame runs first.
  if (TouchItem* alive = self.get(); alive && alive->IsHeld()) {
    alive->FollowFinger(touch.position);  // the down point, at the depth the handlers chose
    alive->Grip();
  }
}

TouchItem* TouchFrame::HeldBy(int fingerId) const {
  const auto holds = [fingerId](const TouchItem* item) {
    return item && item->FingerID == fingerId && item->touchOn && item->isActiveAndEnabled();
  };
  if (auto it = heldHint_.find(fingerId); it != heldHint_.end()) {
    if (TouchItem* item = it->second.get(); holds(item)) return item;
    heldHint_.erase(it);
  }
  for (const engine::Handle<TouchItem>& h : touchItems)
    if (TouchItem* item = h.get(); item && item->FingerID == fingerId && item->touchOn) {
      heldHint_[fingerId] = engine::Handle<TouchItem>(item);
      return item;
    }
  return nullptr;
}

void TouchFrame::TouchHeld(const engine::Touch& touch) {
  TouchItem* item = HeldBy(touch.fingerId);
  if (!item || item->hitUI) return;
  item->NoteTravel(touch);
  // A thing that follows its finger keeps it; so does one that asked to. Any other (a door)
  // lets a finger that went past the slop go: it is a swipe, and it scrolls the room from
  // where it went down, as a swipe begun on the wall would.
  if (item->canMove || item->holdsSwipes || item->IsTap()) return;
  Free(*item, false);
  engine::Touch fromDown = touch;
  fromDown.position = touch.startPosition;
  MonoSingleton<MoveCam>::Instances()->TouchDown(fromDown);
}

void TouchFrame::TouchEnded(const engine::Touch& touch) {
  const bool lifted = touch.phase == engine::TouchPhase::Ended;
  const std::vector<engine::Handle<TouchItem>> items = touchItems;
  for (const engine::Handle<TouchItem>& h : items) {
    TouchItem* item = h.get();
    if (!item || item->FingerID != touch.fingerId || item->hitUI) continue;
    // Where the finger left the screen decides the click and where the thing lands,
    // whichever of the thing and the frame ran first this frame.
    item->NoteTravel(touch);
    item->FollowFinger(touch.position);
    if (lifted && item->canMove && item->touchOn) {
      if (!item->gripped_) item->Grip();
      if (item->IsTap()) {
        // A tap is no drag: a finger that only wobbled puts the thing back where it stood,
        // or every wobbly tap would shift it (and lift it by its share of the offset).
        const engine::Vec3 p = item->transform().position();
        item->transform().setPosition(
            {item->startTouchPos.x + item->grip_.x, item->startTouchPos.y + item->grip_.y, p.z});
      } else {
        item->DragMove();
      }
    }
    Free(*item, lifted);
    break;
  }
  MonoSingleton<MoveCam>::Instances()->TouchUp(touch);
}

void TouchFrame::Release(TouchItem& item) { Free(item, false); }

void TouchFrame::HandOver(TouchItem& from, TouchItem& to) {
  if (!from.IsHeld() || &from == &to) return;
  if (to.IsHeld()) Free(to, false);  // a thing already held by another finger lets it go first
  to.FingerID = from.FingerID;
  to.touchOn = true;
  to.hitUI = false;
  to.startTouchPos = from.startTouchPos;
  to.touchPos = from.touchPos;
  // The finger's travel so far goes with it: a tap stays a tap, and the lift of a finger that
  // has already moved is not eased in a second time.
  to.travel_ = from.travel_;
  // Gripped where it stands now, from the finger's latest point: it keeps its place under
  // the finger and the finger's next move carries it all the way.
  to.Grip();
  from.FingerID = -1;
  from.touchOn = false;
  from.gripped_ = false;
}

void TouchFrame::Free(TouchItem& item, bool click) {
  if ((!item.IsHeld() && !item.touchOn) || item.releasing_) return;
  if (item.IsHeld()) fingerCount = std::max(0, fingerCount - 1);
  if (item.isDestroyed()) {
    // Going away for good: nobody may be called about it any more.
    item.touchOn = false;
    item.FingerID = -1;
    return;
  }
  // Destruction is deferred to the end of the frame, so `item` stays valid through the
  // listeners below even if one of them destroys it; it is then told nothing more.
  item.releasing_ = true;
  if (click && item.IsTap()) item.MyOnTouchClick.raise();
  item.touchOn = false;
  item.FingerID = -1;
  item.gripped_ = false;
  if (!item.isDestroyed()) item.MyOnTouchUp.raise();
  item.releasing_ = false;
}

DH_REGISTER_COMPONENT(TouchFrame);

}  // namespace game
