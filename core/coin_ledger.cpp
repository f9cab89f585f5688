/*
 * Keeps a numbered record of the last balance change in the preferences and sends the same record
 * as a statistics event. commit() saves first and sends second, so an interruption between the two
 * leaves the store one change ahead of the log. repair() detects that gap from the sequence
 * numbers and sends the stored record late.
 */
#include "core/coin_ledger.h"

#include <sstream>
#include <string>

#include "core/stored_keys.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game {

namespace {

constexpr char kTag[] = "ledger";

// The whole text must be a number: "12x" fails although out already holds 12, so callers drop the
// value on false. stoll throws on overflow and on text without a number.
bool parseLong(const std::string& text, long long& out) {
  if (text.empty()) return false;
  std::size_t used = 0;
  try {
    out = std::stoll(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size();
}

void write(const StatEvent& e) {
  auto& sink = statisticsSink();
  if (sink.sendNow) sink.sendNow(e);
  else if (sink.send) sink.send(e);
}

}  // namespace

std::optional<CoinLedgerEntry> CoinLedger::last() {
  const std::string text = plat::Prefs::shared().GetString(keys::kCoinLedger);
  if (text.empty()) return std::nullopt;
  std::istringstream in(text);
  std::string a, b, c, rest;
  CoinLedgerEntry e;
  // A good record looks like "7 -25 175". A missing or fourth field, or a sequence number below 1,
  // counts as damage, and commit() then restarts at 1.
  if (!(in >> a >> b >> c) || (in >> rest) || !parseLong(a, e.seq) || !parseLong(b, e.amount) ||
      !parseLong(c, e.balance) || e.seq < 1) {
    eng::log::warn(kTag, "the stored ledger record '" + text + "' is damaged; numbering starts again");
    return std::nullopt;
  }
  return e;
}

StatEvent CoinLedger::event(const CoinLedgerEntry& e) {
  return {stats::kCoinLedger,
          {{stats::kLedgerSeq, std::to_string(e.seq)},
           {stats::kLedgerAmount, std::to_string(e.amount)},
           {stats::kLedgerBalance, std::to_string(e.balance)}}};
}

std::optional<CoinLedgerEntry> CoinLedger::fromEvent(const StatEvent& ev) {
  if (ev.name != stats::kCoinLedger) return std::nullopt;
  CoinLedgerEntry e;
  int found = 0;
  for (const auto& [name, value] : ev.parameters) {
    long long* into = name == stats::kLedgerSeq      ? &e.seq
                      : name == stats::kLedgerAmount  ? &e.amount
                      : name == stats::kLedgerBalance ? &e.balance
                                                      : nullptr;
    if (!into) continue;
    if (!parseLong(value, *into)) return std::nullopt;
    ++found;
  }
  if (found != 3) return std::nullopt;
  return e;
}

void CoinLedger::commit(int before, int after) {
  auto& p = plat::Prefs::shared();
  // An unchanged balance uses up no number, but Save() still runs.
  if (before == after) {
    p.Save();
    return;
  }
  CoinLedgerEntry e;
  const auto previous = last();
  e.seq = previous ? previous->seq + 1 : 1;
  // Widened before the subtraction, as the difference of two ints can overflow int. Going from 200
  // to 175 gives -25.
  e.amount = static_cast<long long>(after) - before;
  e.balance = after;
  p.SetString(keys::kCoinLedger, std::to_string(e.seq) + " " + std::to_string(e.amount) + " " + std::to_string(e.balance));
  p.Save();
  write(event(e));
}

bool CoinLedger::repair(std::optional<long long> lastLogged) {
  const auto stored = last();
  if (!stored) return false;
  // Logged 6 and stored 7 is the gap to fill; 7 and 7 needs nothing; with 5 and 7, change 6 is no
  // longer stored. With nothing logged, only change 1 qualifies.
  const bool missingOne = lastLogged ? *lastLogged + 1 == stored->seq : stored->seq == 1;
  if (!missingOne) {
    if (lastLogged && *lastLogged < stored->seq)
      eng::log::warn(kTag, "the statistics log ends at change " + std::to_string(*lastLogged) + ", the store at " +
                               std::to_string(stored->seq) + "; only the last change is kept, nothing written");
    return false;
  }
  eng::log::info(kTag, "change " + std::to_string(stored->seq) + " was not in the statistics log; written now");
  write(event(*stored));
  return true;
}

}  // namespace game
