// The soak's check of the coin ledger: the "CoinLedger" lines of the statistics log against the
// store. The lines must number the changes 1, 2, ... up to the store's last change without a
// gap or a repeat, each line's balance must be the one before plus its amount, and the amounts
// must add up to the stored balance. After a kill the last change's line may be missing (the
// next start writes it); only that one, and only until the next check.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace soak {

struct LedgerLine {
  long long seq = 0, amount = 0, balance = 0;
};

class LedgerCheck {
 public:
  // A line read from the log for the first time; a problem when its number was logged before.
  std::optional<std::string> add(const LedgerLine& line) {
    if (lines_.contains(line.seq)) return "ledger change " + std::to_string(line.seq) + " is logged twice";
    lines_[line.seq] = line;
    return std::nullopt;
  }

  // After a run: the store's last change number and its balance; `killed` when the run was
  // killed. Every problem found.
  std::vector<std::string> check(long long storedSeq, long long coins, bool killed) {
    std::vector<std::string> problems;
    long long sum = 0, expect = 1;
    for (const auto& [seq, line] : lines_) {
      if (seq != expect) {
        problems.push_back("ledger change " + std::to_string(expect) + " is missing (next logged: " + std::to_string(seq) + ")");
        expect = seq;
      }
      sum += line.amount;
      if (line.balance != sum)
        problems.push_back("ledger change " + std::to_string(seq) + " says balance " + std::to_string(line.balance) +
                           ", the changes up to it add up to " + std::to_string(sum));
      ++expect;
    }
    const long long logged = expect - 1;
    if (logged > storedSeq)
      problems.push_back("the log holds ledger change " + std::to_string(logged) + ", the store only " + std::to_string(storedSeq));
    const bool pending = killed && logged + 1 == storedSeq;
    if (logged < storedSeq && !pending)
      problems.push_back("the store is at ledger change " + std::to_string(storedSeq) + ", the log at " + std::to_string(logged));
    if (pending_ && !pending && logged >= pendingSeq_) ++repairs_;
    pending_ = pending;
    pendingSeq_ = storedSeq;
    if (!pending && sum != coins)
      problems.push_back("\"Totalcoin\" is " + std::to_string(coins) + ", the ledger adds up to " + std::to_string(sum));
    return problems;
  }

  // The last change's line waits for the next start.
  bool pending() const { return pending_; }
  // Lines a start wrote after a kill had kept them out of the log.
  int repairs() const { return repairs_; }

 private:
  std::map<long long, LedgerLine> lines_;
  bool pending_ = false;
  long long pendingSeq_ = 0;
  int repairs_ = 0;
};

}  // namespace soak
