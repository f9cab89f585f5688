// The locked queue between other threads and the main thread.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/main_thread_queue.h"

namespace {

// Checks a task queue that several threads fill and one thread empties. Posted lambdas run inside
// drain(), on the thread that calls it, and drain() returns how many ran. Tasks from one poster
// keep their order, a task posted by a running task waits for the following drain, and clear()
// discards what is waiting.
TEST(MainThreadQueue, TasksFromManyThreadsRunOnTheDrainingThreadInEachThreadsOrder) {
  plat::MainThreadQueue queue;
  constexpr int kThreads = 4, kEach = 500;
  // Needs no lock of its own: the tasks that fill it run only inside drain() on the test's thread.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread::id> ranOn;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        queue.post([&, t, i] {
          seen[static_cast<std::size_t>(t)].push_back(i);
          ranOn.push_back(std::this_thread::get_id());
        });
    });
  // Counts finished tasks up to 4 * 500 = 2000, so the loop cannot end while a post is
  // outstanding.
  std::size_t ran = 0;
  // The main thread drains while the others still post.
  while (ran < static_cast<std::size_t>(kThreads * kEach)) {
    ran += queue.drain();
    std::this_thread::yield();
  }
  for (auto& p : posters) p.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[static_cast<std::size_t>(t)].size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)], i);
  }
  for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadQueue, ATaskPostedWhileDrainingWaitsForTheNextDrain) {
  plat::MainThreadQueue queue;
  int second = 0;
  queue.post([&] { queue.post([&] { second += 1; }); });
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(queue.pending(), 1u);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(second, 1);
}

TEST(MainThreadQueue, ClearDropsWaitingTasksUnrun) {
  plat::MainThreadQueue queue;
  bool ran = false;
  queue.post([&] { ran = true; });
  queue.clear();
  EXPECT_EQ(queue.drain(), 0u);
  EXPECT_FALSE(ran);
}

}  // namespace
