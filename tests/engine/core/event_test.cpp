/*
 * Checks what an event does when its handler list changes during a raise, and when a handler's
 * owner goes away. Handlers append to a list or bump counters, and those show which of them ran
 * and in what order.
 */
#include <gtest/gtest.h>

#include "engine/core/event.hpp"
#include "probe.hpp"

using namespace engine;

TEST(Event, HandlersRunInOrderAddedAndChangesDuringRaiseAreSafe) {
  Event<int> ev;
  std::vector<std::string> calls;
  Connection second;
  ev.add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    ev.remove(second);                                      // not yet run: skipped
    ev.add([&](int w) { calls.push_back("late " + std::to_string(w)); });  // runs next time
  });
  second = ev.add([&](int) { calls.push_back("second"); });
  Connection self;
  self = ev.add([&](int) {
    calls.push_back("self-removing");
    ev.remove(self);
  });
  ev.raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "self-removing"}));
  calls.clear();
  // The first handler adds another "late" handler in this raise too, yet "late 2" appears once:
  // only the one added during raise(1) runs.
  ev.raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
  Event<> empty;
  empty.raise();  // nothing happens, nothing breaks
  EXPECT_TRUE(empty.empty());
}

TEST(Event, OwnedHandlersAreDroppedOnceTheOwnerIsDestroyed) {
  World w;
  GameObject* a = w.createObject("a");
  GameObject* b = w.createObject("b");
  Event<> ev;
  int aCalls = 0, bCalls = 0;
  ev.add(a, [&] { ++aCalls; });
  // The owner here is a component, not an object; destroying its object b must drop the handler as
  // well.
  ev.add(b->addComponent<probe::Probe>(), [&] { ++bCalls; });
  ev.raise();
  w.destroy(a);
  ev.raise();  // skipped at once, before the end of the frame
  w.step(0);
  w.destroy(b);
  ev.raise();
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 2);
  EXPECT_EQ(ev.count(), 0u);
}
