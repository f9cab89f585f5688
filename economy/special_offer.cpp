/*
 * Decides when the special offer, the level-start offers, the new-levels notice and the hint
 * discount are due, by comparing stored times and counters with the game clock. Asking can change
 * the answer: secondsLeft() may open a window and store its times, and several of the due checks
 * count or mark what they were asked. secondsLeft() tries the timed window first, and a timed
 * window started today also shuts out the low-coins window for that day. twentyOfferDue() reads
 * the counter that levelOfferDue() advances, so it has to be asked second.
 */
#include "economy/special_offer.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <optional>

#include "config/player_strategy.h"
#include "config/strategy_values.h"
#include "core/game_state.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// A stored date-time, or nothing when absent or unreadable (with a log line).
std::optional<eng::DateTime> storedTime(const char* key) {
  if (!prefs().HasKey(key)) return std::nullopt;
  auto t = eng::date::parseDateTime(prefs().GetString(key));
  if (!t) eng::log::warn("offer", std::string("stored time '") + key + "' is unreadable; counted as absent");
  return t;
}

// Same contract as storedTime(), for keys written with toShortDate(). The two forms are not
// interchangeable: a key must be read with the parser that matches how it was written.
std::optional<eng::DateTime> storedDay(const char* key) {
  if (!prefs().HasKey(key)) return std::nullopt;
  auto t = eng::date::parseShortDate(prefs().GetString(key));
  if (!t) eng::log::warn("offer", std::string("stored day '") + key + "' is unreadable; counted as absent");
  return t;
}

bool isToday(const std::optional<eng::DateTime>& t) { return t && t->date() == eng::date::today(); }

// The timed window: seconds left, T when a new window starts now, 0 when none runs (a
// low-coins window may), -1 when no window of either kind may run now.
int timedWindowLeft(int total, const eng::DateTime& now) {
  const auto start = storedTime(keys::kOfferWindowStart);
  if (!start) {
    const int finished = prefs().GetInt(SharedState::finishedLevelsKey());
    // On the install day the first window waits until kFirstDayLevels levels are finished; -1
    // rather than 0 also keeps the low-coins window shut.
    if (PlayerStrategy::daysSinceInstall() == 0 && finished < SpecialOffer::kFirstDayLevels) return -1;
    return total;
  }
  const std::int64_t elapsed = eng::date::secondsBetween(*start, now);
  if (elapsed < 0) return -1;  // the clock was turned back: no window until it passes the start
  if (elapsed > total) {
    // The next day is looked at only after the old window has run out, so a running window is not
    // replaced. At elapsed == total the result is still 0, from the subtraction below.
    const auto next = storedDay(keys::kNextOfferDay);
    return !next || next->date() <= eng::date::today() ? total : 0;
  }
  return static_cast<int>(total - elapsed);
}

void startTimedWindow(const eng::DateTime& now) {
  // From install day 7 a window started on 03/10 sets the next day to 03/12 for a paying player
  // and 03/14 for others; before that it is 03/11.
  int gap = 1;
  if (PlayerStrategy::daysSinceInstall() >= SpecialOffer::kLongGapFromDay) gap = SpecialOffer::payingPlayer() ? 2 : 4;
  prefs().SetString(keys::kNextOfferDay, eng::date::toShortDate(eng::date::addDays(now, gap)));
  prefs().SetString(keys::kOfferWindowStart, eng::date::toDateTime(now));
}

int lowCoinsWindowLeft(const eng::DateTime& now) {
  if (isToday(storedTime(keys::kOfferWindowStart))) return 0;
  const auto end = storedTime(keys::kLowCoinsOfferEnd);
  if (end && *end > now) {
    const std::int64_t left = eng::date::secondsBetween(now, *end);
    // specialOfferCoins() is called for its effect alone, since its result is dropped; it stands
    // before the read of specialOfferTime, the same order as in the opening branch below.
    auto& values = StrategyValues::current();
    values.specialOfferCoins();
    // A stored end further away than a whole window (a clock turned back) shows no more than one.
    return static_cast<int>(std::min<std::int64_t>(left, values.specialOfferTime));
  }
  auto& values = StrategyValues::current();
  const int threshold = values.specialOfferCoins();
  // An end dated today means today's window was used. One opened at 23:50 for 1800 seconds ends at
  // 00:20, so it counts for the new day.
  if (prefs().GetInt(keys::kTotalCoins) >= threshold || isToday(end)) return 0;
  const int seconds = values.specialOfferTime;
  prefs().SetString(keys::kLowCoinsOfferEnd, eng::date::toDateTime(eng::date::addSeconds(now, seconds)));
  return seconds;
}

}  // namespace

SpecialOfferState& SpecialOffer::state() { return gameState<SpecialOfferState>(); }

int SpecialOffer::windowSeconds() { return std::max(0, StrategyValues::state().specialOfferTotalSeconds); }

bool SpecialOffer::payingPlayer() { return prefs().GetInt(keys::kHighSales) != 0; }

