/*
 * Simulates an offerwall and its server with delayed tasks on a service thread. A public call
 * checks the state under mutex_ and schedules a task through at(); when its delay has passed, the
 * task takes the same lock, changes the state and queues the listener's callback with post().
 * Changes to the balance are saved to the server file before the callback is queued. Time moves
 * only as advanceClock() is called, and connected_, loading_ and the other flags keep a step from
 * being started twice.
 */
#include "platform/offerwall_service.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "platform/data_dir.h"

namespace plat {

namespace {
constexpr const char* kTag = "offerwall";
}

std::optional<OfferwallServerState> readOfferwallServer(std::string_view text) {
  const auto j = nlohmann::json::parse(text, nullptr, false);
  // A balance such as 12.5 is no integer, so the whole text is rejected; a missing "spent" list is
  // accepted as empty.
  if (j.is_discarded() || !j.is_object() || !j.contains("balance") || !j["balance"].is_number_integer())
    return std::nullopt;
  OfferwallServerState state;
  // A balance outside an int is held at its ends, never wrapped around.
  const auto& balance = j["balance"];
  if (balance.is_number_unsigned()) {
    // Large values need the unsigned path: 5000000000 is held at 2147483647, while a value past
    // the int64 range read as signed would turn negative and end up as 0.
    state.balance = static_cast<int>(std::min<std::uint64_t>(balance.get<std::uint64_t>(), std::numeric_limits<int>::max()));
  } else {
    const std::int64_t v = balance.get<std::int64_t>();
    state.balance = static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
  }
  if (j.contains("spent") && j["spent"].is_array())
    for (const auto& id : j["spent"])
      if (id.is_string()) state.booked.insert(id.get<std::string>());
  return state;
}

std::string writeOfferwallServer(const OfferwallServerState& state) {
  nlohmann::json j;
  j["balance"] = state.balance;
  j["spent"] = state.booked;
  return j.dump();
}

OfferwallService::OfferwallService(OfferwallSettings settings, MainThreadQueue& mainQueue, OfferwallListener listener)
    : settings_(std::move(settings)), mainQueue_(mainQueue), listener_(std::move(listener)),
      random_(settings_.seed != 0 ? settings_.seed : std::random_device{}()) {
  // The default, which loadServer() replaces if the file holds a valid state. No lock is needed,
  // as no task has been scheduled yet.
  balance_ = settings_.startBalance;
  loadServer();
}

// Tasks capture this, so the thread has to stop before the members they use are destroyed.
OfferwallService::~OfferwallService() { worker_.stop(); }

void OfferwallService::loadServer() {
  if (settings_.serverFile.empty()) return;
  const auto text = DataDir::read(settings_.serverFile);
  if (!text) return;
  auto state = readOfferwallServer(*text);
  if (!state) {
    // The start balance stays in force, and the next saveServer() overwrites the file.
    eng::log::warn(kTag, settings_.serverFile + " is not the stand-in server's state; starting it afresh");
    return;
  }
  balance_ = state->balance;
  booked_ = std::move(state->booked);
}

// Tasks call this with mutex_ held, so it must not lock. After a failed write the state in memory
// still stands.
void OfferwallService::saveServer() {
  if (settings_.serverFile.empty()) return;
  if (!DataDir::writeAtomic(settings_.serverFile, writeOfferwallServer({balance_, booked_})))
    eng::log::warn(kTag, "cannot write the stand-in server's state " + settings_.serverFile);
}

bool OfferwallService::roll(double rate) {
  if (rate <= 0) return false;
  if (rate >= 1) return true;
  // Reached only for rates strictly between 0 and 1, so the sure cases draw no random number. At a
  // rate of 0.25, a draw of 0.2 gives true.
  return std::uniform_real_distribution<double>(0, 1)(random_) < rate;
}

// Callers hold mutex_, and the task locks it again on the worker; the mutex is not recursive, so a
// task must not call the public methods that lock, such as isConnected().
void OfferwallService::at(double delay, std::function<void()> task) {
  // The tasks touch the service's own state and the queue only, under its lock.
  worker_.after(delay, [this, task = std::move(task)] {
    std::lock_guard lock(mutex_);
    task();
  });
}

// Only queues the callback, so the listener runs later without mutex_ and may call the service
// again.
void OfferwallService::post(std::function<void()> callback) {
  mainQueue_.post(callback);
  if (settings_.repeatCallbacks) mainQueue_.post(std::move(callback));
}

// --- calls (any thread) ---

void OfferwallService::connect() {
  {
    std::lock_guard lock(mutex_);
    // A repeated call does nothing and brings no second callback.
    if (connected_ || connecting_ || worker_.stopped()) return;
    connecting_ = true;
    at(settings_.connectSeconds, [this] {
      connected_ = true;
      connecting_ = false;
      // The function is copied, so the queued callback does not refer to the service's own
      // listener_.
      if (auto f = listener_.onConnectSuccess) post(f);
    });
  }
}

bool OfferwallService::isConnected() const {
  std::lock_guard lock(mutex_);
  return connected_;
}

void OfferwallService::requestContent() {
  {
    std::lock_guard lock(mutex_);
    if (!connected_ || loading_ || contentReady_ || worker_.stopped()) return;
    loading_ = true;
    at(settings_.contentSeconds, [this] {
      loading_ = false;
      contentReady_ = true;
      if (auto f = listener_.onContentReady) post(f);
    });
  }
}

bool OfferwallService::isContentReady() const {
  std::lock_guard lock(mutex_);
  return contentReady_;
}

bool OfferwallService::showContent() {
  {
    std::lock_guard lock(mutex_);
    // Tested before the content is used up, so a call during a visit is refused and leaves newly
    // loaded content ready.
    if (!contentReady_ || visiting_ || worker_.stopped()) return false;
    contentReady_ = false;
    visiting_ = true;
    at(settings_.visitSeconds, [this] {
      visiting_ = false;
      if (settings_.visitEarns > 0) {
        // Credited before the dismissal is queued, so a balance request made from that callback
        // sees the earnings.
        balance_ += settings_.visitEarns;
        saveServer();
      }
      if (auto f = listener_.onContentDismiss) post(f);
    });
  }
  return true;
}

void OfferwallService::getCurrencyBalance() {
  {
    std::lock_guard lock(mutex_);
    if (worker_.stopped()) return;
    at(settings_.answerSeconds, [this] {
      // The connection is tested when the answer is due, not at the call. With the default delays,
      // a request 0.4 s after connect() is answered at 0.6 s, after the connection came up at 0.5
      // s.
      if (!connected_ || roll(settings_.balanceFailureRate)) {
        if (auto f = listener_.onBalanceFailure) post([f] { f("the balance could not be fetched"); });
        return;
      }
      const int balance = balance_;
      if (auto f = listener_.onBalance) post([f, balance] { f(kCurrency, balance); });
    });
  }
}

void OfferwallService::spendCurrency(int amount, const std::string& spendId) {
  {
    std::lock_guard lock(mutex_);
    if (worker_.stopped()) return;
    at(settings_.answerSeconds, [this, amount, spendId] {
      // Capturing by reference is fine because fail runs only inside this task; the callback it
      // queues holds copies.
      auto fail = [&](const std::string& why) {
        if (auto f = listener_.onSpendFailure) post([f, spendId, why] { f(spendId, why); });
      };
      if (!connected_) return fail("not connected");
      // The id is looked up before the amount. From a balance of 100, spending 30 leaves 70; the
      // same id again skips all checks and is answered with 70.
      if (!booked_.contains(spendId)) {
        // Refusing amounts of 0 or less keeps a negative spend from raising the balance.
        if (amount <= 0 || amount > balance_) return fail("the balance is lower than " + std::to_string(amount));
        // A simulated failure books nothing, so the same id can be tried again.
        if (roll(settings_.spendFailureRate)) return fail("the server did not answer");
        balance_ -= amount;
        booked_.insert(spendId);
        saveServer();
      }
      const int balance = balance_;
      if (auto f = listener_.onSpend) post([f, spendId, balance] { f(spendId, kCurrency, balance); });
    });
  }
}

void OfferwallService::trackEvent(const std::string& name, long long value) {
  std::lock_guard lock(mutex_);
  // Kept in memory as "name:value", for example "level:3".
  tracked_.push_back(name + ":" + std::to_string(value));
}

// --- time ---

void OfferwallService::advanceClock(double now) {
  worker_.advanceClock(now);
  // Must be called without mutex_ held, since the tasks waited for need it. The result is ignored:
  // after half a second the frame goes on regardless.
  if (settings_.lockstep) waitIdle(0.5);
}

bool OfferwallService::waitIdle(double seconds) { return worker_.waitIdle(seconds); }

int OfferwallService::serverBalance() const {
  std::lock_guard lock(mutex_);
  return balance_;
}

int OfferwallService::spendsBooked() const {
  std::lock_guard lock(mutex_);
  // Includes the ids loaded from the server file, not just this run's spends.
  return static_cast<int>(booked_.size());
}

std::vector<std::string> OfferwallService::trackedEvents() const {
  std::lock_guard lock(mutex_);
  return tracked_;
}

}  // namespace plat
