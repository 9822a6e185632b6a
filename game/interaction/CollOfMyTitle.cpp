/*
 * Keeps lists of colliders by title and by food kind, with the same helpers serving both tables.
 * Adding and removing clean the list they touch, while lookups hand out the stored list as it is.
 */
#include "game/interaction/CollOfMyTitle.hpp"

#include <algorithm>

namespace game {

namespace {

void Prune(CollOfMyTitle::CollList& list) {
  std::erase_if(list, [](const engine::Handle<engine::Collider>& h) { return h.get() == nullptr; });
}

void AddTo(CollOfMyTitle::CollList& list, engine::Collider& coll) {
  Prune(list);
  const engine::ObjectId id = coll.id();
  // Compared by object id, so adding a listed collider again changes nothing.
  if (std::none_of(list.begin(), list.end(), [id](const auto& h) { return h.id() == id; })) list.emplace_back(&coll);
}

void RemoveFrom(CollOfMyTitle::CollList& list, const engine::Collider& coll) {
  const engine::ObjectId id = coll.id();
  // Entries whose collider has gone are dropped in the same pass.
  std::erase_if(list, [id](const engine::Handle<engine::Collider>& h) { return h.id() == id || !h.get(); });
}

template <class Key>
const CollOfMyTitle::CollList& FindIn(const std::map<Key, CollOfMyTitle::CollList>& registry, Key key) {
  // One shared empty list lets a lookup return a reference for an unknown key without creating
  // that key.
  static const CollOfMyTitle::CollList kEmpty;
  auto it = registry.find(key);
  return it == registry.end() ? kEmpty : it->second;
}

}  // namespace

void CollOfMyTitle::declareFields(engine::Fields&) {}

void CollOfMyTitle::Add(_MyTitleEnum title, engine::Collider& coll) { AddTo(AllTitleColl()[title], coll); }

void CollOfMyTitle::Remove(_MyTitleEnum title, const engine::Collider& coll) {
  // Uses find because operator[] would create the key just to remove from it.
  if (auto it = AllTitleColl().find(title); it != AllTitleColl().end()) RemoveFrom(it->second, coll);
}

void CollOfMyTitle::AddFood(FoodEnum kind, engine::Collider& coll) { AddTo(AllFoodTitleColl()[kind], coll); }

void CollOfMyTitle::RemoveFood(FoodEnum kind, const engine::Collider& coll) {
  if (auto it = AllFoodTitleColl().find(kind); it != AllFoodTitleColl().end()) RemoveFrom(it->second, coll);
}

// This is the live list: adding or removing under the same title while iterating invalidates the
// iterators. Handles in it may have gone null since the last change, so check each one.
const CollOfMyTitle::CollList& CollOfMyTitle::Titles(_MyTitleEnum title) { return FindIn(AllTitleColl(), title); }

const CollOfMyTitle::CollList& CollOfMyTitle::Foods(FoodEnum kind) { return FindIn(AllFoodTitleColl(), kind); }

DH_REGISTER_COMPONENT(CollOfMyTitle);

}  // namespace game
