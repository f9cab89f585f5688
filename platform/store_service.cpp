/*
 * Plays the part of an app store on the local machine, with a dialog for the payment and a JSON
 * file for the transactions. The public operations post closures to worker_, so purchases, answers
 * and refunds are handled one after another. purchase() opens a dialog through the main queue,
 * answer() turns the reply into an entry, saves it and delivers it to the listener, and
 * acknowledge() later marks it as handled. entries_ and listener_ are shared with other threads
 * under mutex_; openToken_ and openProduct_ have no lock because only worker tasks use them.
 * Listener callbacks run on the worker.
 */
#include "platform/store_service.h"

#include <chrono>
#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "platform/data_dir.h"

namespace plat {

namespace {

constexpr const char* kTag = "store";
constexpr std::size_t kMaxIdLength = 64;

const char* stateName(StorePurchase::State s) {
  switch (s) {
    case StorePurchase::State::Pending: return "pending";
    case StorePurchase::State::Purchased: return "purchased";
    case StorePurchase::State::Refunded: return "refunded";
  }
  return "pending";
}

// The reverse of stateName(). An unknown word gives nullopt, which makes readStoreRecord() leave
// that transaction out instead of guessing a state.
std::optional<StorePurchase::State> stateFromName(const std::string& s) {
  if (s == "pending") return StorePurchase::State::Pending;
  if (s == "purchased") return StorePurchase::State::Purchased;
  if (s == "refunded") return StorePurchase::State::Refunded;
  return std::nullopt;
}

// Ids in the record: letters, digits, '.', '-' and '_', 1 to 64 of them.
bool plainId(const std::string& id) {
  if (id.empty() || id.size() > kMaxIdLength) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// The match is exact and case-sensitive: "buy" gives Buy, while "Buy" and an empty text give
// nullopt.
std::optional<StoreMode> storeModeFromText(const std::string& text) {
  if (text == "ask") return StoreMode::Ask;
  if (text == "buy") return StoreMode::Buy;
  if (text == "cancel") return StoreMode::Cancel;
  if (text == "fail") return StoreMode::Fail;
  if (text == "pending") return StoreMode::Pending;
  return std::nullopt;
}

// Fails on two levels. A text without a "transactions" array gives nullopt, on which load() moves
// the file aside; a single bad transaction is only skipped, and the others survive. An empty array
// is a valid record with no entries.
std::optional<std::vector<StoreRecordEntry>> readStoreRecord(std::string_view text) {
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object() || !doc.contains("transactions") || !doc["transactions"].is_array()) return std::nullopt;
  std::vector<StoreRecordEntry> out;
  for (const auto& t : doc["transactions"]) {
    // The types are checked before get<>(), which throws when a value is of another type.
    if (!t.is_object() || !t.contains("id") || !t["id"].is_string() || !t.contains("product") ||
        !t["product"].is_string() || !t.contains("state") || !t["state"].is_string()) {
      eng::log::warn(kTag, "stand-in store: a transaction of the record lacks its fields; left out");
      continue;
    }
    StoreRecordEntry e;
    e.purchase.transactionId = t["id"].get<std::string>();
    e.purchase.productId = t["product"].get<std::string>();
    const auto state = stateFromName(t["state"].get<std::string>());
    if (!state || !plainId(e.purchase.transactionId) || !plainId(e.purchase.productId)) {
      eng::log::warn(kTag, "stand-in store: a transaction of the record has a bad id or state; left out");
      continue;
    }
    e.purchase.state = *state;
    const auto ack = t.find("acknowledged");
    // A missing or non-boolean flag reads as false. That errs towards delivering a purchase once
    // more over never delivering it.
    e.purchase.acknowledged = ack != t.end() && ack->is_boolean() && ack->get<bool>();
    if (e.purchase.state == StorePurchase::State::Pending) {
      const auto left = t.find("pendingLeft");
      if (left != t.end() && left->is_number()) {
        const double v = left->get<double>();
        // Bounds what an edited file can ask for: 12.5 is kept, while -3 and 1e9 become 0, which
        // makes the payment complete as soon as connect() has scheduled it.
        e.pendingLeft = v > 0 && v < 1e7 ? v : 0;
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}

std::string writeStoreRecord(const std::vector<StoreRecordEntry>& entries) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : entries) {
    nlohmann::json t{{"id", e.purchase.transactionId},
                     {"product", e.purchase.productId},
                     {"state", stateName(e.purchase.state)},
                     {"acknowledged", e.purchase.acknowledged}};
    // Written for pending entries only, matching the reader, which ignores the field in any other
    // state.
    if (e.purchase.state == StorePurchase::State::Pending) t["pendingLeft"] = e.pendingLeft;
    list.push_back(std::move(t));
  }
  return nlohmann::json{{"transactions", std::move(list)}}.dump(1);
}

StoreService::StoreService(StoreSettings settings, std::vector<StoreProduct> products, MainThreadQueue& mainQueue,
                           std::shared_ptr<StoreScreen> screen, std::string recordFile)
    : settings_(settings), products_(std::move(products)), mainQueue_(mainQueue), screen_(screen),
      recordFile_(std::move(recordFile)) {
  // The record is read first, before any purchase or delivery.
  post([this] { load(); });
}

// Tasks capture a bare `this`, so the worker has to stop before the members they use are
// destroyed.
StoreService::~StoreService() { worker_.stop(); }

std::optional<double> StoreService::price(const std::string& productId) const {
  for (const auto& p : products_)
    if (p.id == productId) return p.priceUsd;
  return std::nullopt;
}

// --- threads and time ---

void StoreService::post(std::function<void()> task) { worker_.post(std::move(task)); }

void StoreService::at(double when, std::function<void()> task) { worker_.at(when, std::move(task)); }

void StoreService::advanceClock(double now) {
  worker_.advanceClock(now);
  // In lockstep, the tasks that this step made due are finished before the caller goes on, so
  // results do not depend on thread timing. The wait is cut off after half a second of real time.
  if (settings_.lockstep) waitIdle(0.5);
}

bool StoreService::waitIdle(double seconds) { return worker_.waitIdle(seconds); }

// --- the record ---

void StoreService::load() {
  std::vector<Entry> loaded;
  if (!recordFile_.empty()) {
    if (auto bytes = DataDir::read(recordFile_)) {
      if (auto entries = readStoreRecord(*bytes)) {
        loaded = std::move(*entries);
      } else {
        // Keep the damaged file for a look; the purchases in it cannot be read.
        const std::string aside = recordFile_ + ".corrupt";
        std::error_code ec;
        std::filesystem::rename(recordFile_, aside, ec);
        eng::log::warn(kTag, "stand-in store: the transaction record " + recordFile_ +
                                 " cannot be read; moved to " + aside + " and started afresh");
      }
    }
  }
  // The file was read and parsed without the lock, which is held just long enough to put the
  // finished list in place. Until then transactions() does not show the recorded purchases.
  std::lock_guard lock(mutex_);
  entries_ = std::move(loaded);
}

// Takes mutex_ itself, so callers must have released it. The text is built under the lock and
// written after it, which keeps transactions() from waiting for the disk. The callers all run on
// the worker, so two writes cannot overlap. Without a file name the entries live in memory only.
void StoreService::save() {
  if (recordFile_.empty()) return;
  std::string text;
  {
    std::lock_guard lock(mutex_);
    text = writeStoreRecord(entries_);
  }
  if (!DataDir::writeAtomic(recordFile_, text))
    eng::log::warn(kTag, "stand-in store: the transaction record " + recordFile_ + " cannot be written");
}

// The caller must hold mutex_ for as long as it uses the pointer, because a purchase added to
// entries_ can move the elements.
StoreService::Entry* StoreService::find(const std::string& transactionId) {
  for (auto& e : entries_)
    if (e.purchase.transactionId == transactionId) return &e;
  return nullptr;
}

std::vector<StorePurchase> StoreService::transactions() const {
  std::lock_guard lock(mutex_);
  std::vector<StorePurchase> out;
  for (const auto& e : entries_) out.push_back(e.purchase);
  return out;
}

std::string StoreService::newTransactionId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string id = "SI.";
  for (int i = 0; i < 4; ++i) {
    const unsigned v = device();
    // Uses the low 16 bits of each draw, lowest digit first: 0x1234abcd adds "dcba". Four draws
    // make 16 digits.
    for (int k = 0; k < 4; ++k) id += kHex[(v >> (k * 4)) & 15];
  }
  // The serial number keeps ids made by this object distinct even if the random digits repeat. The
  // result has only characters that plainId() accepts and stays well below its length limit, so
  // the entry can be read back.
  id += "-" + std::to_string(++serial_);
  return id;
}

// --- the listener ---

void StoreService::setListener(StoreListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

// Copies the callback under the lock and calls it after release, so the listener may use
// transactions() or setListener(), which lock mutex_ themselves. A listener replaced in between
// can still get this one call.
void StoreService::deliver(const StorePurchase& p) {
  std::function<void(const StorePurchase&)> callback;
  {
    std::lock_guard lock(mutex_);
    callback = listener_.onPurchaseUpdated;
  }
  if (!callback) return;
  callback(p);
  // The repeat carries the same transactionId, by which a listener can tell it from a second
  // purchase.
  if (settings_.repeatCallbacks) callback(p);
}

void StoreService::fail(const std::string& productId, StoreFailure why) {
  std::function<void(const std::string&, StoreFailure)> callback;
  {
    std::lock_guard lock(mutex_);
    callback = listener_.onPurchaseFailed;
  }
  if (!callback) return;
  callback(productId, why);
  if (settings_.repeatCallbacks) callback(productId, why);
}

// --- operations ---

void StoreService::connect() {
  post([this] {
    std::vector<StorePurchase> due;
    {
      std::lock_guard lock(mutex_);
      // Collected as copies first, because deliver() takes mutex_ and must not be called while it
      // is held.
      for (const auto& e : entries_)
        if (!e.purchase.acknowledged && e.purchase.state != StorePurchase::State::Refunded) due.push_back(e.purchase);
    }
    for (const auto& p : due) {
      deliver(p);
      if (p.state == StorePurchase::State::Pending) {
        double left = 0;
        {
          std::lock_guard lock(mutex_);
          // The remaining wait is kept in the entry and not in the StorePurchase copy, so the
          // entry is looked up again after the callback.
          if (Entry* e = find(p.transactionId)) left = e->pendingLeft;
        }
        const double now = worker_.clock();
        const std::string id = p.transactionId;
        // A second connect() schedules a second completion for the same id. That is harmless, as
        // completePending() acts only while the state is still pending.
        at(now + left, [this, id] { completePending(id); });
      }
    }
    eng::log::info(kTag, "stand-in store connected: " + std::to_string(products_.size()) + " products, " +
                             std::to_string(due.size()) + " purchases to deliver");
  });
}

void StoreService::purchase(const std::string& productId) {
  post([this, productId] {
    const auto cost = price(productId);
    if (!cost) {
      eng::log::warn(kTag, "stand-in store: no product '" + productId + "'");
      fail(productId, StoreFailure::UnknownProduct);
      return;
    }
    // Only one purchase can be open at a time, and token 0 means none. A second request fails as
    // Busy and leaves the open dialog alone.
    if (openToken_ != 0) {
      fail(productId, StoreFailure::Busy);
      return;
    }
    // Counting up before use keeps 0 free for "none open" and gives each dialog its own number, by
    // which late answers are recognised.
    const int token = ++lastToken_;
    openToken_ = token;
    openProduct_ = productId;
    // Held weakly, so a closure waiting in the main queue does not keep the screen alive; if the
    // screen has gone by then, the closure does nothing.
    std::weak_ptr<StoreScreen> screen = screen_;
    const double usd = *cost;
    mainQueue_.post([screen, token, productId, usd] {
      if (auto s = screen.lock()) s->showDialog(token, productId, usd);
    });
    // Buy and Cancel answer by themselves after a delay on the service's clock. The other modes
    // wait for dialogAnswered().
    if (settings_.mode == StoreMode::Buy || settings_.mode == StoreMode::Cancel) {
      const bool buy = settings_.mode == StoreMode::Buy;
      const double now = worker_.clock();
      at(now + settings_.autoAnswerSeconds, [this, token, buy, screen] {
        // The dialog may have been answered by hand before the timer ran. If 3 was answered and 4
        // is open now, the timer of 3 must neither remove a dialog nor answer for 4.
        if (openToken_ != token) return;
        mainQueue_.post([screen, token] {
          if (auto s = screen.lock()) s->removeDialog(token);
        });
        answer(token, buy);
      });
    }
  });
}

// Moves the answer to the worker, since answer() reads and clears openToken_ without a lock.
void StoreService::dialogAnswered(int token, bool buy) {
  post([this, token, buy] { answer(token, buy); });
}

void StoreService::answer(int token, bool buy) {
  if (token == 0 || token != openToken_) return;  // an old dialog, or answered already
  const std::string product = openProduct_;
  // Cleared ahead of the branches, so every way out leaves the store free for the next purchase,
  // and a repeated answer with the same token is dropped by the test above.
  openToken_ = 0;
  openProduct_.clear();
  if (!buy) {
    eng::log::info(kTag, "stand-in store: purchase of '" + product + "' cancelled");
    fail(product, StoreFailure::Cancelled);
    return;
  }
  // This mode declines only a confirmed payment; a cancelled dialog has already been reported as
  // Cancelled.
  if (settings_.mode == StoreMode::Fail) {
    eng::log::info(kTag, "stand-in store: payment for '" + product + "' declined");
    fail(product, StoreFailure::Declined);
    return;
  }
  Entry e;
  e.purchase.transactionId = newTransactionId();
  e.purchase.productId = product;
  const bool pending = settings_.mode == StoreMode::Pending;
  e.purchase.state = pending ? StorePurchase::State::Pending : StorePurchase::State::Purchased;
  e.pendingLeft = pending ? settings_.pendingSeconds : 0;
  double now = 0;
  {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
    // Read before the save and the callbacks, so that clock time passing during them does not
    // lengthen the wait. Paid at 100 with pendingSeconds 30, the purchase completes at 130.
    now = worker_.clock();
  }
  // The record holds the payment before anyone hears of it.
  save();
  eng::log::info(kTag, std::string("stand-in store: ") + (pending ? "payment pending" : "paid") + " for '" + product +
                           "', transaction " + e.purchase.transactionId);
  deliver(e.purchase);
  if (pending) {
    // The timer keeps the id and not a pointer, since entries_ may have grown by the time it runs.
    const std::string id = e.purchase.transactionId;
    at(now + settings_.pendingSeconds, [this, id] { completePending(id); });
  }
}

// An unknown id, or a payment that is no longer pending, ends here without a save or a callback,
// so extra timers for the same purchase have no effect.
void StoreService::completePending(const std::string& transactionId) {
  std::optional<StorePurchase> done;
  {
    std::lock_guard lock(mutex_);
    Entry* e = find(transactionId);
    if (e && e->purchase.state == StorePurchase::State::Pending) {
      e->purchase.state = StorePurchase::State::Purchased;
      e->pendingLeft = 0;
      done = e->purchase;
    }
  }
  if (!done) return;
  // Saved before delivery: if the process ends between the two, the entry is on disk as purchased
  // but unacknowledged, and the next connect() delivers it.
  save();
  eng::log::info(kTag, "stand-in store: pending payment completed, transaction " + transactionId);
  deliver(*done);
}

void StoreService::acknowledge(const std::string& transactionId) {
  post([this, transactionId] {
    bool changed = false;
    {
      std::lock_guard lock(mutex_);
      Entry* e = find(transactionId);
      // Pending and refunded purchases cannot be acknowledged, and a repeated call changes
      // nothing, so the file is not rewritten for it. Once the flag is set, connect() and
      // restorePurchases() pass the purchase over.
      if (e && e->purchase.state == StorePurchase::State::Purchased && !e->purchase.acknowledged) {
        e->purchase.acknowledged = true;
        changed = true;
      }
    }
    if (changed) save();
  });
}

// Narrower than connect(): pending payments are left out and no timers are started, so calling it
// repeatedly only repeats deliveries that are still unacknowledged.
void StoreService::restorePurchases() {
  post([this] {
    std::vector<StorePurchase> due;
    {
      std::lock_guard lock(mutex_);
      for (const auto& e : entries_)
        if (e.purchase.state == StorePurchase::State::Purchased && !e.purchase.acknowledged) due.push_back(e.purchase);
    }
    for (const auto& p : due) deliver(p);
  });
}

void StoreService::refund(const std::string& transactionId) {
  post([this, transactionId] {
    std::optional<StorePurchase> done;
    {
      std::lock_guard lock(mutex_);
      Entry* e = find(transactionId);
      // Works whether or not the purchase was acknowledged, but not on a pending one. The entry
      // stays in the record as refunded, and the listener hears of it through the same callback as
      // a purchase, so it has to look at the state.
      if (e && e->purchase.state == StorePurchase::State::Purchased) {
        e->purchase.state = StorePurchase::State::Refunded;
        done = e->purchase;
      }
    }
    if (!done) return;
    save();
    deliver(*done);
  });
}

}  // namespace plat
