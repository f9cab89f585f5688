/*
 * Keeps the timed offers fresh while the game runs and hands reminders to the desktop notifier
 * when it pauses or ends. The strategy code decides which notices to send; scheduleReminders()
 * gives it two callbacks that turn each notice into a notifier entry. Without a notifier these
 * callbacks do nothing, but the rest of the step still runs.
 */
#include "shell/reminder_service.h"

#include <cmath>

#include "config/strategy_groups.h"
#include "config/strategy_schedules.h"
#include "config/strategy_values.h"
#include "core/core_hooks.h"
#include "core/game_state.h"
#include "core/shared_state.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game {

ReminderWiring& ReminderService::wiring() { return gameState<ReminderWiring>(); }

ReminderService* ReminderService::create(eng::Node& parent) {
  eng::NodePtr n = parent.addChild(kNodeName);
  return n->addBehaviour<ReminderService>();
}

// Truncation is toward zero: 1.2345 seconds gives 1234.
long long ReminderService::milliseconds(double seconds) { return static_cast<long long>(std::trunc(seconds * 1000.0)); }

bool ReminderService::scheduleReminders() {
  const int finished = plat::Prefs::shared().GetInt(SharedState::finishedLevelsKey());
  // With 100 levels, 95 finished still schedules and 96 does not. The test comes before the
  // cancel, so earlier reminders stay.
  if (finished > SharedState::levelCount() - 5) return false;
  plat::DesktopNotifier* notifier = wiring().notifier;
  // Cancelling first keeps repeated runs, such as a pause followed by the end of the game, from
  // piling up reminders.
  if (notifier) notifier->cancelPending(false);
  auto& state = StrategyValues::state();
  // Both callbacks must be in place before sendNotices() runs. They outlive this call, so they
  // capture the notifier pointer by value.
  state.sendBarNotice = [notifier](int id, long long delay, const std::string& title, const std::string& text) {
    if (notifier) notifier->schedule({id, false, title, text, "", std::chrono::milliseconds(milliseconds(static_cast<double>(delay)))});
  };
  state.sendBannerNotice = [notifier](int id, int, const std::string& text, const std::string& button, long long delay) {
    if (notifier) notifier->schedule({id, true, "", text, button, std::chrono::milliseconds(milliseconds(static_cast<double>(delay)))});
  };
  StrategySchedules::sendNotices(StrategyValues::current());
  if (auto& fn = wiring().updateGiftDay) fn();
  return true;
}

void ReminderService::refresh() {
  StrategyGroups::dailyOfferStep(StrategyValues::current());
  if (auto& fn = coreHooks().sevenDayCheck) fn();
}

void ReminderService::start() { startRoutine(refreshLoop()); }

eng::Routine ReminderService::refreshLoop() {
  for (;;) {
    // The wait comes first, so the first refresh happens ten minutes after start().
    co_await eng::wait(kRefreshSeconds);
    refresh();
  }
}

void ReminderService::onPause(bool paused) {
  if (paused) {
    scheduleReminders();
  } else if (plat::DesktopNotifier* notifier = wiring().notifier) {
    notifier->closeShownBanners();
  }
}

void ReminderService::onDestroy() { scheduleReminders(); }

}  // namespace game
