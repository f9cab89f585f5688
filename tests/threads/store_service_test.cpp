// The stand-in app store on its own thread: the dialog it asks for, the answers and modes
// (buy, cancel, declined, pending then paid), callbacks on its own thread, and its record of
// transactions across a restart: an unacknowledged purchase comes again, an acknowledged one
// never does, and a damaged record is moved aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/main_thread_queue.h"
#include "platform/store_service.h"

namespace {

namespace fs = std::filesystem;

// The screen side: the dialogs the store asked for (on the main thread).
class RecordingScreen : public plat::StoreScreen {
 public:
  std::vector<std::string> calls;
  // Keeps its value after the dialog has gone, so a test can send an old answer again.
  int lastToken = 0;
  void showDialog(int token, const std::string& productId, double priceUsd) override {
    lastToken = token;
    // Whole cents: 4.99 gives 499. The cast cuts off instead of rounding, so the expected text for
    // a new price needs checking: 4.35 gives 434.
    calls.push_back("dialog " + productId + " " + std::to_string(static_cast<int>(priceUsd * 100)));
  }
  void removeDialog(int) override { calls.push_back("dialog removed"); }
};

// Listener reports as they arrive (on the store's thread).
struct Reports {
  // Guards the three lists, which the callbacks fill on the store's thread while the test reads
  // them on its own.
  std::mutex m;
  std::vector<std::string> events;
  // Not cleared by take, unlike events, so index 0 stays the first purchase reported in the test.
  std::vector<plat::StorePurchase> purchases;
  std::vector<std::thread::id> threads;
  // Returns what has arrived since the last call. Copying and clearing under one lock means no
  // event can slip in between and be lost.
  std::vector<std::string> take() {
    std::lock_guard lock(m);
    auto out = events;
    events.clear();
    return out;
  }
};

// There is no default case, so a compiler that warns about unhandled enum values points here when
// a state is added.
const char* stateText(plat::StorePurchase::State s) {
  switch (s) {
    case plat::StorePurchase::State::Pending: return "pending";
    case plat::StorePurchase::State::Purchased: return "purchased";
    case plat::StorePurchase::State::Refunded: return "refunded";
  }
  return "?";
}

// The callbacks keep a reference to r, so r must outlive the store they are given to.
plat::StoreListener listenerFor(Reports& r) {
  plat::StoreListener l;
  l.onPurchaseUpdated = [&r](const plat::StorePurchase& p) {
    std::lock_guard lock(r.m);
    r.events.push_back(std::string(stateText(p.state)) + " " + p.productId);
    r.purchases.push_back(p);
    r.threads.push_back(std::this_thread::get_id());
  };
  l.onPurchaseFailed = [&r](const std::string& product, plat::StoreFailure why) {
    std::lock_guard lock(r.m);
    // A reason other than the three named ones reads as "unknown", which is what a product outside
    // the store's list gives.
    const char* w = why == plat::StoreFailure::Cancelled  ? "cancelled"
                    : why == plat::StoreFailure::Declined ? "declined"
                    : why == plat::StoreFailure::Busy     ? "busy"
                                                          : "unknown";
    r.events.push_back(std::string(w) + " " + product);
    r.threads.push_back(std::this_thread::get_id());
  };
  return l;
}

class StoreServiceTest : public ::testing::Test {
 protected:
  // Leaves an empty folder but no store: tests call make themselves, so they can choose the
  // settings or write a record first.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wg_store_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    record = (dir / "store.json").string();
  }
  void TearDown() override {
    // The store has to go first. Its callbacks refer to reports, which is declared after it and so
    // would be destroyed before it, and its record lies in the folder removed next.
    store.reset();
    fs::remove_all(dir);
  }
  // Starts the store, or restarts it when called again: the old one is destroyed before the new
  // one opens the same record. The screen is new, while reports and the clock carry on. The
  // closing step lets deliveries from the record arrive, so a caller can take them straight away.
  void make(plat::StoreSettings s) {
    store.reset();
    screen = std::make_shared<RecordingScreen>();
    store = std::make_unique<plat::StoreService>(
        s, std::vector<plat::StoreProduct>{{"coins.a", 0.99}, {"coins.b", 4.99}}, queue, screen, record);
    store->setListener(listenerFor(reports));
    store->connect();
    step(0);
  }
  // The game's frame: the clock moves on (lockstep waits), then the queue runs.
  void step(double seconds) {
    now += seconds;
    store->advanceClock(now);
    ASSERT_TRUE(store->waitIdle(2.0));
    queue.drain();
  }
  // Asks for a product and answers its dialog.
  void buyAndAnswer(const std::string& product, bool buy) {
    store->purchase(product);
    step(0);
    ASSERT_FALSE(screen->calls.empty());
    store->dialogAnswered(screen->lastToken, buy);
    step(0);
  }

