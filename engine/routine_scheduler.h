// Runs routines on the engine's virtual time: keeps every started routine's coroutine frame,
// what it waits for, and resumes it when due (step 4 of a frame, or step 7 for end-of-frame
// waits). Stopping a routine destroys its frame (and the frames of routines nested in it).
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/routine.h"

namespace eng {

class Engine;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Engine& engine);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine to its first suspension; the handle reports it as running until it ends.
  RoutineHandle start(Routine r);
  void stop(std::uint64_t id);
  bool running(std::uint64_t id) const;
  // Resumes routines whose wait is over (frame step 4).
  void resumeDue();
  // Resumes routines waiting for the end of the frame (frame step 7).
  void resumeEndOfFrame();
  // Destroys every routine frame.
  void stopAll();
  std::size_t count() const { return entries_.size(); }

  // Used by the awaitables: the routine being executed suspends on a condition.
  enum class Wait { None, Seconds, Frame, Until, EndOfFrame };
  static bool suspendCurrent(Wait kind, double seconds, std::function<bool()> pred, std::coroutine_handle<> h);
  // Used by a routine's promise when an exception escapes it.
  static void failCurrent();
  static bool currentFailed();
  struct Entry;  // one started routine (internal)

 private:
  void resume(std::uint64_t id);
  void finish(std::uint64_t id);
  const Engine& engine_;
  std::map<std::uint64_t, std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1, nextSeq_ = 1;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace eng
