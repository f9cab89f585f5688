// A synchronous multicast event. Listeners may add or remove listeners (themselves included)
// while the event is being raised: a listener removed during dispatch is not called afterwards,
// one added during dispatch is first called on the next raise.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  // Adds a listener; keep the token to remove it.
  Token add(Handler h);
  void remove(Token t);
  void raise(Args... args);
  bool empty() const;
  void clear();

 private:
  struct Slot { Token token; Handler handler; bool alive; };
  std::vector<std::shared_ptr<Slot>> slots_;
  Token next_ = 1;
};

// Removes its listener when it goes out of scope (a member of the listening behaviour).
template <class... Args>
class Subscription {
 public:
  Subscription() = default;
  Subscription(Event<Args...>& e, typename Event<Args...>::Handler h) : event_(&e), token_(e.add(std::move(h))) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& o) noexcept { *this = std::move(o); }
  Subscription& operator=(Subscription&& o) noexcept {
    reset(); event_ = o.event_; token_ = o.token_; o.event_ = nullptr; return *this;
  }
  ~Subscription() { reset(); }
  void reset() { if (event_) event_->remove(token_); event_ = nullptr; }
 private:
  Event<Args...>* event_ = nullptr;
  typename Event<Args...>::Token token_ = 0;
};

template <class... Args>
typename Event<Args...>::Token Event<Args...>::add(Handler h) {
  Token t = next_++;
  slots_.push_back(std::make_shared<Slot>(Slot{t, std::move(h), true}));
  return t;
}
template <class... Args>
void Event<Args...>::remove(Token t) {
  for (auto it = slots_.begin(); it != slots_.end(); ++it)
    if ((*it)->token == t) { (*it)->alive = false; slots_.erase(it); return; }
}
template <class... Args>
void Event<Args...>::raise(Args... args) {
  if (slots_.empty()) return;
  auto snapshot = slots_;
  for (auto& s : snapshot)
    if (s->alive) s->handler(args...);
}
template <class... Args>
bool Event<Args...>::empty() const { return slots_.empty(); }
template <class... Args>
void Event<Args...>::clear() { for (auto& s : slots_) s->alive = false; slots_.clear(); }

}  // namespace eng