int SpecialOffer::secondsLeft() {
  const eng::DateTime now = eng::date::now();
  const int total = windowSeconds();
  const int left = timedWindowLeft(total, now);
  if (left < 0) return 0;
  // A full window left means one is due now, so its start is stored. Within the first second after
  // that the value is still full, and the same start is written again.
  if (left == total) startTimedWindow(now);
  if (left != 0) return left;
  return lowCoinsWindowLeft(now);
}

std::string SpecialOffer::countdownText(int seconds) {
  seconds = std::max(0, seconds);
  char buf[32];
  // Exactly 3600 seconds still prints as "60:00"; 3661 prints as "01:01:01".
  if (seconds > 3600)
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

int SpecialOffer::todayPack() {
  const int pack = PlayerStrategy::state().offerPack;
  // Before the daily-offer step ran (no document yet), the usual offer of pack 10.
  return pack >= 9 && pack <= kTwentyPack ? pack : 10;
}

const char* SpecialOffer::todayPopup() { return todayPack() == kTwentyPack ? kPopupTwenty : kPopup; }

std::string SpecialOffer::priceText(float dollars) {
  // NaN, infinite and negative prices all print as "$ 0.00".
  if (!std::isfinite(dollars) || dollars < 0) dollars = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "$ %.2f", static_cast<double>(dollars));
  return buf;
}

std::string SpecialOffer::messageKey() {
  if (payingPlayer()) return "special1";
  if (prefs().GetInt(keys::kTodayOfferPack) == 18) return "special2";
  return "special0";
}

bool SpecialOffer::levelOfferDue() {
  if (payingPlayer() || SharedState::state().level == 0) return false;
  auto& s = state();
  if (!s.secondRunOfferShown && prefs().GetInt(keys::kOfferRunsToday) == 1) {
    s.secondRunOfferShown = true;
    return true;
  }
  // This is the count before the present call, so 9, 24 and 49 below are the 10th, 25th and 50th
  // counted calls. The early returns above leave it untouched.
  const int considered = prefs().GetInt(keys::kLevelOfferCount);
  if (considered < 0) {
    eng::log::warn("offer", "level offer count is negative; counted from 0");
    prefs().SetInt(keys::kLevelOfferCount, 1);
    return false;
  }
  // The cap stops the counter far past the last value that matters, so it cannot overflow.
  if (considered < 1000000) prefs().SetInt(keys::kLevelOfferCount, considered + 1);
  return considered == 9 || considered == 24 || considered == 49;
}

bool SpecialOffer::twentyOfferDue() {
  if (PlayerStrategy::daysSinceInstall() <= 10 || payingPlayer()) return false;
  // Already includes the consideration levelOfferDue() has just counted. Nothing is written here,
  // so asking again at the same count gives the same answer.
  const int considered = prefs().GetInt(keys::kLevelOfferCount);
  return considered == 3 || considered == 20;
}

bool SpecialOffer::newLevelsNoticeDue() {
  auto& p = prefs();
  if (p.HasKey(keys::kNewLevelsNoticed)) return false;
  bool due = false;
  if (SharedState::state().language == 0 && p.HasKey(keys::kMaxEnglishLevelsBeforeExtension)) {
    const int before = p.GetInt(keys::kMaxEnglishLevelsBeforeExtension);
    // Without before > 0, a stored 0 would match a player who has finished no levels.
    due = before > 0 && p.GetInt(keys::kFinishedLevels[0]) == before;
  }
  p.SetInt(keys::kNewLevelsNoticed, 1);
  return due;
}

bool SpecialOffer::luckyDay() {
  if (SharedState::countryCode() != "in") return false;
  const eng::DateTime end = StrategyValues::current().hintDiscountEnd().date();
  const eng::DateTime today = eng::date::today();
  const auto handled = storedDay(keys::kDiscountHintTime);
  if (!handled) return today == end;
  // On the end day a stored day counts only if it is that same day, which is what
  // discountNoticeDue() writes. The discount thus lasts through the day after its notice was
  // shown.
  if (today == end) return handled->date() == end;
  prefs().SetString(keys::kDiscountHintTime, eng::date::toShortDate(today));
  return false;
}

bool SpecialOffer::discountNoticeDue() {
  // luckyDay() must run before the write below; after it the stored day exists, so the notice does
  // not come twice.
  if (!luckyDay() || storedDay(keys::kDiscountHintTime)) return false;
  prefs().SetString(keys::kDiscountHintTime, eng::date::toShortDate(eng::date::today()));
  return true;
}

// Testing != 0 also treats negative odd values as odd. Keep the parity in step with
// discountFactor(): 50 % off leaves 0.5 of the price, 20 % leaves 0.8.
int SpecialOffer::discountPercent() { return prefs().GetInt(keys::kDiscountType) % 2 != 0 ? 50 : 20; }

float SpecialOffer::discountFactor() { return prefs().GetInt(keys::kDiscountType) % 2 != 0 ? 0.5f : 0.8f; }

int specialOfferSecondsLeft() { return SpecialOffer::secondsLeft(); }

}  // namespace game
