// The coin ledger: every change of the balance is one numbered "CoinLedger" event whose amounts
// add up to the balance; its record is committed with the coins; the log gets its line before
// the change returns; and a line a kill kept out of the log is written at the next start, once.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "app/stats_link.h"
#include "core/coin_ledger.h"
#include "core/game_state.h"
#include "core/stored_keys.h"
#include "economy/coin_wallet.h"
#include "platform/prefs.h"
#include "platform/stats_sender.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class CoinLedgerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs().DeleteAll();
    statisticsSink().send = [this](const StatEvent& e) { sent.push_back(e); };
    dir = fs::temp_directory_path() / ("wg_ledger_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    prefs().DeleteAll();
    fs::remove_all(dir);
  }
  static plat::Prefs& prefs() { return plat::Prefs::shared(); }
  std::vector<CoinLedgerEntry> entries() const {
    std::vector<CoinLedgerEntry> out;
    for (const auto& e : sent)
      if (auto entry = CoinLedger::fromEvent(e)) out.push_back(*entry);
    return out;
  }
  // The ledger lines of the local log, read back from the file.
  std::vector<CoinLedgerEntry> loggedEntries() const {
    std::vector<CoinLedgerEntry> out;
    std::ifstream in(dir / kStatsLogFile);
    for (std::string line; std::getline(in, line);) {
      const auto event = statisticsEvent(line);
      const auto entry = event ? CoinLedger::fromEvent(*event) : std::nullopt;
      if (entry) out.push_back(*entry);
    }
    return out;
  }

  GameState state;
  std::vector<StatEvent> sent;
  fs::path dir;
};

TEST_F(CoinLedgerTest, EveryChangeIsNumberedAndTheAmountsAddUpToTheBalance) {
  prefs().SetInt(keys::kTotalCoins, 0);
  // Changes straight into the store (no counter on screen); 0 changes nothing; the top stops
  // at the int limit, and the ledger files what really changed.
  const int changes[] = {100, -30, 0, 25, INT_MAX, -5};
  const std::vector<CoinLedgerEntry> expected = {
      {1, 100, 100}, {2, -30, 70}, {3, 25, 95}, {4, static_cast<long long>(INT_MAX) - 95, INT_MAX}, {5, -5, INT_MAX - 5}};
  for (int c : changes) CoinWallet::changeCoins(c);
  EXPECT_EQ(entries(), expected);
  long long sum = 0;
  for (const auto& e : entries()) sum += e.amount;
  EXPECT_EQ(sum, prefs().GetInt(keys::kTotalCoins));
  EXPECT_EQ(CoinLedger::last(), expected.back());
}

TEST_F(CoinLedgerTest, TheRecordIsCommittedWithTheCoins) {
  plat::Prefs& p = prefs();
  ASSERT_TRUE(p.open((dir / "prefs.db").string()));
  p.SetInt(keys::kTotalCoins, 40);
  p.Save();
  CoinWallet::changeCoins(60);
  // Another reader of the file, while the game still runs: both values or neither.
  plat::Prefs reader;
  ASSERT_TRUE(reader.open((dir / "prefs.db").string()));
  EXPECT_EQ(reader.GetInt(keys::kTotalCoins), 100);
  EXPECT_EQ(reader.GetString(keys::kCoinLedger), "1 60 100");
  reader.close();
  p.close();
}

TEST_F(CoinLedgerTest, ReadsBackOnlyWholeLedgerEvents) {
  struct Case {
    StatEvent event;
    std::optional<CoinLedgerEntry> entry;
  };
  const Case cases[] = {
      {CoinLedger::event({7, -100, 250}), CoinLedgerEntry{7, -100, 250}},
      {{"CoinLedger", {{"seq", "3"}, {"amount", "12"}}}, std::nullopt},                       // no balance
      {{"CoinLedger", {{"seq", "3"}, {"amount", "1x"}, {"balance", "5"}}}, std::nullopt},     // not a number
      {{"Purchase", {{"seq", "3"}, {"amount", "12"}, {"balance", "5"}}}, std::nullopt},       // another event
  };
  for (const auto& c : cases) EXPECT_EQ(CoinLedger::fromEvent(c.event), c.entry) << c.event.name;
}

TEST_F(CoinLedgerTest, RepairWritesTheStoredChangeOnlyWhenExactlyItIsMissing) {
  struct Case {
    const char* stored;  // the stored record ("" = none)
    std::optional<long long> lastLogged;
    bool written;
  };
  const Case cases[] = {
      {"5 20 300", 4, true},             // the kill came between the commit and the line
      {"1 20 20", std::nullopt, true},   // the very first change
      {"5 20 300", 5, false},            // already logged
      {"5 20 300", 3, false},            // more than one missing: unknown amounts, nothing made up
      {"5 20 300", std::nullopt, false}, // the log lost its older lines
      {"", std::nullopt, false},         // no change ever
      {"five 20 300", 4, false},         // a damaged record
  };
  for (const auto& c : cases) {
    sent.clear();
    prefs().SetString(keys::kCoinLedger, c.stored);
    EXPECT_EQ(CoinLedger::repair(c.lastLogged), c.written) << c.stored;
    ASSERT_EQ(entries().size(), c.written ? 1u : 0u) << c.stored;
    if (c.written) {
      EXPECT_EQ(CoinLedger::event(*CoinLedger::last()), sent[0]);
    }
  }
}

TEST_F(CoinLedgerTest, TheLineIsInTheLogWhenTheChangeReturns) {
  linkStatistics({dir.string(), "", 3600, 3600});
  ASSERT_NE(statisticsSender(), nullptr);
  prefs().SetInt(keys::kTotalCoins, 10);
  CoinWallet::changeCoins(15);
  CoinWallet::changeCoins(-5);
  // Read before the sender's thread was waited for.
  EXPECT_EQ(loggedEntries(), (std::vector<CoinLedgerEntry>{{1, 15, 25}, {2, -5, 20}}));
}

TEST_F(CoinLedgerTest, AStartAfterAKillWritesTheMissingLineOnce) {
  // The change was committed, then the kill came before its line reached the log.
  statisticsSink() = {};
  prefs().SetInt(keys::kTotalCoins, 0);
  CoinWallet::changeCoins(40);
  CoinWallet::changeCoins(-15);  // the log holds neither line
  {
    std::ofstream log(dir / kStatsLogFile);
    log << statisticsLine(CoinLedger::event({1, 40, 40}), "r-1", "2027-01-04 09:00:00") << "\n";
  }
  for (int start = 0; start < 2; ++start) {  // a second start finds nothing missing
    linkStatistics({dir.string(), "", 3600, 3600});
    ASSERT_TRUE(statisticsSender()->waitIdle(5));
  }
  EXPECT_EQ(loggedEntries(), (std::vector<CoinLedgerEntry>{{1, 40, 40}, {2, -15, 25}}));
}

}  // namespace
}  // namespace game
