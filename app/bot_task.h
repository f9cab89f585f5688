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
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto c = h.promise().continuation;
        return c ? c : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  BotTask() = default;
  explicit BotTask(Handle h) : h_(h) {}
  BotTask(BotTask&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  BotTask& operator=(BotTask&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  BotTask(const BotTask&) = delete;
  BotTask& operator=(const BotTask&) = delete;
  ~BotTask() {
    if (h_) h_.destroy();
  }

  // Awaiting: the task starts at once and the awaiting one goes on when it has ended.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    h_.promise().continuation = awaiting;
    return h_;
  }
  void await_resume() const {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

  // For the outermost task: its handle (to start it) and whether it has ended.
  std::coroutine_handle<> handle() const { return h_; }
  bool done() const { return !h_ || h_.done(); }
  void rethrowIfFailed() const { await_resume(); }

 private:
  Handle h_;
};

}  // namespace app
