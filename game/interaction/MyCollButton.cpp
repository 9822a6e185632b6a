#include "game/interaction/MyCollButton.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/interaction/CameraUtil.hpp"

namespace game {

void MyCollButton::declareFields(engine::Fields& f) {
  f.field("canClick", &MyCollButton::canClick)
      .field("ignoreUI", &MyCollButton::ignoreUI)
      .field("touchPos", &MyCollButton::touchPos)
      .field("mousePos", &MyCollButton::mousePos);
}

void MyCollButton::start() {
  // Both the 3D and the 2D colliders derive from Collider: any one of them will do.
  if (gameObject().getComponent<engine::Collider>()) return;
  // A solid box, as the pick-up ray sees it too: a tap on the button never picks up a
  // thing hidden behind it.
  auto* box = gameObject().addComponent<engine::BoxCollider>();
  // Covering the picture the child sees, when there is one; else one unit square.
  if (auto* sr = gameObject().getComponent<engine::SpriteRenderer>(); sr && sr->getSprite()) {
    const engine::Bounds b = sr->getSprite()->localBounds();
    box->setCenter({b.center.x, b.center.y, 0});
    box->setSize({b.size().x, b.size().y, kAddedBoxDepth});
  } else {
    box->setSize({1, 1, kAddedBoxDepth});
  }
}

engine::Vec3 MyCollButton::ScreenToWorld(engine::Vec2 screen) const {
  return CameraUtil::MainScreenToWorld(screen, transform().position().z);
}

void MyCollButton::onPointerDown(const engine::PointerEvent& e) {
  // A second finger landing while one is down joins that press: it is measured on its own
  // but raises no second down (two fingers on a lamp must not switch it on and off again).
  const bool first = presses_.empty();
  if (first) {
    ownerFinger_ = e.fingerId;
    clicked_ = false;
  }
  presses_[e.fingerId] = Press{e.screenPosition, canClick ? 0.f : engine::kInfinity};
  if (!canClick || !first) return;
  const int n = world().random().range(1, 5);  // click1 .. click4
  MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType(int(SoundType::click1) + n - 1), true, false);
  mousePos = e.screenPosition;
  if (!ignoreUI && DontDestory::IsPointerOverGameObject(e.screenPosition)) return;
  OnMouseDown_.raise();
}

void MyCollButton::onPointerDrag(const engine::PointerEvent& e) {
  auto it = presses_.find(e.fingerId);
  if (it != presses_.end())
    it->second.travel = std::max(it->second.travel, CameraUtil::DesignDistance(it->second.at, e.screenPosition));
}

void MyCollButton::onDisable() {
  presses_.clear();
  ownerFinger_ = -1;
  clicked_ = false;
}

void MyCollButton::onPointerUp(const engine::PointerEvent& e) {
  // Each finger is measured from its own press: a second finger landing elsewhere on the
  // button does not turn the first one's tap into a swipe.
  auto it = presses_.find(e.fingerId);
  if (it == presses_.end()) return;  // pressed before the button was switched on
  const Press press = it->second;
  presses_.erase(it);
  const bool owner = e.fingerId == ownerFinger_;
  if (owner) ownerFinger_ = -1;
  if (!ignoreUI && DontDestory::IsPointerOverGameObject(e.screenPosition)) return;
  // The handle keeps the check honest if a listener destroys the button.
  engine::Handle<MyCollButton> self(this);
  if (owner) {
    OnMouseUp_.raise();
    if (!self.get()) return;
  }
  const float travel = std::max(press.travel, CameraUtil::DesignDistance(press.at, e.screenPosition));
  if (travel >= CameraUtil::kTapSlop || !canClick || clicked_) return;
  clicked_ = true;
  touchPos = ScreenToWorld(e.screenPosition);
  OnMouseClick.raise();
}

DH_REGISTER_COMPONENT(MyCollButton);

}  // namespace game
