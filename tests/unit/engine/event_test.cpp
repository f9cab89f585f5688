/*
 * Pins down what an event does when its listener list changes while it is being raised: additions
 * wait for the next raise, removals and clearing act at once. It also covers call order and
 * listeners owned by a subscription.
 */
#include "engine/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Event, RaisesListenersInOrderWithArguments) {
  eng::Event<int, const std::string&> e;
  std::vector<std::string> got;
  e.add([&](int n, const std::string& s) { got.push_back("a" + std::to_string(n) + s); });
  e.add([&](int n, const std::string& s) { got.push_back("b" + std::to_string(n) + s); });
  e.raise(1, "x");
  EXPECT_EQ(got, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Event, ListenerAddedDuringDispatchIsCalledFromTheNextRaise) {
  eng::Event<> e;
  int late = 0;
  e.add([&] { e.add([&] { ++late; }); });
  e.raise();
  EXPECT_EQ(late, 0);
  e.raise();
  EXPECT_EQ(late, 1);  // one added in the first raise; the second raise added another
  // Two late listeners are registered by now, so this raise adds 2 to the count of 1.
  e.raise();
  EXPECT_EQ(late, 3);
}

TEST(Event, ListenerRemovedDuringDispatchIsNotCalledAfterwards) {
  eng::Event<> e;
  std::vector<int> calls;
  // The lambdas capture the tokens by reference because second is assigned only after the first
  // listener exists.
  eng::Event<>::Token second = 0, self = 0;
  e.add([&] { calls.push_back(1); e.remove(second); });
  second = e.add([&] { calls.push_back(2); });
  self = e.add([&] { calls.push_back(3); e.remove(self); });
  e.raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  calls.clear();
  e.raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(Event, ClearDuringDispatchStopsTheRest) {
  eng::Event<> e;
  int after = 0;
  e.add([&] { e.clear(); });
  e.add([&] { ++after; });
  e.raise();
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(e.empty());
}

TEST(Event, SubscriptionRemovesItsListenerWhenGone) {
  eng::Event<int> e;
  int sum = 0;
  {
    eng::Subscription<int> s(e, [&](int v) { sum += v; });
    e.raise(2);
    // The listener moves along and stays registered once: 2 + 3 = 5, and the later 100 reaches
    // nobody.
    eng::Subscription<int> moved = std::move(s);
    e.raise(3);
  }
  e.raise(100);
  EXPECT_EQ(sum, 5);
  EXPECT_TRUE(e.empty());
}

}  // namespace
