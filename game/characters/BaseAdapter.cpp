/*
 * Compares a new data list with the last one accepted and brings the views into line with it.
 * Reload records the differences in modifyList and removes unwanted views at once; CreateInstance
 * then makes or re-binds views from its own copy, possibly over several frames. Items and views
 * correspond by position, so each view is inserted at its item's index.
 */
#include "game/characters/BaseAdapter.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace game::BaseAdapt {

engine::Handle<engine::Component> BaseAdapter::CoroutineFactory;

void BaseAdapter::declareFields(engine::Fields& f) {
  f.field("adaptView", &BaseAdapter::adaptView)
      .field("adapterKeys", &BaseAdapter::adapterKeys)
      .field("adapterValues", &BaseAdapter::adapterValues)
      .field("type", &BaseAdapter::type)
      .field("aType", &BaseAdapter::aType)
      .field("reloadType", &BaseAdapter::reloadType)
      .field("rate", &BaseAdapter::rate)
      .field("ifHide", &BaseAdapter::ifHide);
}

// Needs callback and adaptView set beforehand; without either, nothing changes.
void BaseAdapter::Init(const std::vector<Item>& objList, AdapterReloadType _reloadType) {
  if (!callback || !adaptView) return;
  curDataList = objList;
  reloadType = _reloadType;
  Reload(objList);
}

// adapterKeys and adapterValues pair up by position, while keys holds one entry per item:
// objKeys[i] picks the template of item i. aType is not set here, and CreateAt ignores the keys
// when it is Single.
void BaseAdapter::Init(const std::vector<Item>& objList, const std::vector<std::string>& keys,
                       AdapterReloadType _reloadType) {
  if (!multiCallback || keys.empty() || adapterKeys.empty() || adapterValues.empty() ||
      adapterKeys.size() != adapterValues.size())
    return;
  objKeys = keys;
  curDataList = objList;
  reloadType = _reloadType;
  Reload(objList);
}

void BaseAdapter::DestroyAllViews() {
  for (const auto& h : viewList)
    if (engine::GameObject* v = h.get()) world().destroy(v);
  viewList.clear();
}

void BaseAdapter::ClearView(AdapterReloadType loadType) {
  reloadType = loadType;
  if (reloadType == AdapterReloadType::Clear) DestroyAllViews();
}

// An empty list returns at once, even with Clear; taking all views away goes through ClearView.
void BaseAdapter::Reload(const std::vector<Item>& newDataList) {
  if (newDataList.empty()) return;
  switch (reloadType) {
    case AdapterReloadType::Clear:
      DestroyAllViews();
      modifyList.clear();
      for (size_t i = 0; i < newDataList.size(); ++i) modifyList[int(i)] = newDataList[i];
      break;
    case AdapterReloadType::Add:
      modifyList.clear();
      // Indexes are positions in the new list: [A, B] becoming [A, X, B] records only X at 1.
      for (size_t i = 0; i < newDataList.size(); ++i)
        if (std::find(lastDataList.begin(), lastDataList.end(), newDataList[i]) == lastDataList.end())
          modifyList[int(i)] = newDataList[i];
      break;
    case AdapterReloadType::Remove:
      modifyList.clear();
      // The view of an old item is found by where that item stood among the items still kept.
      for (size_t i = 0, view = 0; i < lastDataList.size(); ++i) {
        if (std::find(newDataList.begin(), newDataList.end(), lastDataList[i]) != newDataList.end()) {
          ++view;
          continue;
        }
        // Erasing moves the next view into this position, so the counter stays. From [A, B, C] to
        // [A, C], A raises it to 1, B's view is erased at 1, and C's view then stands there.
        if (view < viewList.size()) {
          if (engine::GameObject* v = viewList[view].get()) world().destroy(v);
          viewList.erase(viewList.begin() + long(view));
        }
      }
      break;
    case AdapterReloadType::Modify:
      modifyList.clear();
      if (lastDataList.size() < newDataList.size()) {
        engine::log::warn("{}: a list cannot be modified into a longer one ({} items, {} before)", gameObject().path(),
                          newDataList.size(), lastDataList.size());
        // Leaves before lastDataList is replaced, so the next reload still compares with the last
        // accepted list.
        return;
      }
      for (size_t i = 0; i < newDataList.size(); ++i)
        if (newDataList[i] != lastDataList[i]) modifyList[int(i)] = newDataList[i];
      break;
  }
  // Read before lastDataList is overwritten, because Add needs the earlier count.
  const size_t oldCount = lastDataList.size();
  lastDataList = newDataList;
  addedUpTo_ = oldCount;
  if (engine::Component* runner = CoroutineFactory.get()) runner->startRoutine(CreateInstance(engine::Handle<BaseAdapter>(this)));
}