  fs::path dir;
  std::string record;
  plat::MainThreadQueue queue;
  std::shared_ptr<RecordingScreen> screen;
  std::unique_ptr<plat::StoreService> store;
  Reports reports;
  // Not reset by make, so a restarted store goes on from the time already reached.
  double now = 0;
};

TEST_F(StoreServiceTest, TheDialogNamesTheProductAndItsPriceAndEachAnswerEndsAsItsModeSays) {
  struct Case {
    plat::StoreMode mode;
    bool buy;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {plat::StoreMode::Ask, true, {"purchased coins.b"}},
      {plat::StoreMode::Ask, false, {"cancelled coins.b"}},
      {plat::StoreMode::Fail, true, {"declined coins.b"}},
      {plat::StoreMode::Fail, false, {"cancelled coins.b"}},
      {plat::StoreMode::Pending, true, {"pending coins.b"}},
  };
  for (const Case& c : cases) {
    // The mode's number in the tens and the answer in the units, so a failure shows which row it
    // came from.
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.buy);
    // The purchase of an earlier case is never acknowledged and would be delivered again by the
    // next store.
    fs::remove(record);
    plat::StoreSettings s;
    s.mode = c.mode;
    make(s);
    // Drops whatever the start itself reported, so only the outcome of the answer is compared.
    reports.take();
    buyAndAnswer("coins.b", c.buy);
    // One line only: a dialog answered by the player brings no "dialog removed", unlike one the
    // store answers itself.
    EXPECT_EQ(screen->calls, std::vector<std::string>{"dialog coins.b 499"});
    EXPECT_EQ(reports.take(), c.expected);
  }
}

TEST_F(StoreServiceTest, CallbacksComeOnTheStoresOwnThread) {
  make({});
  buyAndAnswer("coins.a", true);
  // Not in the product list, so it fails. That way the thread check below covers the failure
  // callback as well as the purchase one.
  store->purchase("nothing");
  step(0);
  std::lock_guard lock(reports.m);
  ASSERT_EQ(reports.events, (std::vector<std::string>{"purchased coins.a", "unknown nothing"}));
  for (const auto& id : reports.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(StoreServiceTest, EveryTransactionHasItsOwnId) {
  make({});
  buyAndAnswer("coins.a", true);
  buyAndAnswer("coins.a", true);
  // The first purchase is still unacknowledged, and that does not stop the same product being
  // bought again.
  ASSERT_EQ(reports.purchases.size(), 2u);
  EXPECT_FALSE(reports.purchases[0].transactionId.empty());
  EXPECT_NE(reports.purchases[0].transactionId, reports.purchases[1].transactionId);
}

TEST_F(StoreServiceTest, ASecondPurchaseWhileTheDialogIsOpenIsBusyAndAnOldAnswerIsIgnored) {
  make({});
  store->purchase("coins.a");
  step(0);
  // Kept aside because lastToken would change if the second purchase opened a dialog of its own.
  const int first = screen->lastToken;
  store->purchase("coins.b");
  step(0);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"busy coins.b"});
  store->dialogAnswered(first, true);
  step(0);
  store->dialogAnswered(first, true);  // answered twice: one payment
  step(0);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"purchased coins.a"});
}

