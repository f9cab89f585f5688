/*
 * Checks who owns shared state and for how long: game::GameState makes its parts on first use and
 * takes them down with itself, and eng::Current keeps one current instance per type. The probe
 * parts report their destruction through g_events, so the order of teardown can be compared as a
 * list.
 */
#include "core/game_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/current.h"

namespace {

// Null except while a test records; it points at that test's local vector and must be cleared
// before the vector goes.
std::vector<std::string>* g_events = nullptr;

struct Counters {
  int combo = 3;
  std::vector<int> history;
};

// The name is read at destruction, which tells a renamed part from a freshly made one.
struct Tracked {
  std::string name = "first";
  ~Tracked() {
    if (g_events) g_events->push_back("gone " + name);
  }
};

struct Later {
  ~Later() {
    if (g_events) g_events->push_back("gone later");
  }
};

TEST(GameState, PartsStartFromTheirStartValuesInEveryNewOwner) {
  {
    game::GameState s;
    EXPECT_EQ(game::gameState<Counters>().combo, 3);
    game::gameState<Counters>().combo = 9;
    game::gameState<Counters>().history.push_back(1);
    EXPECT_EQ(&game::gameState<Counters>(), &s.part<Counters>());
    EXPECT_EQ(s.part<Counters>().combo, 9);
  }
  game::GameState next;  // a second boot
  EXPECT_EQ(game::gameState<Counters>().combo, 3);
  EXPECT_TRUE(game::gameState<Counters>().history.empty());
}

TEST(GameState, PartsGoInReverseOrderOfMakingAndDropRemakes) {
  std::vector<std::string> events;
  g_events = &events;
  {
    game::GameState s;
    s.part<Tracked>().name = "a";
    s.part<Later>();
    s.drop<Tracked>();
    EXPECT_EQ(events, (std::vector<std::string>{"gone a"}));
    // Asking again makes a new Tracked, now younger than Later, so it is the first to go when the
    // owner ends.
    EXPECT_EQ(s.part<Tracked>().name, "first");
    events.clear();
  }
  g_events = nullptr;
  EXPECT_EQ(events, (std::vector<std::string>{"gone first", "gone later"}));
  // The listener's GameState for this test is still alive, yet it does not become current again.
  EXPECT_EQ(game::GameState::current(), nullptr);
}

TEST(GameStateDeathTest, UseWithoutAnOwnerStopsWithAMessage) {
  { game::GameState torn; }  // the newest owner went: none is current now
  ASSERT_EQ(game::GameState::current(), nullptr);
  // The call runs in a child process, so its abort does not end the test program.
  EXPECT_DEATH(game::gameState<Counters>(), "game state used before the boot");
}

struct Screen : eng::Current<Screen> {
  explicit Screen(bool now = true) : eng::Current<Screen>(now) {}
  void take() { makeCurrent(); }
  void give() { releaseCurrent(); }
};

TEST(CurrentInstance, SetWhenMadeClearedWhenDestroyedOrReleased) {
  EXPECT_EQ(Screen::current(), nullptr);
  {
    Screen a;
    EXPECT_EQ(Screen::current(), &a);
    {
      Screen b(false);  // waits until it takes over
      EXPECT_EQ(Screen::current(), &a);
      b.take();
      EXPECT_EQ(Screen::current(), &b);
      // Only the current instance can release the place, so an older screen closing late cannot
      // clear its successor.
      a.give();  // not a's to give: b stays
      EXPECT_EQ(Screen::current(), &b);
    }
    EXPECT_EQ(Screen::current(), nullptr);  // b went: no stale pointer
    a.take();
    a.give();
    EXPECT_EQ(Screen::current(), nullptr);
  }
}

}  // namespace
