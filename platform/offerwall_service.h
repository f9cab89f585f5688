// The stand-in for the offerwall service (other companies' offers that pay a virtual currency
// held on the service's server). It behaves like the real service: it runs on its own thread,
// connecting and loading the wall's content take time, and every answer comes back as a
// callback through the main-thread queue, never directly. Its "server" is a small JSON file
// (the balance and the ids of the spends it has booked), so the balance outlives a restart of
// the game as a real server's would. A visit to the wall (showContent) lasts visitSeconds of
// game time, as if the player did an offer, credits visitEarns to the server balance and then
// reports the wall closed.
//
// Spends carry an id chosen by the game: a spend whose id the server has booked already is
// answered as done without spending again, so a spend repeated after a crash or a lost answer
// can never take the currency twice.
//
// Time: the service runs on the game's virtual clock, handed to it once a frame
// (advanceClock); in lockstep mode that call waits (at most half a second) until the service
// thread has done everything due, so a headless run sees the same callbacks in the same frames.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/main_thread_queue.h"
#include "platform/service_thread.h"

namespace plat {

// The knobs of the stand-in (build defaults, command-line options, tests).
struct OfferwallSettings {
  std::string serverFile;        // the stand-in server's state ("" = in memory only)
  int startBalance = 0;          // the server's balance when its file does not exist yet
  double connectSeconds = 0.5;   // a connection takes this long
  double contentSeconds = 1.0;   // the wall's content loads this long
  double visitSeconds = 3.0;     // a visit to the wall lasts this long
  int visitEarns = 0;            // currency a visit earns (the offer the player did)
  double answerSeconds = 0.2;    // a balance or spend answer takes this long
  double spendFailureRate = 0;   // share of spends that fail (nothing is spent)
  double balanceFailureRate = 0; // share of balance requests that fail
  bool repeatCallbacks = false;  // every callback is delivered twice
  std::uint32_t seed = 0;        // 0 = a random seed
  bool lockstep = true;
};

// The stand-in server's state as its file holds it ({"balance": N, "spent": [ids]}).
struct OfferwallServerState {
  int balance = 0;
  std::set<std::string> booked;  // ids of the spends done
  bool operator==(const OfferwallServerState&) const = default;
};
// The file's text: the balance (an integer; below 0 reads as 0, past the largest int as the
// largest int) and every spend id that is a string; nothing when the text is no such state.
std::optional<OfferwallServerState> readOfferwallServer(std::string_view text);
std::string writeOfferwallServer(const OfferwallServerState& state);

// Callbacks, run on the main thread (through the queue).
struct OfferwallListener {
  std::function<void()> onConnectSuccess;
  std::function<void()> onContentReady;
  std::function<void()> onContentDismiss;
  std::function<void(const std::string& currency, int balance)> onBalance;
  std::function<void(const std::string& error)> onBalanceFailure;
  std::function<void(const std::string& spendId, const std::string& currency, int balance)> onSpend;
  std::function<void(const std::string& spendId, const std::string& error)> onSpendFailure;
};

class OfferwallService {
 public:
  static constexpr const char* kCurrency = "Coins";

  OfferwallService(OfferwallSettings settings, MainThreadQueue& mainQueue, OfferwallListener listener);
  ~OfferwallService();  // stops the thread; what was not done yet is dropped
  OfferwallService(const OfferwallService&) = delete;
  OfferwallService& operator=(const OfferwallService&) = delete;

  const OfferwallSettings& settings() const { return settings_; }

  // --- any thread; the work happens on the service thread ---
  void connect();
  bool isConnected() const;
  void requestContent();
  bool isContentReady() const;
  // Shows the wall when its content is ready (false otherwise; the content is used up).
  bool showContent();
  void getCurrencyBalance();
  void spendCurrency(int amount, const std::string& spendId);
  void trackEvent(const std::string& name, long long value);

  // Main thread, once a frame: the game's virtual time (never goes back).
  void advanceClock(double now);
  bool waitIdle(double seconds);

  // What the server holds and what was sent (any thread; tests and the log).
  int serverBalance() const;
  int spendsBooked() const;
  std::vector<std::string> trackedEvents() const;

 private:
  void at(double delay, std::function<void()> task);  // runs `task` under the lock `delay` seconds from now
  void post(std::function<void()> callback);          // service thread: to the main thread
  bool roll(double rate);
  void loadServer();
  void saveServer();

  const OfferwallSettings settings_;
  MainThreadQueue& mainQueue_;
  const OfferwallListener listener_;

  mutable std::mutex mutex_;
  bool connected_ = false, connecting_ = false, contentReady_ = false, loading_ = false, visiting_ = false;
  int balance_ = 0;
  std::set<std::string> booked_;
  std::vector<std::string> tracked_;
  std::mt19937 random_;

  ServiceThread worker_;  // last
};

}  // namespace plat
