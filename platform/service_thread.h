// The thread a stand-in device service (ads, app store, offerwall) runs its work on, the way the
// real libraries run theirs: tasks run one at a time in the order they were posted; timed tasks
// run once the service's clock, moved on by the game (advanceClock, in game seconds), reaches
// their time, in the order of their times (then of posting). Nothing runs after stop(); tasks
// still queued then are dropped. Safe to call from any thread; a task may post more tasks.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace plat {

class ServiceThread {
 public:
  ServiceThread();
  ~ServiceThread();  // stop()
  ServiceThread(const ServiceThread&) = delete;
  ServiceThread& operator=(const ServiceThread&) = delete;

  // Runs `task` on the thread soon; false (and dropped) once stopped.
  bool post(std::function<void()> task);
  // Runs `task` once the clock has reached `when`.
  void at(double when, std::function<void()> task);
  // `seconds` after the clock's time now.
  void after(double seconds, std::function<void()> task) { at(clock() + seconds, std::move(task)); }
  // Moves the clock on (never back).
  void advanceClock(double now);
  double clock() const;
  // Waits until nothing is running, queued or due (true), or `seconds` of real time passed.
  bool waitIdle(double seconds);
  bool onThread() const { return std::this_thread::get_id() == thread_.get_id(); }
  bool stopped() const;
  // Ends the thread after the task that runs now; joins it (not from the thread itself).
  void stop();

 private:
  void run();
  bool dueLocked() const { return !timed_.empty() && timed_.begin()->first.first <= clock_; }
  bool idleLocked() const { return !busy_ && tasks_.empty() && !dueLocked(); }

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> tasks_;
  std::multimap<std::pair<double, std::uint64_t>, std::function<void()>> timed_;
  std::uint64_t nextSeq_ = 0;
  double clock_ = 0;
  bool stop_ = false, busy_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace plat
