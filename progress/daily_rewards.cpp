/*
 * Tracks what solved puzzles and month chests still owe, split between the preferences (star
 * count, pending payout, paid chest marks) and the calendar document (stars per day, waiting
 * chests). puzzleSolved() stores a payout, recordStars() carries the stars into the calendar, and
 * payPuzzle() turns the payout into coins. A reached chest waits in Getxing until collectChest()
 * removes it. The two stores are saved separately, so the paid marks decide whether a chest still
 * pays, and forgetPaidChests() brings the calendar back in line with them.
 */
#include "progress/daily_rewards.h"

#include <algorithm>
#include <cstdio>

#include "core/stored_keys.h"
#include "economy/coin_wallet.h"
#include "engine/date.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

bool readInt(const std::string& s, int lowest, int highest, int& out) {
  // Nine digits at most, so the largest input, 999999999, still fits an int and std::stoi cannot
  // overflow. Signs and spaces are refused. When only the range check fails, out has already been
  // changed.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = std::stoi(s);
  return out >= lowest && out <= highest;
}

}  // namespace

void DailyRewards::puzzleSolved(int stars, int bonusCoins) {
  if (!DailyCalendar::state().loaded) DailyCalendar::init();
  const std::string day = eng::date::toShortDate(DailyCalendar::state().today);
  // The star and its payout reach the store in the same commit.
  prefs().SetInt(keys::kDailyDateLevel, stars);
  // Two stars and 15 bonus coins are stored as the day followed by "|2|15". A negative bonus
  // becomes 0, because readInt() refuses a minus sign and the whole payout would be dropped.
  prefs().SetString(keys::kDailyPendingPayout,
                    day + "|" + std::to_string(stars) + "|" + std::to_string(std::max(0, bonusCoins)));
  prefs().Save();
}

std::optional<DailyRewards::Payout> DailyRewards::pendingPayout() {
  if (!prefs().HasKey(keys::kDailyPendingPayout)) return std::nullopt;
  const std::string text = prefs().GetString(keys::kDailyPendingPayout);
  const auto parts = plat::text::split(text, '|');
  Payout p;
  if (parts.size() == 3 && eng::date::parseShortDate(parts[0]) && readInt(parts[1], 1, 3, p.stars) &&
      readInt(parts[2], 0, 1000000, p.bonusCoins)) {
    p.day = parts[0];
    return p;
  }
  eng::log::warn("daily", "the waiting daily payout \"" + text + "\" cannot be read; it is dropped");
  prefs().DeleteKey(keys::kDailyPendingPayout);
  return std::nullopt;
}

int DailyRewards::chestsReached(int stars) {
  int n = 0;
  for (int t : kChestStars) n += stars >= t ? 1 : 0;
  return n;
}

int DailyRewards::recordStars() {
  if (!DailyCalendar::state().loaded) DailyCalendar::init();
  return recordStars(DailyCalendar::state().today, prefs().GetInt(keys::kDailyDateLevel));
}

int DailyRewards::recordStars(const eng::DateTime& date, int starsOfDay) {
  if (!DailyCalendar::state().loaded) DailyCalendar::init();
  const int stored = std::clamp(starsOfDay, 0, 3);
  // The day's record is fetched first: the lines below rely on its month existing in the document.
  CalendarDay& day = DailyCalendar::dayRecord(date);
  const MonthKey month{date.year, date.month};
  CalendarMonth* record = DailyCalendar::findMonth(month);
  const int before = DailyCalendar::monthStars(*record);
  // A day's stars only rise. An equal or lower count returns here without touching chests or
  // saving, which is what makes a repeated call harmless.
  if (stored <= day.xing) return before;
  day.xing = stored;
  const int after = DailyCalendar::monthStars(*record);
  for (int i = 0; i < static_cast<int>(kChestStars.size()); ++i) {
    const int t = kChestStars[static_cast<std::size_t>(i)];
    // A chest is reached only by the step that crosses its threshold: going from 5 to 6 stars adds
    // chest 0, going from 6 to 7 adds nothing. A chest already paid or already waiting is not
    // added again.
    if (before < t && after >= t && !chestPaid(month, i) &&
        std::find(record->Getxing.begin(), record->Getxing.end(), i) == record->Getxing.end()) {
      record->Getxing.push_back(i);
      DailyCalendar::addCoinMonth(month);
    }
  }
  DailyCalendar::save();
  return before;
}

