// Grants the coins of a paid pack exactly once. The store names every payment by a transaction
// id; the ledger writes the coins, the last-pack marker "hsales" and the id into the stored
// list of granted ids together, and commits them in one store transaction before the store is
// told the purchase was received. A repeated report, a restart with a purchase the store still
// delivers, or a restore of purchases finds the id in the list and grants nothing; a crash
// before the commit leaves neither coins nor id, and the store delivers the purchase again.
#pragma once
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace game {

class PurchaseLedger {
 public:
  PurchaseLedger() = delete;

  enum class Result {
    Granted,          // coins, marker and id committed: the store may be told
    GrantedUnsaved,   // granted, but the commit did not reach the disk: do not tell the store,
                      // so the purchase comes again at the next start (the id guards this run)
    AlreadyGranted,   // the id was granted before: nothing changes; the store may be told
    Refused,          // pack index outside 0..18 or an id that is not a plain one: nothing changes
  };

  // Grants pack `packIndex` for transaction `transactionId`; the coins fly from `coinsFrom`
  // (null: from the coin badge).
  static Result grant(const std::string& transactionId, int packIndex, eng::Node* coinsFrom = nullptr);
  static bool granted(const std::string& transactionId);
  // Letters, digits, '.', '-', '_'; 1 to 64 of them.
  static bool plainId(const std::string& transactionId);
  // The ids granted so far, in order.
  static std::vector<std::string> grantedIds();
};

}  // namespace game
