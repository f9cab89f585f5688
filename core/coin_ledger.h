// The coin ledger: every change of the balance ("Totalcoin") becomes one "CoinLedger" event in
// the statistics log, with its running number, the signed amount and the new balance:
//   {"event":"CoinLedger","params":{"seq":"7","amount":"-100","balance":"250"}}
// so the balance always equals the sum of the logged amounts. The change's own record (the
// stored "CoinLedger" = "seq amount balance") is committed in the same store transaction as
// the coins, and the line is written to the log right after that commit, on the caller's
// thread. A kill between the two loses the line; the next start writes it from the stored
// record (repair()), so every change reaches the log exactly once.
#pragma once
#include <optional>

#include "core/statistics.h"

namespace game {

struct CoinLedgerEntry {
  long long seq = 0;
  long long amount = 0;
  long long balance = 0;
  bool operator==(const CoinLedgerEntry&) const = default;
};

class CoinLedger {
 public:
  CoinLedger() = delete;

  // The balance went from `before` to `after` (the caller has set "Totalcoin" to `after`, not
  // yet committed): records the change, commits the store and writes the line. Nothing for
  // before == after.
  static void commit(int before, int after);

  // The last change the store holds (none before the first change, or for a damaged record).
  static std::optional<CoinLedgerEntry> last();
  // The event of an entry, and an entry read back from an event (nullopt for any other event).
  static StatEvent event(const CoinLedgerEntry& entry);
  static std::optional<CoinLedgerEntry> fromEvent(const StatEvent& event);

  // At start-up, with the highest number the log holds (nullopt: no ledger line in the log):
  // writes the stored last change when exactly that one is missing. True when it wrote it.
  static bool repair(std::optional<long long> lastLogged);
};

}  // namespace game