int DailyRewards::payPuzzle(int multiplier, eng::Node* from) {
  const auto payout = pendingPayout();
  if (!payout) return 0;
  // Two stars with 15 bonus coins pay 10 * 2 + 15 = 35, or 70 with multiplier 2. A multiplier
  // below 1 counts as 1.
  const int coins = payout->coins() * std::max(1, multiplier);
  // The payout's removal is queued first; the grant commits both together.
  prefs().DeleteKey(keys::kDailyPendingPayout);
  CoinWallet::grantCoins(coins, from, 0);
  prefs().Save();
  return coins;
}

int DailyRewards::settleLeftover() {
  const auto payout = pendingPayout();
  if (!payout) return 0;
  // The star goes in under the payout's own day, which may not be today, and before payPuzzle()
  // deletes the record holding that day.
  if (auto day = eng::date::parseShortDate(payout->day)) recordStars(day->date(), payout->stars);
  const int paid = payPuzzle(1, nullptr);
  if (paid > 0) eng::log::info("daily", "a daily payout left by the last run was paid: " + std::to_string(paid) + " coins");
  return paid;
}

std::string DailyRewards::chestMark(const MonthKey& month, int chest) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d:%d", month.x, month.y, chest);
  return buf;
}

bool DailyRewards::chestPaid(const MonthKey& month, int chest) {
  const auto marks = plat::text::split(prefs().GetString(keys::kDailyChestsPaid), ',');
  // Whole marks between commas are compared, so one mark cannot match as part of another.
  return std::find(marks.begin(), marks.end(), chestMark(month, chest)) != marks.end();
}

int DailyRewards::collectChest(const MonthKey& month, int chest, eng::Node* from) {
  if (chest < 0 || chest >= static_cast<int>(kChestCoins.size())) return 0;
  CalendarMonth* record = DailyCalendar::findMonth(month);
  if (!record) return 0;
  auto& waiting = record->Getxing;
  auto it = std::find(waiting.begin(), waiting.end(), chest);
  if (it == waiting.end()) return 0;
  int coins = 0;
  // A chest that waits although it is marked as paid gives 0 coins but still leaves the waiting
  // list below.
  if (!chestPaid(month, chest)) {
    // The mark is written before the coins are granted, so the grant cannot be stored without it.
    std::string marks = prefs().GetString(keys::kDailyChestsPaid);
    marks += (marks.empty() ? "" : ",") + chestMark(month, chest);
    prefs().SetString(keys::kDailyChestsPaid, marks);
    coins = kChestCoins[static_cast<std::size_t>(chest)];
    CoinWallet::grantCoins(coins, from, 0);
    prefs().Save();
  }
  waiting.erase(it);
  // The month stays listed as having coins until its last waiting chest is gone.
  if (waiting.empty()) DailyCalendar::removeCoinMonth(month);
  DailyCalendar::save();
  return coins;
}

void DailyRewards::forgetPaidChests() {
  bool changed = false;
  for (auto& y : DailyCalendar::state().document.Years)
    for (auto& m : y.Months) {
      const MonthKey key{y.yearNum, m.MonthNum};
      auto& w = m.Getxing;
      const auto old = w.size();
      w.erase(std::remove_if(w.begin(), w.end(), [&](int c) { return chestPaid(key, c); }), w.end());
      // The size comparison limits the work to months that lost a chest, and the calendar is
      // written at most once, after the loops.
      if (w.size() != old) {
        changed = true;
        if (w.empty()) DailyCalendar::removeCoinMonth(key);
      }
    }
  if (changed) DailyCalendar::save();
}

}  // namespace game
