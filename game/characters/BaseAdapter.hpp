#pragma once
// A data-bound list of views: each data item gets a view made from a template under the
// adapter's object, in data order, bound to its item by a callback. A reload rebuilds all
// (Clear), adds views for new items (Add), removes the views of items gone (Remove) or
// re-binds changed items (Modify). Views are made all at once or a few per frame; the
// making runs as a routine on a shared runner (CoroutineFactory): without one, a reload
// makes nothing.
//
// Data items are JSON values compared by value (the lists come from documents).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/enum.hpp"
#include "engine/core/json.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"

namespace game::BaseAdapt {

DH_ENUM(CreateType, Constantly = 1, Immediately = 2)
DH_ENUM(AdapterReloadType, Clear = 1, Add = 2, Remove = 3, Modify = 4)
DH_ENUM(AdapterType, Single = 0, Multiple = 1)

using Item = engine::Json;
/// Binds item `obj` to view `go` at list index `position`.
using ViewDataBindingCallback = std::function<void(engine::GameObject* go, const Item& obj, int position)>;
/// The same, with the view's key.
using ViewDataBindingMultiCallback =
    std::function<void(const std::string& key, engine::GameObject* go, const Item& obj, int position)>;

/// For data items that compare themselves.
class IViewDataItem {
 public:
  virtual ~IViewDataItem() = default;
  virtual bool EntireEqual(const IViewDataItem& other) const = 0;
};

class BaseAdapter : public engine::Component {
 public:
  /// Runs every adapter's making routine; set by the manager that owns the lists.
  static engine::Handle<engine::Component> CoroutineFactory;

  std::vector<engine::Handle<engine::GameObject>> viewList;
  std::vector<Item> lastDataList;
  std::vector<Item> curDataList;
  engine::Handle<engine::GameObject> adaptView;
  std::vector<std::string> adapterKeys;
  std::vector<engine::Handle<engine::GameObject>> adapterValues;
  CreateType type = CreateType::Immediately;
  AdapterType aType = AdapterType::Single;
  AdapterReloadType reloadType = AdapterReloadType::Clear;
  /// With Constantly: one frame's pause after every `rate` views (0 or -1: never).
  int rate = 10;
  bool ifHide = true;
  ViewDataBindingCallback callback;
  ViewDataBindingMultiCallback multiCallback;
  std::function<void()> CreateInstanceFinishHandle;
  std::vector<std::string> objKeys;
  std::map<int, Item> modifyList;

  static void declareFields(engine::Fields& f);

  void Init(const std::vector<Item>& objList, AdapterReloadType _reloadType);
  void Init(const std::vector<Item>& objList, const std::vector<std::string>& keys, AdapterReloadType _reloadType);
  void ClearView(AdapterReloadType loadType);
  void Reload(const std::vector<Item>& newDataList);
  void CreateOneInstance(const std::string& key, int index, const Item& t);
  void CreateOneInstance(int index, const Item& t);
  void ResortItemName();

 private:
  static engine::Routine CreateInstance(engine::Handle<BaseAdapter> self);
  void CreateAt(int n, const Item& item);
  void DestroyAllViews();
  // Items before the reload being made (Add walks the old and the new together).
  size_t addedUpTo_ = 0;
};

}  // namespace game::BaseAdapt
