// The locked queue through which other threads hand work to the main thread: any thread posts
// a task, the main thread runs what was posted once per frame (drain()). Tasks posted while a
// drain runs wait for the next one, so a task that posts again never loops within a frame.
// Nothing posted here runs off the main thread, so a task may touch game state.
#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace plat {

class MainThreadQueue {
 public:
  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Any thread: adds a task for the next drain.
  void post(std::function<void()> task);
  // Main thread: runs every task posted before the call, in posting order; returns how many.
  std::size_t drain();
  // Any thread: tasks waiting for the next drain.
  std::size_t pending() const;
  // Drops every waiting task unrun (at shut-down, before what the tasks refer to goes away).
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace plat
