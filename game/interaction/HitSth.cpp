// The dispatcher's searches for vessels, doors and touching titles, the placement of a thing
// on a vessel's point lines, the re-drop of a thing pushed out, and the reappearance. The
// character operations (hands, heads, mouths) are in HitSth_Character.cpp.

#include "game/interaction/HitSth.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/FoodTitle.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/frame/MyHelper.hpp"
#include "game/interaction/CollOfMyTitle.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/MyGroundLine.hpp"
#include "game/interaction/Vessel.hpp"

namespace game {

namespace {

// A clamp whose bounds cross gives its lower bound (a thing wider than the range rests at
// the range's low end plus its half-width).
float ClampLowFirst(float v, float lo, float hi) {
  if (lo > hi) return lo;
  return std::min(std::max(v, lo), hi);
}

// Characters are measured by their UI rectangle, everything else by its collider.
bool IsCharacter(const engine::GameObject& go) { return go.getComponent<Character>() != nullptr; }

bool Usable(const engine::Collider& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

// Drawing order of anything: through its Goods when it is one, else its sorting group or
// sprite (a dish template need not be draggable).
int SortingOrderOf(const engine::GameObject& go) {
  if (const Goods* g = go.getComponent<Goods>()) return g->ThisSortingOrder();
  if (const auto* sg = go.getComponent<engine::SortingGroup>()) return sg->sortingOrder;
  if (const auto* sr = go.getComponent<engine::SpriteRenderer>()) return sr->sortingOrder;
  return 0;
}

void SetSortingOrder(engine::GameObject& go, int order) {
  if (Goods* g = go.getComponent<Goods>())
    g->ThisSortingOrder(order);
  else if (auto* sg = go.getComponent<engine::SortingGroup>())
    sg->sortingOrder = order;
  else if (auto* sr = go.getComponent<engine::SpriteRenderer>())
    sr->sortingOrder = order;
}

}  // namespace

void HitSth::declareFields(engine::Fields&) {}

// ---------------------------------------------------------------------------- combining food

bool HitSth::_CompoundFood(engine::Collider& food_Coll, engine::Vec3 /*scale*/, const FoodPartners& targetFood,
                           const engine::GameObject* foodEffect) {
  if (targetFood.empty()) {
    engine::log::debug("没有要合成的目标");
    return false;
  }
  const engine::Bounds mine = food_Coll.bounds();
  engine::Collider* partner = nullptr;
  FoodEnum product = FoodEnum::other;
  for (const auto& [kind, dish] : targetFood) {
    for (const engine::Handle<engine::Collider>& h : CollOfMyTitle::Foods(kind)) {
      engine::Collider* c = h.get();
      if (!c || c == &food_Coll || !Usable(*c) || !c->bounds().intersects(mine)) continue;
      const FoodTitle* title = c->gameObject().getComponent<FoodTitle>();
      if (!title || !title->canComplate) continue;
      // A food another finger is carrying is not lying there to be cooked with.
      if (const TouchItem* held = c->gameObject().getComponent<TouchItem>(); held && held->IsHeld()) continue;
      partner = c;
      product = dish;
      break;
    }
    if (partner) break;
  }
  if (!partner) return false;

  engine::Transform& foodTf = food_Coll.transform();
  engine::Transform& partnerTf = partner->transform();
  const engine::Vec3 at = partnerTf.position();
  engine::log::debug("{}***{}", partnerTf.gameObject().name(), foodTf.gameObject().name());
  engine::log::debug("({}, {}, {})", at.x, at.y, at.z);
  MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::compoundFood, true, false);
  food_Coll.setEnabled(false);
  // The partner is busy until the dish is made: with its collider off no second food pairs
  // with it and no finger picks it up halfway through shrinking. Its return (or the end of
  // the dish, for a partner that is no draggable thing) switches it on again.
  partner->setEnabled(false);

