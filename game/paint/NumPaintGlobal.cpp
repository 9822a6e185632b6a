#include "game/paint/NumPaintGlobal.hpp"

#include "game/frame/FindHelper.hpp"

namespace game {

void NumPaintGlobal::declareFields(engine::Fields& f) {
  f.field("leftDown_Tf", &NumPaintGlobal::leftDown_Tf).field("rightUp_Tf", &NumPaintGlobal::rightUp_Tf);
}

void NumPaintGlobal::awake() {
  if (!leftDown_Tf)
    if (engine::Transform* t = FindHelper::FindChild(&transform(), "LeftDown"))
      leftDown_Tf = engine::Handle<engine::GameObject>(&t->gameObject());
  if (!rightUp_Tf)
    if (engine::Transform* t = FindHelper::FindChild(&transform(), "RightUp"))
      rightUp_Tf = engine::Handle<engine::GameObject>(&t->gameObject());
}

DH_REGISTER_COMPONENT(NumPaintGlobal);

}  // namespace game
