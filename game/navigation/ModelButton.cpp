/*
 * Turns raw touches into clicks on one object. At awake the button settles which collider it keeps
 * and stores it in Box or Box2D; HitBy compares the physics answer with that handle, so no touch
 * can land before it is filled. Each frame update walks the touches: a Began that passes HitBy
 * stores its finger in FingerID, and later phases of that finger either raise the click or just
 * let go.
 */
#include "game/navigation/ModelButton.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/interaction/CameraUtil.hpp"

namespace game {

void ModelButton::declareFields(engine::Fields& f) {
  f.field("Box", &ModelButton::Box)
      .field("Box2D", &ModelButton::Box2D)
      .field("MyOnClick", &ModelButton::MyOnClick)
      .field("_space", &ModelButton::_space)
      .field("FingerID", &ModelButton::FingerID);
  f.method("AddColl", &ModelButton::AddColl);
}

void ModelButton::TakeColliders() {
  Box = {};
  Box2D = {};
  // The first collider of each kind wins. A second one of the same kind stays on the object, but a
  // hit on it does not count as a hit on the button.
  for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) {
    if (c->is2D()) {
      if (!Box2D) Box2D = engine::Handle<engine::Collider2D>(static_cast<engine::Collider2D*>(c));
    } else if (!Box) {
      Box = engine::Handle<engine::Collider>(c);
    }
  }
}

void ModelButton::awake() {
  TakeColliders();
  // A collider of the other kind goes only when the mode's own is missing; with both present, both
  // stay. A _3D button holding just a 2D collider loses it here, and AddColl then finds Box empty
  // and adds a box.
  if (_space == _Space::_3D && !Box && Box2D) {
    world().destroy(Box2D.get());
    Box2D = {};
  } else if (_space == _Space::_2D && !Box2D && Box) {
    world().destroy(Box.get());
    Box = {};
  }
  AddColl();
}

void ModelButton::AddColl() {
  const engine::SpriteRenderer* sr = getComponent<engine::SpriteRenderer>();
  const engine::Sprite* sprite = sr ? sr->getSprite() : nullptr;
  if (_space == _Space::_3D && !Box) {
    auto* box = gameObject().addComponent<engine::BoxCollider>();
    if (sprite) {
      const engine::Bounds b = sprite->localBounds();
      box->setCenter({b.center.x, b.center.y, 0});
      // Depth 1 gives the flat sprite some thickness for the ray: a sprite from (-1, -2) to (1, 2)
      // gets a box of 2 x 4 x 1.
      box->setSize({b.size().x, b.size().y, 1});
    }
    Box = engine::Handle<engine::Collider>(box);
  } else if (_space == _Space::_2D && !Box2D) {
    auto* poly = gameObject().addComponent<engine::PolygonCollider2D>();
    if (sprite) {
      const engine::Bounds b = sprite->localBounds();
      const engine::Vec3 lo = b.min(), hi = b.max();
      poly->setPoints({{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}});
    }
    Box2D = engine::Handle<engine::Collider2D>(poly);
  }
}

bool ModelButton::HitBy(engine::Vec2 screen) const {
  engine::PhysicsWorld& physics = world().service<engine::PhysicsWorld>();
  if (_space == _Space::_3D) {
    const engine::Collider* own = Box.get();
    if (!own) return false;
    const auto ray = CameraUtil::MainScreenRay(screen);
    if (!ray) return false;
    const auto hit = physics.raycast(*ray, engine::kInfinity, engine::QueryFilter::only3D());
    // Only the nearest hit counts, so another 3D collider in front blocks the button.
    return hit && hit->collider == own;
  }
  const engine::Collider2D* own = Box2D.get();
  if (!own) return false;
  const engine::Vec3 p = CameraUtil::MainScreenToWorld(screen, 0);
  // The front-most flat shape under the point: the camera looks along +z, so the lowest z.
  const engine::Collider2D* front = nullptr;
  for (engine::Collider2D* c : physics.overlapPointAll({p.x, p.y}))
    if (!front || c->worldZ() < front->worldZ()) front = c;
  // With nothing under the point front is null, and own is not, so the answer is false.
  return front == own;
}

void ModelButton::update() {
  const engine::Input& input = world().service<engine::Input>();
  for (const engine::Touch& t : input.touches()) {
    if (t.phase == engine::TouchPhase::Began) {
      // A later finger landing on the button takes it over; lifting the earlier one then clicks
      // nothing.
      if (HitBy(t.position)) FingerID = t.fingerId;
    } else if (t.fingerId == FingerID) {
      if (t.phase == engine::TouchPhase::Ended) {
        // Cleared before the listeners run, so they find the button already released.
        FingerID = kNoFinger;
        MyOnClick.invoke();
      } else if (t.phase == engine::TouchPhase::Cancelled) {
        FingerID = kNoFinger;
      }
    }
  }
}

DH_REGISTER_COMPONENT(ModelButton);

}  // namespace game