  Goods* food = foodTf.gameObject().getComponent<Goods>();
  engine::TweenHandle move = engine::tween::move(foodTf, at, 0.2f);
  if (food) food->move_Tween = move;
  GameObjectPool* pool = MonoSingleton<GameObjectPool>::Instances();
  if (foodEffect)
    pool->CreateObject(foodEffect->name(), foodEffect, at, engine::Quat::identity(), MyGroundLine::ActiveRoom());
  engine::tween::scale(partnerTf, engine::Vec3{0, 0, 0}, 0.2f);

  const engine::Handle<engine::Collider> foodH(&food_Coll), partnerH(partner);
  engine::tween::scale(foodTf, engine::Vec3{0, 0, 0}, 0.2f).onComplete([foodH, partnerH, product, at] {
    engine::Collider* p = partnerH.get();
    engine::Collider* f = foodH.get();
    if (p) {
      MyGlobal* global = MyGroundLine::Registry();
      const engine::GameObject* tmpl = nullptr;
      if (global)
        if (auto it = global->myFood.find(product); it != global->myFood.end()) tmpl = it->second.get();
      if (tmpl) {
        engine::GameObject* dish = MonoSingleton<GameObjectPool>::Instances()->CreateObject(
            std::string(engine::enumName(product)), tmpl, at + engine::Vec3{0, 0, -0.01f}, engine::Quat::identity(),
            p->transform().parent());
        if (dish) {
          dish->setName(std::string(engine::enumName(product)));
          SetSortingOrder(*dish, SortingOrderOf(p->gameObject()));
        }
      } else {
        engine::log::warn("HitSth: no food template for {}", engine::enumName(product));
      }
    }
    if (f)
      if (Goods* g = f->gameObject().getComponent<Goods>()) g->RebuildAndInVessel();
    if (p) {
      if (Goods* g = p->gameObject().getComponent<Goods>())
        g->RebuildAndInVessel();
      else
        p->setEnabled(true);
    }
  });
  return true;
}

// ---------------------------------------------------------------------------- vessel hover

void HitSth::_HitVessel_OnDrag(engine::Collider& coll, _MyTitleEnum hitTitle) {
  const engine::Vec3 p = coll.transform().position();
  // A draggable thing asks the drop search itself: the lid opens exactly when letting go
  // now would put the thing in, so a can that would take a body beside it opens too, and
  // a shelf the thing would land on first still hides it.
  if (Goods* goods = coll.gameObject().getComponent<Goods>()) {
    const float lift = MonoSingleton<MyGroundLine>::Instances()->inGroundMoveUp;
    Vessel* v = goods->DropVessel({p.x, p.y + lift});
    if (v && v->Mytitle == hitTitle) v->HitSth_Drag();
    return;
  }
  auto hit = world().service<engine::PhysicsWorld>().raycast2D({p.x, p.y}, {0, -1});
  if (!hit || !hit->collider) return;
  // Only the first thing under the point counts: a shelf in between hides the can.
  Vessel* v = hit->collider->gameObject().getComponent<Vessel>();
  if (v && v->Mytitle == hitTitle) v->HitSth_Drag();
}

// ---------------------------------------------------------------------------- placement

void HitSth::_HitRock(engine::Collider& coll, engine::Vec3 dropPos, Vessel& myTitle) {
  engine::Transform& thing = coll.transform();
  engine::GameObject& go = thing.gameObject();
  Goods* goods = go.getComponent<Goods>();
  engine::Transform& vt = myTitle.transform();
  const engine::Vec3 vp = vt.position();
  const int children = vt.childCount();
  auto point = [&](int i) { return vt.child(i)->position(); };

  // 1. Where along x.
  float h = coll.bounds().extents.x;
  if (IsCharacter(go))
    if (auto* rect = go.getComponent<engine::RectTransform>()) h = rect->rect().width * 0.5f;
  float x = dropPos.x;
  const int xCount = std::min(myTitle.XPointCount, children);
  if (myTitle.XPointCount > children)
    engine::log::warn("HitSth: \"{}\" wants {} x points but has {} children", myTitle.gameObject().path(),
                      myTitle.XPointCount, children);
  if (myTitle.XPointCount == 0 || (myTitle.XPointCount > 0 && xCount == 0)) {
    x = vp.x;
  } else if (xCount == 1) {
    x = point(0).x;
  } else if (xCount == 2) {
    x = ClampLowFirst(dropPos.x, point(0).x + h, point(1).x - h);
  } else if (xCount > 2) {
    float lo = point(0).x, hi = lo;
    for (int i = 1; i < xCount; ++i) {
      lo = std::min(lo, point(i).x);
      hi = std::max(hi, point(i).x);
    }
    x = ClampLowFirst(dropPos.x, lo + 0.01f + h, hi - h);
  }

  // 2. How high.
  float y = vp.y;
  const int yCount = myTitle.YPointCount;
  if (yCount == 1 && children >= 1) {
    y = point(0).y;
  } else if (yCount == 2 && children >= 2) {
    const engine::Vec3 a = point(0), b = point(1);
    y = (b.x == a.x) ? std::max(a.y, b.y) : a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
  } else if (yCount != 0 && yCount != 1 && yCount != 2) {
    GreaterThan2Point({x, dropPos.y, dropPos.z}, myTitle, y);
  } else if (yCount != 0) {
    engine::log::warn("HitSth: \"{}\" wants {} height points but has {} children", myTitle.gameObject().path(),
                      yCount, children);
  }

  // 3. Depth and layer, from the resting height.
  if (myTitle.gameObject().getComponentInParent<engine::SortingGroup>(true)) {
    const int order = int(std::trunc((y - vp.y) * -100.f)) + 1000;
    if (goods) goods->ThisSortingOrder(order);
    engine::Vec3 lp = thing.localPosition();
    lp.z = (y - vp.y) / 30.f - 0.5f;
    thing.setLocalPosition(lp);
  } else {
    engine::Vec3 wp = thing.position();
    wp.z = y;
    thing.setPosition(wp);
  }

  // 4. A character sits down into the seat.
  if (myTitle.Mytitle == _MyTitleEnum::chair && go.getComponent<engine::UiImage>()) y -= 0.5f;

  // 5. Some places leave the thing where it was let go.
  if (myTitle.putInEase == engine::Ease::Unset) return;

  if (!goods) {
    engine::log::warn("HitSth: \"{}\" is not a draggable thing; placed without moving", go.path());
    return;
  }
  // 6-8. Fall or rise onto the surface, and slide along it.
  goods->moveY_Tween.kill();
  goods->moveX_Tween.kill();
  const float cur = thing.position().y;
  if (y < cur) {
    const float d = 0.5f * std::sqrt(cur - y);
    goods->moveY_Tween = engine::tween::moveY(thing, y, d).setEase(myTitle.putInEase);
    if (goods->fallDown_Coro) world().routines().stop(goods->fallDown_Coro);
    goods->fallDown_Coro = startRoutine(goods->FallDown(0.3f * d));
  } else {
    goods->moveY_Tween = engine::tween::moveY(thing, y, 0.1f);
  }
  goods->moveX_Tween = engine::tween::moveX(thing, x, 0.2f);
}

bool HitSth::GreaterThan2Point(engine::Vec3 dragPos, MyTitle& itemTitle, float& yGround) {
  engine::Transform& t = itemTitle.transform();
  const int n = std::clamp(itemTitle.YPointCount, 0, t.childCount());
  std::vector<engine::Vec3> polygon;
  polygon.reserve(size_t(n));
  for (int i = 0; i < n; ++i) polygon.push_back(t.child(i)->position());

  bool isUp = false;
  engine::Vec3 hitPoint;
  MyHelper::IsInPolygon(dragPos, polygon, isUp, hitPoint);
  if (isUp) {
    if (hitPoint.y != MyHelper::kNoHeight) {
      yGround = hitPoint.y;
      return true;
    }
    // No edge of the outline lies under the point (the thing rests beside the outline, or
    // the outline has too few points): the floor takes it, as a drop onto the ground line
    // would, instead of the thing falling towards the lowest number there is.
    float ground = MonoSingleton<MyGroundLine>::Instances()->PointFromGround(dragPos);
    if (MyGlobal* g = MyGroundLine::Registry())
      if (engine::GameObject* bottom = g->rightDownRange.get()) ground = std::max(ground, bottom->transform().position().y);
    yGround = std::min(ground, dragPos.y);
    engine::log::warn("HitSth: no edge of \"{}\" under x = {}; resting on the ground line", itemTitle.gameObject().path(),
                      dragPos.x);
    return false;
  }
  for (size_t i = 1; i < polygon.size(); ++i) {
    const engine::Vec3 a = polygon[i - 1], b = polygon[i];
    if (b.x < dragPos.x) continue;
    const float line = (b.x == a.x) ? dragPos.y : a.y + (dragPos.x - a.x) * (b.y - a.y) / (b.x - a.x);
    yGround = std::max(line, dragPos.y);
    return false;
  }
  // No point after the first lies at or right of the thing (outline listed against the
  // rule): it stays at its release height, as inside the outline.
  yGround = dragPos.y;
  return false;
}

// ---------------------------------------------------------------------------- doors, touching

engine::Collider* HitSth::_HitDoor(engine::Collider& coll) {
  const engine::Vec3 p = coll.transform().position();
  for (const engine::Handle<engine::Collider>& h : CollOfMyTitle::Titles(_MyTitleEnum::door)) {
    engine::Collider* door = h.get();
    if (!door || !Usable(*door)) continue;
    const engine::Bounds b = door->bounds();
    if (!b.contains({p.x, p.y, b.center.z})) continue;
    engine::log::debug("门");
    return door;
  }
  return nullptr;
}

engine::Collider* HitSth::_HitSthOnDrag(engine::Collider& coll, const std::vector<FoodEnum>& foodTitle) {
  const engine::Bounds mine = coll.bounds();
  for (FoodEnum kind : foodTitle)
    for (const engine::Handle<engine::Collider>& h : CollOfMyTitle::Foods(kind))
      if (engine::Collider* c = h.get(); c && c->bounds().intersects(mine)) return c;
  return nullptr;
}

engine::Collider* HitSth::_HitSthOnDrag(engine::Collider& coll, const std::vector<_MyTitleEnum>& foodTitle) {
  const engine::Bounds mine = coll.bounds();
  for (_MyTitleEnum title : foodTitle)
    for (const engine::Handle<engine::Collider>& h : CollOfMyTitle::Titles(title))
      if (engine::Collider* c = h.get(); c && c->bounds().intersects(mine)) return c;
  return nullptr;
}

// ---------------------------------------------------------------------------- re-drop, reappearance

void HitSth::LastTfReInVessel(engine::Transform& lastTf, engine::Vec2 dropPos) {
  Goods* goods = lastTf.gameObject().getComponent<Goods>();
  if (!goods) {
    engine::log::warn("HitSth: \"{}\" is not a draggable thing; not dropped again", lastTf.gameObject().path());
    return;
  }
  goods->KillTweens();
  lastTf.setParent(MyGroundLine::ActiveRoom(), true);
  goods->ThisSortingOrder(0);
  goods->rotateTween = engine::tween::rotate(lastTf, engine::Vec3{0, 0, 0}, 0.2f);
  goods->HitVessel(dropPos);
}

void HitSth::RebuildAnim(engine::Collider& coll) {
  coll.setEnabled(false);
  engine::Transform& t = coll.transform();
  const engine::Vec3 p = t.position();
  const float restY = p.y;
  t.setPosition({p.x, p.y + 0.5f, p.z});
  const engine::Vec3 full = t.localScale();
  const engine::Handle<engine::Collider> handle(&coll);
  engine::tween::scale(t, full, 0.5f).from(engine::Vec3{0, 0, 0}).setDelay(1.f).onComplete([handle, restY] {
    engine::Collider* c = handle.get();
    if (!c) return;
    engine::tween::moveY(c->transform(), restY, 0.3f).setEase(engine::Ease::OutBounce).onComplete([handle] {
      if (engine::Collider* c2 = handle.get()) c2->setEnabled(true);
    });
  });
}

DH_REGISTER_COMPONENT(HitSth);

}  // namespace game