TEST_F(StoreServiceTest, TheBuyAndCancelModesAnswerTheDialogThemselves) {
  for (auto mode : {plat::StoreMode::Buy, plat::StoreMode::Cancel}) {
    fs::remove(record);
    plat::StoreSettings s;
    s.mode = mode;
    make(s);
    store->purchase("coins.a");
    // The clock stands still here, so the store's own answer is not due yet; the full second below
    // brings it.
    step(0);
    EXPECT_TRUE(reports.take().empty());  // the dialog is on screen for a moment
    step(1);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"dialog coins.a 99", "dialog removed"}));
    EXPECT_EQ(reports.take(),
              std::vector<std::string>{mode == plat::StoreMode::Buy ? "purchased coins.a" : "cancelled coins.a"});
  }
}

TEST_F(StoreServiceTest, APendingPaymentCompletesLaterAlsoAfterARestart) {
  plat::StoreSettings s;
  s.mode = plat::StoreMode::Pending;
  s.pendingSeconds = 10;
  make(s);
  buyAndAnswer("coins.a", true);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"pending coins.a"});
  step(5);
  EXPECT_TRUE(reports.take().empty());
  // The process ends before the payment arrives.
  make(s);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"pending coins.a"});
  // Eleven seconds is more than the whole wait of ten, so the payment is due whether the wait went
  // on from the five seconds already passed or began again at the restart.
  step(11);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"purchased coins.a"});
}

TEST_F(StoreServiceTest, AnUnacknowledgedPurchaseComesAgainUntilItIsAcknowledged) {
  make({});
  buyAndAnswer("coins.a", true);
  // at throws when no purchase was reported, which ends the test instead of reading past the end
  // of the list.
  const std::string id = reports.purchases.at(0).transactionId;
  reports.take();
  store->restorePurchases();
  step(0);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"purchased coins.a"});
  make({});  // a restart: delivered again
  EXPECT_EQ(reports.take(), std::vector<std::string>{"purchased coins.a"});
  store->acknowledge(id);
  step(0);
  // Both ways of delivering again are tried after the acknowledgement: a restore here and a
  // restart below.
  store->restorePurchases();
  step(0);
  EXPECT_TRUE(reports.take().empty());
  make({});
  EXPECT_TRUE(reports.take().empty());
  // The transaction is still on record, so the silence comes from its acknowledged flag and not
  // from its being deleted.
  ASSERT_EQ(store->transactions().size(), 1u);
  EXPECT_TRUE(store->transactions()[0].acknowledged);
}

TEST_F(StoreServiceTest, ARefundIsReportedOnceAndNotDeliveredAgain) {
  make({});
  buyAndAnswer("coins.a", true);
  const std::string id = reports.purchases.at(0).transactionId;
  reports.take();
  store->refund(id);
  // Both requests are made before the step, so the second may not rely on the first having been
  // reported.
  store->refund(id);
  step(0);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"refunded coins.a"});
  // The purchase was never acknowledged, so it would come again here if the refund had not been
  // kept in the record.
  make({});
  EXPECT_TRUE(reports.take().empty());
}

TEST_F(StoreServiceTest, ADamagedRecordIsMovedAsideAndBadEntriesAreLeftOut) {
  struct Case {
    std::string text;
    bool movedAside;
    std::vector<std::string> delivered;
  };
  // The first text is not JSON and the second is JSON but not an object, so both files are moved
  // aside. The third is readable, so it stays and is sorted entry by entry: T1 is delivered, the
  // next three are dropped for a comma in the id, an unknown state and a lacking product, and T5
  // is silent because it is acknowledged.
  const std::vector<Case> cases = {
      {"{not json", true, {}},
      {"[1,2]", true, {}},
      {R"({"transactions":[{"id":"T1","product":"coins.a","state":"purchased"},)"
       R"({"id":"a,b","product":"coins.a","state":"purchased"},)"
       R"({"id":"T3","product":"coins.a","state":"eaten"},)"
       R"({"id":"T4","state":"purchased"},)"
       R"({"id":"T5","product":"coins.b","state":"purchased","acknowledged":true}]})",
       false,
       {"purchased coins.a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A file set aside by an earlier case would make the last one, which expects none, fail.
    fs::remove(record + ".corrupt");
    std::ofstream(record) << c.text;
    make({});
    EXPECT_EQ(reports.take(), c.delivered);
    EXPECT_EQ(fs::exists(record + ".corrupt"), c.movedAside);
    // The next case writes the record itself, so no store may be using it by then.
    store.reset();
  }
}

}  // namespace
