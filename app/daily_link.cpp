/*
 * Fills the hook tables of the core, the start screen and the daily and main boards with small
 * functions that call the daily-challenge classes, so those callers need no include of them. Popup
 * templates are registered first; the calendar scene goes in separately, through the call that has
 * an engine. The functions capture nothing, so what they read is the state at the moment a hook is
 * called.
 */
#include "app/daily_link.h"

#include "board/board_hooks.h"
#include "board/daily_board.h"
#include "core/core_hooks.h"
#include "progress/daily_calendar.h"
#include "progress/daily_challenge.h"
#include "progress/daily_finish_popup.h"
#include "progress/daily_help_popup.h"
#include "progress/daily_pause_popup.h"
#include "progress/daily_rewards.h"
#include "progress/daily_templates.h"
#include "progress/quest_model.h"
#include "shell/daily_calendar_screen.h"
#include "shell/start_hooks.h"
#include "ui/template_store.h"

namespace game {

void linkDailyChallenge() {
  registerDailyTemplates();
  coreHooks().initDailySave = [] {
    DailyCalendar::init();
    DailyRewards::forgetPaidChests();
  };
  auto& start = startHooks();
  start.dailyChallengeCheck = [] {
    // A payout a run left unpaid is paid before a roll-over clears its day.
    DailyRewards::settleLeftover();
    return DailyChallenge::check();
  };
  start.dailyMonthReward = [] { return DailyCalendar::hasCoinMonth(); };
  start.dailyTodayComplete = [] { return DailyChallenge::todayComplete(); };
  auto& daily = dailyBoardHooks();
  daily.todayStars = [] { return DailyChallenge::todayStars(); };
  daily.puzzleIndex = [](int stars) { return DailyChallenge::puzzleIndex(stars); };
  daily.puzzleSolved = [](int stars, int bonusCoins) {
    // The quest counter goes into the same store commit as the star and its payout.
    QuestModel::addDailyChallenge();
    DailyRewards::puzzleSolved(stars, bonusCoins);
    // Goes up by one per solved puzzle, whatever `stars` holds: two puzzles solved since the
    // counter was last 0 make it 2.
    DailyCalendarScreen::state().starsSinceShown += 1;
  };
  daily.openFinish = [] { DailyFinishPopup::open(); };
  daily.openHelp = [] { DailyHelpPopup::open(); };
  daily.leaveToCalendar = [] { TemplateStore::loadScene(DailyCalendarScreen::kSceneName); };
  boardHooks().openDailyPause = [] {
    DailyPausePopup::open();
    return true;
  };
}

void registerDailyScenes(eng::Engine& engine) { DailyCalendarScreen::registerScene(engine); }

}  // namespace game
