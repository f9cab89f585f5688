// Routines: timed behaviour written as C++20 coroutines on virtual time.
//
//   eng::Routine Blink(Node* n) {
//     co_await eng::wait(0.3f);            // virtual seconds
//     co_await eng::nextFrame();
//     co_await eng::until([&] { return done; });   // checked once per frame
//     co_await eng::endOfFrame();
//     co_await SubRoutine();               // runs a nested routine to its end
//   }
//   behaviour->startRoutine(Blink(node));
//
// A routine is owned by the behaviour that started it and is stopped (its frame destroyed,
// never resumed again) when that behaviour is disabled or destroyed. Routines due at the same
// time resume in the order they went to sleep.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    // The routine waiting for this one (nested co_await), resumed when this one ends.
    std::coroutine_handle<> continuation;
    // Shared with the scheduler and the owner: set when the routine is stopped or done.
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { auto h = handle_; handle_ = {}; return h; }

  // Awaiting a routine runs it nested; the caller resumes when it finishes.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept;
  void await_resume() noexcept {}

 private:
  Handle handle_;
};

// Awaitables. They work only inside a routine started through a Behaviour (or the engine).
struct WaitSeconds { float seconds; bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h); void await_resume() noexcept {} };
struct WaitFrame { bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h); void await_resume() noexcept {} };
struct WaitUntil { std::function<bool()> pred; bool await_ready() const { return pred && pred(); }
  void await_suspend(std::coroutine_handle<> h); void await_resume() noexcept {} };
// Resumes at the end of the current frame (after tweens and node removal, before the
// end-of-frame hooks).
struct WaitEndOfFrame { bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h); void await_resume() noexcept {} };

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitFrame nextFrame() { return {}; }
inline WaitUntil until(std::function<bool()> pred) { return {std::move(pred)}; }
inline WaitEndOfFrame endOfFrame() { return {}; }

// Handle to a running routine: stop it or ask whether it is still running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool running() const;
  void stop();
  std::uint64_t id() const { return id_; }
 private:
  friend class RoutineScheduler;
  std::uint64_t id_ = 0;
  class RoutineScheduler* scheduler_ = nullptr;
  std::weak_ptr<void> alive_;   // expires with the scheduler
};

}  // namespace eng
