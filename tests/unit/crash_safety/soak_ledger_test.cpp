// The soak's ledger check finds every way the coin ledger can go wrong: a lost line, a line
// written twice, a balance that does not follow from the amounts, a line the store never
// committed, a balance the amounts do not add up to; and it lets only a killed run's last
// line wait for the next start.
#include <gtest/gtest.h>

#include "tests/helpers/soak_ledger.h"

namespace soak {
namespace {

struct LedgerRun {
  std::vector<LedgerLine> newLines;
  long long storedSeq, coins;
  bool killed;
  std::size_t problems;
};

TEST(SoakLedgerCheck, FindsEveryFaultOfTheLedger) {
  struct Case {
    const char* what;
    std::vector<LedgerRun> runs;
  };
  const Case cases[] = {
      {"sound: grants and a spend", {{{{1, 100, 100}, {2, -30, 70}, {3, 5, 75}}, 3, 75, false, 0}}},
      {"a lost line", {{{{1, 100, 100}, {3, 5, 105}}, 3, 105, false, 1}}},
      {"a lost grant", {{{{1, 100, 100}, {3, 5, 125}}, 3, 125, false, 3}}},  // gap, the balance jumps, the sum
      {"a double grant in the log", {{{{1, 100, 100}, {1, 100, 100}}, 1, 100, false, 1}}},
      {"a balance that does not follow", {{{{1, 100, 100}, {2, -30, 80}}, 2, 80, false, 2}}},  // chain, and the sum
      {"coins granted without a line", {{{{1, 100, 100}}, 1, 150, false, 1}}},
      {"a line the store never committed", {{{{1, 100, 100}, {2, 50, 150}}, 1, 100, false, 2}}},
      {"a killed run's last line waits for the next start",
       {{{{1, 100, 100}}, 2, 130, true, 0}, {{{2, 30, 130}}, 2, 130, false, 0}}},
      {"but never beyond the next check", {{{{1, 100, 100}}, 2, 130, true, 0}, {{}, 2, 130, false, 2}}},
      {"and a kill excuses only the last line", {{{{1, 100, 100}}, 3, 160, true, 2}}},  // behind, and the sum
      {"nothing happened yet", {{{}, 0, 0, false, 0}}},
  };
  for (const auto& c : cases) {
    LedgerCheck check;
    std::size_t run = 0;
    for (const auto& r : c.runs) {
      std::size_t problems = 0;
      for (const auto& line : r.newLines) problems += check.add(line) ? 1 : 0;
      const auto found = check.check(r.storedSeq, r.coins, r.killed);
      problems += found.size();
      EXPECT_EQ(problems, r.problems) << c.what << ", run " << run << (found.empty() ? "" : ": " + found[0]);
      ++run;
    }
  }
}

TEST(SoakLedgerCheck, CountsTheLinesAStartWroteAfterAKill) {
  LedgerCheck check;
  check.add({1, 100, 100});
  EXPECT_TRUE(check.check(2, 130, true).empty());
  EXPECT_TRUE(check.pending());
  check.add({2, 30, 130});
  EXPECT_TRUE(check.check(2, 130, false).empty());
  EXPECT_FALSE(check.pending());
  EXPECT_EQ(check.repairs(), 1);
}

}  // namespace
}  // namespace soak
