#include "game/interaction/MyGroundLine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/motion/tween.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/Goods.hpp"

namespace game {

namespace {

// The frame in which a world was last found to have no registry.
struct RegistryMiss : engine::WorldService {
  explicit RegistryMiss(engine::World&) {}
  bool known = false;
  uint64_t frame = 0;
};

}  // namespace

void MyGroundLine::declareFields(engine::Fields& f) {
  f.field("GroundLine", &MyGroundLine::GroundLine)
      .field("inGroundMoveUp", &MyGroundLine::inGroundMoveUp)
      .field("groundPoint", &MyGroundLine::groundPoint);
}

MyGlobal* MyGroundLine::Registry() {
  if (MyGlobal* g = MonoSingleton<MyGlobal>::TryInstance()) return g;
  engine::World* w = engine::World::current();
  if (!w) return nullptr;
  // Looking through the whole world is costly; a miss is remembered for the rest of the
  // frame (the registry does not come and go within one).
  RegistryMiss& miss = w->service<RegistryMiss>();
  const uint64_t frame = w->time().frameCount;
  if (miss.known && miss.frame == frame) return nullptr;
  if (!w->findObjectOfType<MyGlobal>()) {
    miss.known = true;
    miss.frame = frame;
    return nullptr;
  }
  return MonoSingleton<MyGlobal>::Instances();  // found: remember it from now on
}

engine::Transform* MyGroundLine::ActiveRoom() {
  MyGlobal* g = Registry();
  return g ? g->ActiveScene_Tf() : nullptr;
}

void MyGroundLine::awake() {
  // The hook outlives this manager (it is static): it asks for the manager each time, which
  // also makes one when a room is shown while none exists.
  MyGlobal::InitGroundLine = [](engine::GameObject& groundLine) {
    MonoSingleton<MyGroundLine>::Instances()->InitGroundLine(groundLine.transform());
  };
  if (!GroundLine) {
    if (engine::Transform* room = ActiveRoom())
      if (engine::Transform* g = room->find("GroundLine")) InitGroundLine(*g);
  }
}

void MyGroundLine::InitGroundLine(engine::Transform& groundLine) {
  GroundLine = engine::Handle<engine::GameObject>(&groundLine.gameObject());
  groundPoint.clear();
  for (int i = 0; i < groundLine.childCount(); ++i) groundPoint.emplace_back(&groundLine.child(i)->gameObject());
}

float MyGroundLine::PointFromGround(engine::Vec3 worldPos) const {
  engine::Vec3 prev{};
  bool havePrev = false;
  for (size_t k = 0; k < groundPoint.size(); ++k) {
    const engine::GameObject* go = groundPoint[k].get();
    if (!go) continue;  // a point removed from the room: the line runs past it
    const engine::Vec3 p = go->transform().position();
    if (havePrev && worldPos.x <= p.x) {
      // Two points above each other carry no slope; the higher one keeps things on the floor.
      if (p.x == prev.x) return std::max(p.y, prev.y);
      return prev.y + (worldPos.x - prev.x) * (p.y - prev.y) / (p.x - prev.x);
    }
    prev = p;
    havePrev = true;
  }
  return 0;
}

void MyGroundLine::DropDown(engine::Transform& this_Tf) {
  engine::Vec3 p = this_Tf.position();
  p.y += inGroundMoveUp;
  DropDown(this_Tf, p);
}

void MyGroundLine::DropDown(engine::Transform& this_Tf, engine::Vec3 dropPos) {
  Goods* goods = this_Tf.gameObject().getComponent<Goods>();
  MyGlobal* global = Registry();

  float t = PointFromGround(dropPos);
  if (global)
    if (engine::GameObject* bottom = global->rightDownRange.get()) t = std::max(t, bottom->transform().position().y);
  t = std::min(t, dropPos.y);

  if (!goods) {
    // Only goods carry the moves of a drop; anything else is put down where it lands.
    engine::log::warn("MyGroundLine: \"{}\" is not a draggable thing; put down without a fall",
                      this_Tf.gameObject().path());
    const float y = std::min(this_Tf.position().y, t);
    this_Tf.setPosition({dropPos.x, y, y});
    return;
  }

  goods->ThisSortingOrder(0);
  goods->rotateTween.kill();
  goods->rotateTween = engine::tween::rotate(this_Tf, engine::Vec3{0, 0, 0}, 0.5f);
  goods->moveY_Tween.kill();
  goods->moveX_Tween.kill();
  goods->moveX_Tween = engine::tween::moveX(this_Tf, dropPos.x, 0.2f);

  engine::Collider* coll = goods->this_Coll();
  const engine::Vec3 cur = this_Tf.position();
  if (cur.y > t) {
    this_Tf.setPosition({cur.x, cur.y, t});
    const float d = 0.5f * std::sqrt(cur.y - t);
    goods->moveY_Tween = engine::tween::moveY(this_Tf, t, d).setEase(engine::Ease::OutBounce);
    if (goods->fallDown_Coro) world().routines().stop(goods->fallDown_Coro);
    goods->fallDown_Coro = startRoutine(goods->FallDown(0.3f * d));
    if (global && coll) global->Fit_InScreen(*coll, dropPos, goods->moveX_Tween, goods->moveY_Tween);
  } else {
    // On the floor, in front of the ground line (or on it): the thing stays at the height
    // it was let go at. The drop point is raised above its feet only so that the search
    // looks from just above them; resting there would lift a thing a little with every tap.
    const float rest = cur.y;
    this_Tf.setPosition({cur.x, rest, rest});
    const engine::Vec3 restPos{dropPos.x, rest, dropPos.z};
    engine::Vec2 fitted{restPos.x, rest};
    if (global && coll) fitted = global->Fit_InScreen(*coll, restPos, goods->moveX_Tween, goods->moveY_Tween);
    if (fitted.x == restPos.x && fitted.y == rest) goods->moveY_Tween = engine::tween::moveY(this_Tf, rest, 0.2f);
  }
}

void SetZPos::SetPos(engine::Transform& tran) {
  engine::Vec3 p = tran.position();
  p.z = p.y;
  tran.setPosition(p);
}

DH_REGISTER_COMPONENT(MyGroundLine);

}  // namespace game
