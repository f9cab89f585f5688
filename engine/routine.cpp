/*
 * Links coroutine frames to the scheduler. Each wait awaitable passes its condition and the
 * suspended handle to suspendCurrent, while nested routines pass control directly to each other
 * through the continuation stored in the promise.
 */
#include "engine/routine.h"

#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/routine_scheduler.h"

namespace eng {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  *h.promise().finished = true;
  // A failed routine does not hand control back to the routine awaiting it: the scheduler
  // stops the whole chain.
  if (h.promise().continuation && !RoutineScheduler::currentFailed()) return h.promise().continuation;
  // Returns control to whoever called resume(), leaving this frame suspended at its end until its
  // owner destroys it.
  return std::noop_coroutine();
}

// Rethrows only to read the message. The failure mark must be set here, since the final awaiter
// runs next and checks it.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    log::error("routine stopped by an exception");
  }
  RoutineScheduler::failCurrent();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> caller) noexcept {
  // Must be set before the nested routine starts, which happens as soon as its handle is returned,
  // because it may finish without suspending.
  handle_.promise().continuation = caller;
  return handle_;
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) {
  RoutineScheduler::suspendCurrent(RoutineScheduler::Wait::Seconds, seconds, nullptr, h);
}

void WaitFrame::await_suspend(std::coroutine_handle<> h) {
  RoutineScheduler::suspendCurrent(RoutineScheduler::Wait::Frame, 0, nullptr, h);
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) {
  RoutineScheduler::suspendCurrent(RoutineScheduler::Wait::Until, 0, std::move(pred), h);
}

void WaitEndOfFrame::await_suspend(std::coroutine_handle<> h) {
  RoutineScheduler::suspendCurrent(RoutineScheduler::Wait::EndOfFrame, 0, nullptr, h);
}

// alive_ is tested first because scheduler_ is a raw pointer that dangles once the scheduler is
// gone.
bool RoutineHandle::running() const { return !alive_.expired() && scheduler_ && scheduler_->running(id_); }

void RoutineHandle::stop() {
  if (!alive_.expired() && scheduler_) scheduler_->stop(id_);
}

}  // namespace eng

