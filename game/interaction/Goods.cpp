#include "game/interaction/Goods.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/interaction/HitSth.hpp"
#include "game/interaction/MyGroundLine.hpp"
#include "game/interaction/Vessel.hpp"

namespace game {

namespace {

// The fall notice runs on whoever started the fall; it only holds a handle to the thing, so
// a thing destroyed (or pooled away and destroyed) during the wait is simply not told.
engine::Routine FallDownNotice(engine::Handle<Goods> goods, float timer) {
  co_await engine::wait::seconds(timer);
  if (Goods* g = goods.get()) g->OnFallDown.raise();
}

// A hit closer than this started inside the collider.
constexpr float kInsideDistance = 0.01f;
// A vessel narrower (or lower) than this share of the thing refuses it.
constexpr float kLimitShare = 0.8f;

}  // namespace

void Goods::declareFields(engine::Fields& f) {
  TouchItem::declareFields(f);
  f.field("endPos", &Goods::endPos)
      .field("hitTitles", &Goods::hitTitles)
      .field("canHitCharacter", &Goods::canHitCharacter)
      .field("canRebuild", &Goods::canRebuild)
      .field("canInTrash", &Goods::canInTrash);
}

HitSth* Goods::hitSth() {
  if (HitSth* h = _hitSth.get()) return h;
  HitSth* h = MonoSingleton<HitSth>::Instances();
  _hitSth = engine::Handle<HitSth>(h);
  return h;
}

engine::Collider* Goods::this_Coll() {
  if (engine::Collider* c = _this_Coll.get()) return c;
  for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) {
    if (c->is2D()) continue;
    _this_Coll = engine::Handle<engine::Collider>(c);
    return c;
  }
  return nullptr;
}

int Goods::ThisSortingOrder() const {
  if (engine::SortingGroup* sg = this_SG.get()) return sg->sortingOrder;
  if (engine::SpriteRenderer* sr = this_SR.get()) return sr->sortingOrder;
  // Not yet awake (or added later): read what the object carries now.
  if (auto* sg = gameObject().getComponent<engine::SortingGroup>()) return sg->sortingOrder;
  if (auto* sr = gameObject().getComponent<engine::SpriteRenderer>()) return sr->sortingOrder;
  return 0;
}

void Goods::ThisSortingOrder(int order) {
  engine::SortingGroup* sg = this_SG.get();
  engine::SpriteRenderer* sr = this_SR.get();
  if (!sg && !sr) {
    sg = gameObject().getComponent<engine::SortingGroup>();
    if (!sg) sr = gameObject().getComponent<engine::SpriteRenderer>();
  }
  if (sg)
    sg->sortingOrder = order;
  else if (sr)
    sr->sortingOrder = order;
}

void Goods::awake() {
  this_SG = engine::Handle<engine::SortingGroup>(gameObject().getComponent<engine::SortingGroup>());
  this_SR = engine::Handle<engine::SpriteRenderer>(gameObject().getComponent<engine::SpriteRenderer>());
}

void Goods::start() {
  if (canInTrash) hitTitles.push_back(_MyTitleEnum::trash);
  // The vessel it starts in counts as one it has been put into.
  if (Vessel* v = gameObject().getComponentInParent<Vessel>()) {
    for (engine::Collider2D* c : v->gameObject().getComponents<engine::Collider2D>())
      wasInVessels.emplace_back(c);
  }
  MyOnTouchDown.add(this, [this] {
    if (fallDown_Coro) {
      world().routines().stop(fallDown_Coro);
      fallDown_Coro = {};
    }
    wasInVessels.clear();
  });
  OnInTrash.add(this, [this] { RebuildAndInVessel(); });
}

void Goods::EditorDefaults() {
  if (auto* box = gameObject().getComponent<engine::BoxCollider>()) {
    const engine::Vec3 s = box->size();
    box->setSize({std::max(s.x, 0.7f), std::max(s.y, 0.7f), 20.f});
  }
  offset = {0, 0.2f, 0};
}

void Goods::KillTweens() {
  for (engine::TweenHandle* t : {&rotateTween, &ancherMove_Tween, &moveX_Tween, &moveY_Tween, &localMove_Tween,
                                 &move_Tween}) {
    t->kill();
    t->reset();
  }
}

