// One piece of the bot's play that spans engine frames, as a coroutine: it runs until it waits
// for the next frame (the bot's Frame awaiter parks it) and is resumed by whoever steps the
// engine, the headless loop or the window's per-frame hook. Awaiting a BotTask runs it to its
// end, across as many frames as it takes; an exception inside reaches the awaiting task.
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace app {

class BotTask {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    BotTask get_return_object() { return BotTask(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> finished) noexcept {
        auto next = finished.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  BotTask() = default;
  explicit BotTask(Handle coroutine) : handle_(coroutine) {}
  BotTask(BotTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  BotTask& operator=(BotTask&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  BotTask(const BotTask&) = delete;
  BotTask& operator=(const BotTask&) = delete;
  ~BotTask() {
    if (handle_) handle_.destroy();
  }

  // Awaiting: the task starts at once and the awaiting one goes on when it has ended.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    return handle_;
  }
  void await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

  // For the outermost task: its handle (to start it) and whether it has ended.
  std::coroutine_handle<> handle() const { return handle_; }
  bool done() const { return !handle_ || handle_.done(); }
  void rethrowIfFailed() const { await_resume(); }

 private:
  Handle handle_;
};

}  // namespace app
