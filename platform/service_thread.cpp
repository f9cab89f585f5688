/*
 * Runs posted closures one at a time on a thread of its own. post() and at() fill two containers
 * under one mutex, and run() takes from the posted ones first, then from the timed ones that the
 * clock has reached. wake_ tells the worker to look again, and idle_ tells waitIdle() that the
 * work has run out or the thread was stopped.
 */
#include "platform/service_thread.h"

#include <chrono>

namespace plat {

ServiceThread::ServiceThread() : thread_([this] { run(); }) {}

ServiceThread::~ServiceThread() { stop(); }

void ServiceThread::stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  idle_.notify_all();
  // A task that calls stop() would wait for itself here, so on the worker the join is left to a
  // later call from another thread.
  if (thread_.joinable() && !onThread()) thread_.join();
}

bool ServiceThread::stopped() const {
  std::lock_guard lock(mutex_);
  return stop_;
}

bool ServiceThread::post(std::function<void()> task) {
  if (!task) return false;
  {
    std::lock_guard lock(mutex_);
    if (stop_) return false;
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
  return true;
}

void ServiceThread::at(double when, std::function<void()> task) {
  if (!task) return;
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    // The sequence number settles equal times by posting order: (5.0, 3) runs before (5.0, 4).
    timed_.emplace(std::make_pair(when, nextSeq_++), std::move(task));
  }
  wake_.notify_one();
}

void ServiceThread::advanceClock(double now) {
  {
    std::lock_guard lock(mutex_);
    if (now > clock_) clock_ = now;
  }
  wake_.notify_one();
}

double ServiceThread::clock() const {
  std::lock_guard lock(mutex_);
  return clock_;
}

bool ServiceThread::waitIdle(double seconds) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stop_ || idleLocked(); });
}

void ServiceThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !tasks_.empty() || dueLocked(); });
    if (stop_) break;
    std::function<void()> task;
    if (!tasks_.empty()) {
      task = std::move(tasks_.front());
      tasks_.pop_front();
    } else {
      auto first = timed_.begin();
      task = std::move(first->second);
      timed_.erase(first);
    }
    busy_ = true;
    lock.unlock();
    task();
    // Destroyed while unlocked, so destructors of captured objects may call post(), and while
    // busy_ is still set, so the work does not count as finished before they are.
    task = nullptr;
    lock.lock();
    busy_ = false;
    if (idleLocked()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace plat