void Goods::HitVessel() {
  const engine::Vec3 p = transform().position();
  HitVessel({p.x, p.y + MonoSingleton<MyGroundLine>::Instances()->inGroundMoveUp});
}

void Goods::HitVessel(engine::Vec2 rayOrigin) {
  engine::Transform& self = transform();
  const engine::Vec3 dropPos{rayOrigin.x, rayOrigin.y, self.position().z};
  MyGroundLine* ground = MonoSingleton<MyGroundLine>::Instances();

  // Kept between calls: a release costs no allocation. A nested search (a thing pushed out
  // of the vessel chosen below) refills it only after this one has read it.
  static std::vector<engine::RaycastHit2D> hits;
  world().service<engine::PhysicsWorld>().raycast2DAll(rayOrigin, {0, -1}, hits);

  // Read once: the thing's own size and the ground under it.
  engine::Collider* own = this_Coll();
  const engine::Vec3 ownSize = own ? own->bounds().size() : engine::Vec3{};
  const float groundY = ground->PointFromGround(self.position());

  // Hits come nearest first, so every hit that starts inside comes before every hit below:
  // once the first hit below is reached the inside list is complete, and without inside
  // vessels the first taker below is the answer. The walk stops there.
  static std::vector<Vessel*> inside;
  inside.clear();
  Vessel* chosenBelow = nullptr;
  for (const engine::RaycastHit2D& hit : hits) {
    const bool startsInside = hit.distance < kInsideDistance;
    if (!startsInside && !inside.empty()) break;
    engine::Collider2D* c = hit.collider;
    Vessel* v = c->gameObject().getComponent<Vessel>();
    if (!v) continue;
    if (std::any_of(wasInVessels.begin(), wasInVessels.end(), [c](const auto& h) { return h.get() == c; }))
      continue;
    const engine::Bounds b = c->bounds();
    if (v->limitWidth && b.size().x < kLimitShare * ownSize.x) continue;
    if (v->limitHeight && b.size().y < kLimitShare * ownSize.y) continue;
    if (std::find(hitTitles.begin(), hitTitles.end(), v->Mytitle) == hitTitles.end()) continue;
    // A vessel the thing carries (its own or a descendant's) never takes it.
    if (&v->gameObject() == &gameObject() || v->transform().isChildOf(&self)) continue;
    if (startsInside) {
      inside.push_back(v);
      continue;
    }
    // Below the point: only a vessel whose top is above the floor line under the thing.
    if (!(b.max().y > groundY)) continue;
    if (v->onlyInclude) continue;
    chosenBelow = v;
    break;
  }

  if (inside.empty()) {
    if (chosenBelow) {
      chosenBelow->InVessel(self, dropPos);
      return;
    }
  } else {
    // Copied: placing the thing may run another search (a thing pushed out looks again).
    const std::vector<Vessel*> candidates = inside;
    for (_MyTitleEnum title : hitTitles) {
      for (Vessel* v : candidates) {
        if (v->Mytitle != title) continue;
        v->InVessel(self, dropPos);
        return;
      }
    }
  }
  ground->DropDown(self, dropPos);
}

void Goods::RebuildAndInVessel() {
  if (canRebuild) {
    // Hidden ones too: a thing thrown away as its room is left comes back while the room is
    // hidden, and its start vessel must count it all the same.
    if (Vessel* v = gameObject().getComponentInParent<Vessel>(true); v && v->Mytitle != _MyTitleEnum::trash)
      v->InVessel(transform());
    KillTweens();
    if (engine::Collider* c = this_Coll())
      hitSth()->RebuildAnim(*c);
    else
      engine::log::warn("Goods: \"{}\" has no collider to come back with", gameObject().path());
    return;
  }
  transform().setLocalScale({1, 1, 1});
  if (engine::Collider* c = this_Coll()) c->setEnabled(true);
  MonoSingleton<GameObjectPool>::Instances()->MyDestory(&gameObject());
}

engine::Routine Goods::FallDown(float timer) { return FallDownNotice(engine::Handle<Goods>(this), timer); }

DH_REGISTER_COMPONENT(Goods);

}  // namespace game
