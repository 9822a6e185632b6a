#include "game/interaction/Goods.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/motion/tween.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyConst.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/HitSth.hpp"
#include "game/interaction/MyGroundLine.hpp"
#include "game/interaction/MyTitle.hpp"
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

void Goods::LeaveHolder() {
  engine::Transform& tf = transform();
  engine::Transform* parent = tf.parent();
  if (!parent) return;
  if (MyTitle* title = parent->gameObject().getComponent<MyTitle>()) {
    title->itemCount = std::max(title->itemCount - 1, 0);
    title->onChildRemoved.raise(&tf);
  }
}

void Goods::LiftForDrag() {
  engine::Transform& tf = transform();
  if (engine::Transform* room = MonoSingleton<MyGlobal>::Instances()->ActiveScene_Tf()) tf.setParent(room);
  ThisSortingOrder(MyConst::DragAddSorting);
  engine::tween::scale(tf, 1.2f, 0.1f);
  engine::Vec3 p = tf.position();
  p.z = static_cast<float>(MonoSingleton<MyGlobal>::Instances()->ondragZPos);
  tf.setPosition(p);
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
  // The search looks from just above the feet; the drop point handed on is the feet
  // themselves, so that a place that keeps a thing at the height it was let go at (a rug,
  // the floor) keeps it where it stood rather than a little higher with every tap.
  const engine::Vec3 p = transform().position();
  Place(DropVessel({p.x, p.y + MonoSingleton<MyGroundLine>::Instances()->inGroundMoveUp}), p);
}

void Goods::Place(Vessel* v, engine::Vec3 dropPos) {
  if (v)
    v->InVessel(transform(), dropPos);
  else
    MonoSingleton<MyGroundLine>::Instances()->DropDown(transform(), dropPos);
}

namespace {

// How a vessel meets the thing's body when it is let go.
enum class Meet : int {
  Inside = 0,   // the bottom edge of the body runs through it
  Covered = 1,  // its top lies within the body's height, above the bottom edge (from below)
  Below = 2,    // its top lies under the bottom edge
};

struct Candidate {
  Vessel* vessel = nullptr;
  float distance = 0;  // from the feet to the nearest place where it meets the body
  Meet meet = Meet::Below;
};

// Columns across the body's bottom edge are this far apart at most: narrower than any
// board a thing stands on.
constexpr float kColumnStep = 0.1f;
constexpr int kMaxColumnsPerSide = 16;
// Distances closer than this are one distance.
constexpr float kSameDistance = 1e-4f;

}  // namespace

Goods::Footprint Goods::FootprintAt(engine::Vec2 feet) {
  Footprint f{feet.x, feet.x, feet.y, feet.y};
  if (engine::Collider* own = this_Coll()) {
    // The body as it is now, placed with its feet on `feet` (the drop point stands for the
    // feet: the search's small lift above them is not part of the body).
    const engine::Bounds b = own->bounds();
    const engine::Vec3 p = transform().position();
    f.left = std::min(feet.x, feet.x - (p.x - b.min().x));
    f.right = std::max(feet.x, feet.x + (b.max().x - p.x));
    f.top = feet.y + std::max(0.f, b.max().y - p.y);
  }
  return f;
}

