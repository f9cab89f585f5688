/*
 * Decides from three stored records (the day shown, the paid gift and the streak count) whether
 * the box is due, which gift is today's and whether it may be paid. The paid record is the guard:
 * openGift() and payDouble() read it first and write it before granting coins. lastPaid() parses
 * it for the other methods, which then compare its day with today. The hold lives in the game
 * state and not in the store, so it ends with the process.
 */
#include "progress/seven_day_box.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/stored_keys.h"
#include "economy/coin_wallet.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// Positive when `to` is the later day, negative when the clock has gone back behind `from`.
int dayOrder(const eng::DateTime& from, const eng::DateTime& to) { return eng::date::daysBetween(from, to); }

// Only queues the record, such as "<day>|30|0"; the callers save it. lastPaid() must accept
// exactly this shape.
void writePaid(const eng::DateTime& day, int coins, bool doubled) {
  prefs().SetString(keys::kSevenDayPaid,
                    eng::date::toShortDate(day) + "|" + std::to_string(coins) + "|" + (doubled ? "1" : "0"));
}

}  // namespace

int SevenDayBox::daysSinceShown() {
  // One day counts as "a new day has begun", so a box never shown is due at once.
  if (!prefs().HasKey(keys::kSevenDayShown)) return 1;
  const std::string text = prefs().GetString(keys::kSevenDayShown);
  const auto shown = eng::date::parseShortDate(text);
  if (!shown) {
    eng::log::warn("box7", "the stored day of the seven-day box \"" + text + "\" cannot be read; it counts as never shown");
    return 1;
  }
  return std::max(0, dayOrder(shown->date(), eng::date::today()));
}

namespace {

// Kept for the process: the free gift put the box off until the next check.
struct SevenDayHold {
  bool held = false;
};

}  // namespace

void SevenDayBox::holdUntilNextCheck() { gameState<SevenDayHold>().held = true; }
bool SevenDayBox::held() { return gameState<SevenDayHold>().held; }
void SevenDayBox::check() { gameState<SevenDayHold>().held = false; }

bool SevenDayBox::due() {
  if (held()) return false;
  const int days = daysSinceShown();
  if (days > 0) return true;
  // daysSinceShown() turns negative differences into 0, so the raw difference is needed here.
  // Shown on the 10th with the clock now on the 8th, it is -2 and the box is not due.
  const auto shown = eng::date::parseShortDate(prefs().GetString(keys::kSevenDayShown));
  return shown && eng::date::daysBetween(shown->date(), eng::date::today()) == 0 && canOpen();
}

void SevenDayBox::markShown() {
  prefs().SetString(keys::kSevenDayShown, eng::date::toShortDate(eng::date::today()));
  // Saved at once, so the day stays marked even if the game ends with the box on screen.
  prefs().Save();
}

int SevenDayBox::streak() { return std::max(0, prefs().GetInt(keys::kSevenDayStreak)); }

std::optional<SevenDayBox::PaidGift> SevenDayBox::lastPaid() {
  if (!prefs().HasKey(keys::kSevenDayPaid)) return std::nullopt;
  const std::string text = prefs().GetString(keys::kSevenDayPaid);
  const auto parts = plat::text::split(text, '|');
  if (parts.size() == 3) {
    const auto day = eng::date::parseShortDate(parts[0]);
    // Digits only and at most seven of them, so std::stoi below can neither throw nor overflow.
    const bool numeric = !parts[1].empty() && parts[1].size() < 8 &&
                         std::all_of(parts[1].begin(), parts[1].end(), [](char c) { return c >= '0' && c <= '9'; });
    if (day && numeric && (parts[2] == "0" || parts[2] == "1"))
      return PaidGift{day->date(), std::stoi(parts[1]), parts[2] == "1"};
  }
  eng::log::warn("box7", "the paid mark of the seven-day box \"" + text + "\" cannot be read; it is dropped");
  prefs().DeleteKey(keys::kSevenDayPaid);
  return std::nullopt;
}

bool SevenDayBox::openedToday() {
  const auto paid = lastPaid();
  return paid && dayOrder(paid->day, eng::date::today()) == 0;
}

bool SevenDayBox::canOpen() {
  const auto paid = lastPaid();
  if (!paid) return true;
  // Zero means today is already paid and a negative value means a later day was; both refuse.
  const int days = dayOrder(paid->day, eng::date::today());
  if (days < 0) eng::log::warn("box7", "the clock is behind the last opened gift; nothing is paid before that day has passed");
  return days > 0;
}

int SevenDayBox::todayIndex() {
  // Once today's gift is opened the count has moved on: today is the one before it.
  const int n = streak() - (openedToday() ? 1 : 0);
  // A streak of 3 gives index 3 and 60 coins; after opening, the streak is 4, less one is 3 again.
  // A streak of 7 starts over at index 0. The clamp covers a count of 0 with today's gift opened,
  // where -1 % 7 would be a negative index.
  return std::max(0, n) % 7;
}

int SevenDayBox::openGift(eng::Node* from) {
  if (!canOpen()) return 0;
  // Must be read before writePaid(): once the day is marked paid, todayIndex() takes one off the
  // streak, and with a streak of 3 the amount would be 50 instead of 60.
  const int coins = todayCoins();
  // The paid mark and the streak are queued first; the grant commits them with the coins.
  writePaid(eng::date::today(), coins, false);
  prefs().SetInt(keys::kSevenDayStreak, streak() + 1);
  CoinWallet::grantCoins(coins, from, 0.3f);
  prefs().Save();
  return coins;
}

bool SevenDayBox::canDouble() {
  const auto paid = lastPaid();
  return paid && !paid->doubled && dayOrder(paid->day, eng::date::today()) == 0;
}

int SevenDayBox::payDouble(eng::Node* from) {
  const auto paid = lastPaid();
  if (!paid || paid->doubled || dayOrder(paid->day, eng::date::today()) != 0) return 0;
  // Day and amount come from the record, so the second payment equals the first whatever the
  // streak says by now. The doubled mark is queued before the grant, as in openGift().
  writePaid(paid->day, paid->coins, true);
  CoinWallet::grantCoins(paid->coins, from, 0.1f);
  prefs().Save();
  return paid->coins;
}

}  // namespace game
