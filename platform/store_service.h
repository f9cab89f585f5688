// The stand-in for the platform's in-app store. It behaves like a real one: a product list with
// a price per product, a purchase dialog of its own (through its StoreScreen, on the main
// thread), transaction ids, payments that are declined, cancelled, or left pending and
// completed later, refunds, and a record of every transaction that outlives the process (a
// file in the data folder, written atomically). It runs on its own service thread and calls
// its listener there; the listener hands the news to the main thread (the locked queue).
//
// Exactly-once delivery is the game's part: a completed purchase stays "unacknowledged" in
// the record until the game calls acknowledge(id) after it committed its grant. An
// unacknowledged purchase is delivered again at every start (connect()) and on
// restorePurchases(), so a crash between payment and grant never loses a paid purchase; the
// game tells repeats apart by the transaction id.
//
// Time: like the ad stand-in, the service runs on the game's virtual clock, which the main
// thread hands it once a frame (advanceClock); in lockstep mode advanceClock waits (at most
// half a second) until the service thread has done what is due, so runs are repeatable.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/main_thread_queue.h"
#include "platform/service_thread.h"

namespace plat {

// What the store does with a purchase the player asked for.
enum class StoreMode {
  Ask,      // the dialog waits for the player: Buy pays, Cancel cancels
  Buy,      // the dialog answers Buy by itself (bots, unattended runs)
  Cancel,   // the dialog answers Cancel by itself
  Fail,     // the dialog waits; Buy ends in a declined payment
  Pending,  // the dialog waits; Buy leaves the payment pending, completed pendingSeconds later
};
// "ask", "buy", "cancel", "fail", "pending"; nothing for another text.
std::optional<StoreMode> storeModeFromText(const std::string& text);

// The knobs of the stand-in (build.settings defaults, command-line options, tests).
struct StoreSettings {
  StoreMode mode = StoreMode::Ask;
  double pendingSeconds = 30;      // a pending payment completes after this much game time
  double autoAnswerSeconds = 0.5;  // Buy/Cancel modes: the dialog answers after this long
  bool repeatCallbacks = false;    // every listener callback is delivered twice
  bool lockstep = true;            // advanceClock waits for the service thread
};

struct StoreProduct {
  std::string id;
  double priceUsd = 0;
};

// One transaction the store knows.
struct StorePurchase {
  enum class State { Pending, Purchased, Refunded };
  std::string transactionId;
  std::string productId;
  State state = State::Pending;
  bool acknowledged = false;
};

// One transaction of the store's record, with the game time a pending payment still waits.
struct StoreRecordEntry {
  StorePurchase purchase;
  double pendingLeft = 0;
  bool operator==(const StoreRecordEntry& o) const {
    return purchase.transactionId == o.purchase.transactionId && purchase.productId == o.purchase.productId &&
           purchase.state == o.purchase.state && purchase.acknowledged == o.purchase.acknowledged &&
           pendingLeft == o.pendingLeft;
  }
};
// The record's text ({"transactions":[{"id","product","state","acknowledged","pendingLeft"}]}):
// its transactions, leaving out (with a log line) an entry without its fields or with an id
// that is not 1 to 64 letters, digits, '.', '-' or '_'; nothing when the text is no record.
std::optional<std::vector<StoreRecordEntry>> readStoreRecord(std::string_view text);
std::string writeStoreRecord(const std::vector<StoreRecordEntry>& entries);

// Why a purchase ended without payment.
enum class StoreFailure { Cancelled, Declined, UnknownProduct, Busy };

// The game's listener; called on the service thread.
struct StoreListener {
  // A purchase is pending, completed (Purchased, not yet acknowledged) or refunded.
  std::function<void(const StorePurchase&)> onPurchaseUpdated;
  // The purchase of `productId` asked for ended without payment.
  std::function<void(const std::string& productId, StoreFailure why)> onPurchaseFailed;
};

// What the stand-in puts on screen, implemented by the game's screen layer; every call comes
// on the main thread (through the queue).
class StoreScreen {
 public:
  virtual ~StoreScreen() = default;
  // The purchase dialog for `productId` at `priceUsd`; `token` names it in dialogAnswered().
  virtual void showDialog(int token, const std::string& productId, double priceUsd) = 0;
  // The dialog with `token` goes away unanswered (the store answered it itself).
  virtual void removeDialog(int token) = 0;
};

class StoreService {
 public:
  // `recordFile` keeps the transactions between runs ("" = in memory only).
  StoreService(StoreSettings settings, std::vector<StoreProduct> products, MainThreadQueue& mainQueue,
               std::shared_ptr<StoreScreen> screen, std::string recordFile);
  ~StoreService();  // stops the service thread; tasks not yet run are dropped
  StoreService(const StoreService&) = delete;
  StoreService& operator=(const StoreService&) = delete;

  const StoreSettings& settings() const { return settings_; }
  const std::vector<StoreProduct>& products() const { return products_; }
  // The price of a product in US dollars; nothing for an unknown id.
  std::optional<double> price(const std::string& productId) const;

  // Any thread. The listener must be set before connect().
  void setListener(StoreListener listener);
  // Reads the record and delivers every unacknowledged purchase (and pending ones as pending).
  void connect();
  // Opens the purchase dialog for `productId`; one purchase at a time (a second one while a
  // dialog is open fails with Busy).
  void purchase(const std::string& productId);
  // The game granted the purchase: it is not delivered again.
  void acknowledge(const std::string& transactionId);
  // Delivers every purchased, unacknowledged transaction again.
  void restorePurchases();
  // The payment of a purchased transaction is given back (a support case; tests and --store
  // options): the listener hears it as Refunded.
  void refund(const std::string& transactionId);

  // Main thread, from the dialog: the player's answer.
  void dialogAnswered(int token, bool buy);

  // Main thread, once a frame: the game's virtual time (never goes back).
  void advanceClock(double now);
  // Waits at most `seconds` (real time) until the service thread has nothing due.
  bool waitIdle(double seconds);

  // Every transaction the record holds (any thread; tests and the log).
  std::vector<StorePurchase> transactions() const;

 private:
  using Entry = StoreRecordEntry;
  void post(std::function<void()> task);
  void at(double when, std::function<void()> task);
  // --- service thread ---
  void load();
  void save();
  void deliver(const StorePurchase& p);
  void fail(const std::string& productId, StoreFailure why);
  void answer(int token, bool buy);
  void completePending(const std::string& transactionId);
  std::string newTransactionId();
  Entry* find(const std::string& transactionId);

  const StoreSettings settings_;
  const std::vector<StoreProduct> products_;
  MainThreadQueue& mainQueue_;
  std::weak_ptr<StoreScreen> screen_;
  const std::string recordFile_;

  mutable std::mutex mutex_;
  StoreListener listener_;
  std::vector<Entry> entries_;  // guarded by mutex_ (written on the service thread)

  // Service-thread state.
  int lastToken_ = 0;
  int openToken_ = 0;  // the dialog on screen, 0 = none
  std::string openProduct_;
  std::uint64_t serial_ = 0;

  ServiceThread worker_;  // last: starts once everything above exists
};

}  // namespace plat