Vessel* Goods::DropVessel(engine::Vec2 rayOrigin) {
  engine::Transform& self = transform();
  MyGroundLine* ground = MonoSingleton<MyGroundLine>::Instances();
  const Footprint body = FootprintAt(rayOrigin);

  // Read once: the thing's own size and the ground under it.
  engine::Collider* own = this_Coll();
  const engine::Vec3 ownSize = own ? own->bounds().size() : engine::Vec3{};
  const float groundY = ground->PointFromGround(self.position());

  // Every 2D shape in the column of the body, from its top down as far as there is room.
  constexpr float kFar = 1e6f;
  const engine::Bounds column = engine::Bounds::fromMinMax({body.left, -kFar, -kFar}, {body.right, body.top, kFar});
  const std::vector<engine::Collider*> near =
      world().service<engine::PhysicsWorld>().overlapBounds(column, engine::QueryFilter::only2D());

  // The columns: the feet first, then outwards to both ends of the bottom edge.
  float xs[2 * kMaxColumnsPerSide + 1];
  int columns = 0;
  xs[columns++] = rayOrigin.x;
  for (float side : {-1.f, 1.f}) {
    const float end = side < 0 ? body.left : body.right;
    const float span = std::fabs(end - rayOrigin.x);
    if (span <= 0) continue;
    const int n = std::min(kMaxColumnsPerSide, int(std::ceil(span / kColumnStep)));
    for (int k = 1; k <= n; ++k) xs[columns++] = rayOrigin.x + side * span * float(k) / float(n);
  }

  // Nearest first by a bound no meeting can beat (the distance from the feet to the shape's
  // box), so that the shapes too far to matter are never measured.
  static std::vector<std::pair<float, engine::Collider*>> byBound;
  byBound.clear();
  for (engine::Collider* c : near) {
    const engine::Bounds b = c->bounds();
    const float dx = std::max({b.min().x - rayOrigin.x, 0.f, rayOrigin.x - b.max().x});
    const float dy = std::max({b.min().y - rayOrigin.y, 0.f, rayOrigin.y - b.max().y});
    byBound.emplace_back(std::hypot(dx, dy), c);
  }
  std::stable_sort(byBound.begin(), byBound.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  static std::vector<Candidate> candidates;
  candidates.clear();
  float nearestSoFar = engine::kInfinity;
  for (const auto& [bound, c] : byBound) {
    if (bound > nearestSoFar + kSameDistance) break;
    auto* shape = static_cast<engine::Collider2D*>(c);
    Vessel* v = c->gameObject().getComponent<Vessel>();
    if (!v) continue;
    if (std::any_of(wasInVessels.begin(), wasInVessels.end(), [c](const auto& h) { return h.get() == c; })) continue;
    const engine::Bounds b = c->bounds();
    if (v->limitWidth && b.size().x < kLimitShare * ownSize.x) continue;
    if (v->limitHeight && b.size().y < kLimitShare * ownSize.y) continue;
    if (std::find(hitTitles.begin(), hitTitles.end(), v->Mytitle) == hitTitles.end()) continue;
    // A vessel the thing carries (its own or a descendant's) never takes it.
    if (&v->gameObject() == &gameObject() || v->transform().isChildOf(&self)) continue;

    // The nearest meeting of each kind, over the columns.
    float best[3] = {engine::kInfinity, engine::kInfinity, engine::kInfinity};
    for (int i = 0; i < columns; ++i) {
      // The feet standing in it: nothing can be nearer.
      if (best[int(Meet::Inside)] == 0) break;
      const float dx = std::fabs(xs[i] - rayOrigin.x);
      if (auto hit = shape->raycast2D({xs[i], rayOrigin.y}, {0, -1})) {
        if (hit->distance < kInsideDistance)
          best[int(Meet::Inside)] = std::min(best[int(Meet::Inside)], dx);
        else
          best[int(Meet::Below)] = std::min(best[int(Meet::Below)], std::hypot(dx, hit->distance));
      }
      if (body.top > rayOrigin.y) {
        // Down from the top of the body to its bottom edge: a top met on the way lies
        // within the body (one that contains the top of the body reaches above it).
        const float height = body.top - rayOrigin.y;
        if (auto hit = shape->raycast2D({xs[i], body.top}, {0, -1}, height); hit && hit->distance >= kInsideDistance)
          best[int(Meet::Covered)] = std::min(best[int(Meet::Covered)], std::hypot(dx, height - hit->distance));
      }
    }
    // Only a vessel the body is in takes things let go at its side or from above it when it
    // lies below the floor line under the thing, or when it takes only things let go inside.
    const bool fromOutside = b.max().y > groundY && !v->onlyInclude;
    Candidate pick{v, engine::kInfinity, Meet::Below};
    for (Meet m : {Meet::Inside, Meet::Covered, Meet::Below}) {
      if (m != Meet::Inside && !fromOutside) continue;
      if (best[int(m)] < pick.distance - kSameDistance) pick = {v, best[int(m)], m};
    }
    if (pick.distance < engine::kInfinity) {
      candidates.push_back(pick);
      nearestSoFar = std::min(nearestSoFar, pick.distance);
    }
  }
  if (candidates.empty()) return nullptr;

  // The meeting nearest the feet wins. Among vessels the feet themselves stand in, the
  // thing's own order of titles decides (then the order the vessels came in); among others
  // equally near, one the body is in beats one it covers, which beats one below.
  float nearest = engine::kInfinity;
  for (const Candidate& c : candidates) nearest = std::min(nearest, c.distance);
  const auto tied = [&](const Candidate& c) { return c.distance <= nearest + kSameDistance; };
  if (nearest <= kSameDistance) {
    for (_MyTitleEnum title : hitTitles)
      for (const Candidate& c : candidates)
        if (tied(c) && c.vessel->Mytitle == title) return c.vessel;
  }
  const Candidate* chosen = nullptr;
  for (const Candidate& c : candidates)
    if (tied(c) && (!chosen || int(c.meet) < int(chosen->meet))) chosen = &c;
  return chosen ? chosen->vessel : nullptr;
}

void Goods::HitVessel(engine::Vec2 rayOrigin) {
  Place(DropVessel(rayOrigin), {rayOrigin.x, rayOrigin.y, transform().position().z});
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