void BaseAdapter::CreateAt(int n, const Item& item) {
  if (aType == AdapterType::Single)
    CreateOneInstance(n, item);
  else
    CreateOneInstance(n < int(objKeys.size()) ? objKeys[size_t(n)] : std::string(), n, item);
}

// Runs on the shared runner and can outlast the adapter, so self is looked up again after each
// pause. Mode and items are copied first, since another Reload may replace them during a wait.
// Remove matches no branch and goes straight to the renaming.
engine::Routine BaseAdapter::CreateInstance(engine::Handle<BaseAdapter> self) {
  BaseAdapter* a = self.get();
  if (!a) co_return;
  const AdapterReloadType kind = a->reloadType;
  const std::map<int, Item> items = a->modifyList;
  if (kind == AdapterReloadType::Clear) {
    // With a rate of 1 both the remainder and rate - 1 are 0, so a pause follows every view.
    int n = 0;
    for (const auto& [index, item] : items) {
      if (!(a = self.get())) co_return;
      a->CreateAt(n, item);
      ++n;
      // Counted after the view: with a rate of 10 the pauses come after the 9th, 19th, ...
      if (a->type == CreateType::Constantly && a->rate > 0 && n % a->rate == a->rate - 1)
        co_await engine::wait::nextFrame();
    }
  } else if (kind == AdapterReloadType::Add) {
    // Two old items and one added give 3, so indexes 0 to 2 are walked. The order must ascend:
    // each insertion pushes later views towards their final places.
    const int last = int(a->addedUpTo_ + items.size());
    for (int i = 0; i < last; ++i) {
      if (!(a = self.get())) co_return;
      if (auto it = items.find(i); it != items.end()) a->CreateAt(i, it->second);
      if (a->type == CreateType::Constantly && a->rate == 1) co_await engine::wait::nextFrame();
    }
  } else if (kind == AdapterReloadType::Modify) {
    for (const auto& [i, item] : items) {
      if (i >= int(a->viewList.size())) continue;
      engine::GameObject* view = a->viewList[size_t(i)].get();
      if (a->aType == AdapterType::Single) {
        if (a->callback) a->callback(view, item, i);
      } else if (a->multiCallback) {
        a->multiCallback(i < int(a->objKeys.size()) ? a->objKeys[size_t(i)] : std::string(), view, item, i);
      }
    }
  }
  if (!(a = self.get())) co_return;
  a->ResortItemName();
  co_await engine::wait::endOfFrame();
  if ((a = self.get()) && a->CreateInstanceFinishHandle) a->CreateInstanceFinishHandle();
}

void BaseAdapter::CreateOneInstance(const std::string& key, int index, const Item& t) {
  auto k = std::find(adapterKeys.begin(), adapterKeys.end(), key);
  if (k == adapterKeys.end()) return;
  const size_t at = size_t(k - adapterKeys.begin());
  engine::GameObject* tpl = at < adapterValues.size() ? adapterValues[at].get() : nullptr;
  if (!tpl) return;
  engine::GameObject* view = world().instantiate(*tpl, &gameObject());
  view->transform().setSiblingIndex(index);
  view->transform().setLocalScale({1, 1, 1});
  view->transform().setLocalPosition({0, 0, 0});
  view->setName("item_" + std::to_string(index));
  // The minimum keeps the insertion point inside the list: index 5 with three views inserts at 3.
  viewList.insert(viewList.begin() + std::min<long>(index, long(viewList.size())), engine::Handle<engine::GameObject>(view));
  if (multiCallback) multiCallback(key, view, t, index);
}

void BaseAdapter::CreateOneInstance(int index, const Item& t) {
  engine::GameObject* tpl = adaptView.get();
  if (!tpl) return;
  engine::GameObject* view = world().instantiate(*tpl, &gameObject());
  view->transform().setSiblingIndex(index);
  view->transform().setLocalScale({1, 1, 1});
  view->transform().setLocalPosition({0, 0, 0});
  view->setName("item_" + std::to_string(index));
  viewList.insert(viewList.begin() + std::min<long>(index, long(viewList.size())), engine::Handle<engine::GameObject>(view));
  // Called last, so the binding finds the view already placed, named and listed.
  if (callback) callback(view, t, index);
}

// Insertions and removals shift positions, which leaves earlier names out of date. Every child is
// renumbered, including one that is not in viewList.
void BaseAdapter::ResortItemName() {
  for (int i = 0; i < transform().childCount(); ++i) transform().child(i)->gameObject().setName("item_" + std::to_string(i));
}

DH_REGISTER_COMPONENT(BaseAdapter);

}  // namespace game::BaseAdapt
