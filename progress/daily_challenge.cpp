/*
 * Switches the daily puzzles on or off for the session and moves the stored day forward. check()
 * also advances the stored level, which puzzleIndex() turns into a list index, so on a new day
 * check() has to run first. todayStars() reads the calendar instead of the stored keys.
 */
#include "progress/daily_challenge.h"

#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "progress/daily_calendar.h"
#include "progress/daily_intro_popup.h"

namespace game {

bool DailyChallenge::check(const std::function<void()>& openIntro) {
  auto& prefs = plat::Prefs::shared();
  auto& session = SharedState::state();
  if (!session.dailyGameTestOn) {
    SharedState::setDailyGame(false);
    return false;
  }
  if (!StrategyValues::current().dailyChallengeForGroup()) return false;
  if (session.language != 0 || prefs.GetInt(keys::kFinishedLevels[0]) < kFinishedLevelsNeeded) {
    SharedState::setDailyGame(false);
    return false;
  }
  const eng::DateTime today = eng::date::today();
  // The day is stored before the introduction opens, so the next check takes the path of a
  // returning player.
  if (!prefs.HasKey(keys::kDailyDate)) {
    prefs.SetString(keys::kDailyDate, eng::date::toShortDate(today));
    if (openIntro) openIntro();
    else DailyIntroPopup::open();
    SharedState::setDailyGame(true);
    return true;
  }
  const std::string stored = prefs.GetString(keys::kDailyDate);
  const auto last = eng::date::parseShortDate(stored);
  if (!last) eng::log::warn("daily", "the stored day \"" + stored + "\" cannot be read; it counts as an earlier day");
  if (!last || last->date() < today) {
    prefs.SetString(keys::kDailyDate, eng::date::toShortDate(today));
    // This test must come before the deletions below, which remove the very keys it looks at.
    if (prefs.HasKey(keys::kDailyDateLevel) || prefs.HasKey(keys::kDailyFoundWords))
      prefs.SetInt(keys::kDailyLevel, prefs.GetInt(keys::kDailyLevel) + 1);
    prefs.DeleteKey(keys::kDailyDateLevel);
    prefs.DeleteKey(keys::kDailyFoundWords);
    prefs.DeleteKey(keys::kDailyBonusWords);
    DailyCalendar::init();
    prefs.SetInt(keys::kDailyButtonTapped, 0);
  }
  SharedState::setDailyGame(true);
  return false;
}

int DailyChallenge::puzzleIndex(int stars) {
  const int level = plat::Prefs::shared().GetInt(keys::kDailyLevel);
  // In C++ -1 % 100 is -1, so 100 is added and the set stays within 0 to 99. Level 205 with one
  // star gives 5 + 100 = 105; the highest index is 99 + 200 = 299.
  const int set = ((level % kLevelSets) + kLevelSets) % kLevelSets;
  const int k = stars < 0 ? 0 : (stars >= kPuzzlesPerDay ? kPuzzlesPerDay - 1 : stars);
  return set + kLevelSets * k;
}

int DailyChallenge::todayStars() {
  if (!DailyCalendar::state().loaded) DailyCalendar::init();
  return DailyCalendar::dayNow().xing;
}

}  // namespace game
