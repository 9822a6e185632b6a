#include "game/interaction/MyTitle.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/characters/Character.hpp"
#include "game/interaction/CollOfMyTitle.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/MyGroundLine.hpp"

namespace game {

namespace {

// The titles of a character are listed by the character itself, as it comes and goes; a
// door title inside one is left to it.
bool InsideCharacter(const engine::GameObject& go) { return go.getComponentInParent<Character>(true) != nullptr; }

}  // namespace

void MyTitle::declareFields(engine::Fields& f) {
  f.field("Mytitle", &MyTitle::Mytitle)
      .field("maxCount", &MyTitle::maxCount)
      .field("itemCount", &MyTitle::itemCount)
      .field("XPointCount", &MyTitle::XPointCount)
      .field("YPointCount", &MyTitle::YPointCount)
      .field("putInEase", &MyTitle::putInEase)
      .field("howDoWenSetFull", &MyTitle::howDoWenSetFull)
      .field("endPos", &MyTitle::endPos)
      .field("limitWidth", &MyTitle::limitWidth)
      .field("limitHeight", &MyTitle::limitHeight)
      .field("onlyInclude", &MyTitle::onlyInclude);
}

engine::Transform* MyTitle::PutInSth(engine::Transform& tran) {
  ++itemCount;
  engine::Transform& self = transform();
  tran.setParent(&self, true);

  engine::Transform* pushed = nullptr;
  if (maxCount != -1 && itemCount > maxCount) {
    // The things in a title are its last children, the oldest first.
    const int index = self.childCount() - itemCount;
    pushed = index >= 0 ? self.child(index) : nullptr;
    if (!pushed) {
      // The count no longer matches the children (something left without being taken out):
      // nothing to push out, and the count follows what is really there.
      engine::log::warn("MyTitle: \"{}\" counts {} things but has {} children", gameObject().path(), itemCount,
                        self.childCount());
      itemCount = std::max(itemCount - 1, 0);
    } else {
      pushed->setParent(MyGroundLine::ActiveRoom(), true);
      itemCount = std::max(itemCount - 1, 0);
      if (Goods* g = pushed->gameObject().getComponent<Goods>()) g->ThisSortingOrder(0);
      onChildRemoved.raise(pushed);
    }
  }
  onChildAdded.raise(&tran);
  return pushed;
}

void MyTitle::onEnable() { RegisterDoor(); }

void MyTitle::start() { RegisterDoor(); }

void MyTitle::onDisable() { UnregisterDoor(); }

void MyTitle::RegisterDoor() {
  if (Mytitle != _MyTitleEnum::door || InsideCharacter(gameObject())) return;
  for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) {
    CollOfMyTitle::Add(_MyTitleEnum::door, *c);
    const engine::ObjectId id = c->id();
    if (std::none_of(registeredDoorColl_.begin(), registeredDoorColl_.end(),
                     [id](const auto& h) { return h.id() == id; }))
      registeredDoorColl_.emplace_back(c);
  }
}

void MyTitle::UnregisterDoor() {
  for (const engine::Handle<engine::Collider>& h : registeredDoorColl_) {
    if (engine::Collider* c = h.get()) CollOfMyTitle::Remove(_MyTitleEnum::door, *c);
  }
  registeredDoorColl_.clear();
  // Colliders destroyed before the title went are dropped from the list as well.
  if (auto it = CollOfMyTitle::AllTitleColl().find(_MyTitleEnum::door); it != CollOfMyTitle::AllTitleColl().end())
    std::erase_if(it->second, [](const engine::Handle<engine::Collider>& h) { return !h.get(); });
}

DH_REGISTER_COMPONENT(MyTitle);

}  // namespace game
