#include "game/interaction/DragToCreateSth.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyConst.hpp"
#include "game/interaction/DragMoveCam.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/MyGroundLine.hpp"

namespace game {

void DragToCreateSth::declareFields(engine::Fields& f) {
  TouchItem::declareFields(f);
  f.field("toCreate_Obj", &DragToCreateSth::toCreate_Obj)
      .field("toCreate_Template", &DragToCreateSth::toCreate_Template)
      .field("go_TouchItem", &DragToCreateSth::go_TouchItem);
}

void DragToCreateSth::start() {
  MyOnTouchDown.add(this, [this] { CreateAndHandOver(); });
}

const engine::GameObject* DragToCreateSth::Original() {
  if (const engine::GameObject* go = toCreate_Obj.get()) return go;
  if (toCreate_Template.empty()) return nullptr;
  std::string err;
  engine::GameObject* t = world().service<engine::TemplateLibrary>().get(toCreate_Template, &err);
  if (!t) engine::log::error("{}: the copy template \"{}\" cannot be loaded: {}", gameObject().path(), toCreate_Template, err);
  toCreate_Obj = engine::Handle<engine::GameObject>(t);
  return t;
}

void DragToCreateSth::CreateAndHandOver() {
  const engine::GameObject* original = Original();
  if (!original) {
    engine::log::error("{}: a copy source with nothing to copy", gameObject().path());
    return;
  }
  engine::GameObject* copy = MonoSingleton<GameObjectPool>::Instances()->CreateObject(
      original->name(), original, startTouchPos, engine::Quat::identity(), MyGroundLine::ActiveRoom());
  if (!copy) return;
  // A copy of a switched-off original comes out switched off; the finger needs it awake.
  if (!copy->activeSelf()) copy->setActive(true);
  TouchItem* item = copy->getComponent<TouchItem>();
  if (!item) {
    engine::log::error("{}: the copy \"{}\" cannot be carried (no TouchItem); it is given back", gameObject().path(),
                       copy->name());
    MonoSingleton<GameObjectPool>::Instances()->MyDestory(copy);
    return;
  }
  if (Goods* goods = copy->getComponent<Goods>()) goods->ThisSortingOrder(MyConst::DragAddSorting);
  if (DragMoveCam* cam = copy->getComponent<DragMoveCam>()) cam->canMove = true;
  go_TouchItem = engine::Handle<TouchItem>(item);
  // The copy's own lift, before it has the finger: as if the finger had picked it up.
  const engine::Handle<TouchItem> alive(item);
  item->MyOnTouchDown.raise();
  if (!alive.get()) return;
  item->TakeFinger(FingerID, startTouchPos);
  item->canMove = true;
  FingerID = -1;
  // The source is no longer held: a let-go elsewhere must never reach it, and the next
  // finger on it takes a copy of its own.
  touchOn = false;
  // Made right under this finger, the copy would hide the source from a second finger that
  // went down beside it in the same frame (a child's two fingers land together).
  for (engine::Collider* c : copy->getComponents<engine::Collider>()) {
    if (c->is2D() || !c->enabled()) continue;
    c->setEnabled(false);
    startRoutine(ShowToFingersNextFrame(engine::Handle<engine::Collider>(c)));
  }
}

engine::Routine DragToCreateSth::ShowToFingersNextFrame(engine::Handle<engine::Collider> coll) {
  co_await engine::wait::nextFrame();
  if (engine::Collider* c = coll.get()) c->setEnabled(true);
}

DH_REGISTER_COMPONENT(DragToCreateSth);

}  // namespace game
