// The list adapter: views made from templates in data order, the four reload kinds, and the
// pacing of views made a few per frame.

#include "game/characters/BaseAdapter.hpp"
#include "game/hands/hands_fixture.hpp"

#include <map>

namespace handstest {
namespace {

using game::BaseAdapt::AdapterReloadType;
using game::BaseAdapt::BaseAdapter;
using game::BaseAdapt::CreateType;
using game::BaseAdapt::Item;

// Each bind goes through the adapter's callback into the map, and shown() reads the map back in
// viewList order. The tests thus compare what was bound with the data, without looking into a
// view.
class Adapter : public HandsTest {
 protected:
  void SetUp() override {
    HandsTest::SetUp();
    GameObject* tpl = world().createObject("ViewTemplate");
    tpl->setActive(false);
    GameObject* go = world().createObject("List");
    adapter = go->addComponent<BaseAdapter>();
    adapter->adaptView = tpl;
    // Binding a view again overwrites its entry, which is how the Modify case can see that the
    // middle view took a new item.
    adapter->callback = [this](GameObject* view, const Item& item, int) { bound[view] = item.get<std::string>(); };
    // The runner is static and so shared by all adapters. It must be set before Init, since a
    // reload without it makes no views.
    BaseAdapter::CoroutineFactory = engine::Handle<engine::Component>(adapter);
  }
  void TearDown() override {
    // Cleared before the base fixture is torn down, so that the static handle does not carry this
    // test's adapter into the next one.
    BaseAdapter::CoroutineFactory.reset();
    HandsTest::TearDown();
  }
  static std::vector<Item> items(std::initializer_list<const char*> names) {
    std::vector<Item> out;
    for (const char* n : names) out.emplace_back(n);
    return out;
  }
  static std::vector<Item> count(int n) {
    std::vector<Item> out;
    for (int i = 0; i < n; ++i) out.emplace_back("v" + std::to_string(i));
    return out;
  }
  /// The bound item of each live view, in view order.
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    // A handle may be empty or point at a view already marked as destroyed; both are skipped, so
    // only views that still count are compared.
    for (const auto& h : adapter->viewList)
      if (GameObject* v = h.get(); v && !v->isDestroyed()) out.push_back(bound[v]);
    return out;
  }
  // The name carries the child's index, so views that move up after a removal must be renamed.
  // With no children the loop checks nothing.
  void namesAreInOrder() {
    Transform& t = adapter->transform();
    for (int i = 0; i < t.childCount(); ++i) EXPECT_EQ(t.child(i)->gameObject().name(), "item_" + std::to_string(i));
  }
  BaseAdapter* adapter = nullptr;
  std::map<GameObject*, std::string> bound;
};

TEST_F(Adapter, ImmediatelyMakesEveryViewInTheFrameOfTheReload) {
  adapter->Init(items({"A", "B", "C"}), AdapterReloadType::Clear);
  EXPECT_EQ(shown(), (std::vector<std::string>{"A", "B", "C"}));
  namesAreInOrder();
}

TEST_F(Adapter, ConstantlyMakesNineThenTenThenTheRest) {
  adapter->type = CreateType::Constantly;
  adapter->Init(count(25), AdapterReloadType::Clear);
  // The first batch of 9 is made inside Init, before any frame runs. The next frame adds 10,
  // giving 19, and the one after that the remaining 6 of 25.
  EXPECT_EQ(adapter->viewList.size(), 9u);
  step();
  EXPECT_EQ(adapter->viewList.size(), 19u);
  step();
  EXPECT_EQ(adapter->viewList.size(), 25u);
  step();
  namesAreInOrder();
}

TEST_F(Adapter, EachReloadKindKeepsTheViewsInDataOrder) {
  adapter->Init(items({"A", "B", "C"}), AdapterReloadType::Clear);
  step(2);
  // Kept as a raw pointer to compare identity later: C must keep this very view, not get a new one
  // bound to the same text.
  GameObject* c = adapter->viewList[2].get();

  // A and B go, so C moves from index 2 to index 0 and its view has to become item_0.
  adapter->reloadType = AdapterReloadType::Remove;
  adapter->Reload(items({"C"}));
  step(2);
  EXPECT_EQ(shown(), (std::vector<std::string>{"C"}));
  EXPECT_EQ(adapter->viewList[0].get(), c) << "the view of C is kept";
  namesAreInOrder();

  adapter->reloadType = AdapterReloadType::Add;
  adapter->Reload(items({"C", "D", "E"}));
  step(2);
  EXPECT_EQ(shown(), (std::vector<std::string>{"C", "D", "E"}));
  EXPECT_EQ(adapter->viewList[0].get(), c);
  namesAreInOrder();

  adapter->reloadType = AdapterReloadType::Modify;
  adapter->Reload(items({"C", "X", "E"}));
  step(2);
  EXPECT_EQ(shown(), (std::vector<std::string>{"C", "X", "E"})) << "the middle view re-bound";
  // Still three children: the changed item did not leave an extra view behind.
  EXPECT_EQ(adapter->transform().childCount(), 3);
}

TEST_F(Adapter, WithoutARunnerAReloadMakesNothing) {
  // Even the default kind, which makes its views within Init, needs the runner; without it the
  // reload ends quietly with no views.
  BaseAdapter::CoroutineFactory.reset();
  adapter->Init(items({"A", "B"}), AdapterReloadType::Clear);
  step(2);
  EXPECT_TRUE(adapter->viewList.empty());
  EXPECT_EQ(adapter->transform().childCount(), 0);
}

TEST_F(Adapter, TheFinishNoticeComesAtTheEndOfTheFrame) {
  int finished = 0;
  adapter->CreateInstanceFinishHandle = [&] { ++finished; };
  adapter->Init(items({"A"}), AdapterReloadType::Clear);
  // The view is made during Init, but the notice waits for the coming frame, so a handler set just
  // before a reload is not called from inside it.
  EXPECT_EQ(finished, 0);
  step();
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace handstest
