#include "app/reminder_link.h"

#include <memory>

#include "config/strategy_values.h"
#include "core/game_state.h"
#include "progress/gift_schedule.h"
#include "shell/reminder_service.h"

namespace game {

namespace {
struct NotifierHolder {
  std::unique_ptr<plat::DesktopNotifier> notifier;
};
}  // namespace

void linkReminders(eng::Engine& engine) {
  auto& holder = gameState<NotifierHolder>();
  if (!holder.notifier) holder.notifier = std::make_unique<plat::DesktopNotifier>(StrategyValues::state().appName);
  ReminderService::wiring().notifier = holder.notifier.get();
  // Each time the reminders are scheduled, the free gift's day moves on as they announce it.
  ReminderService::wiring().updateGiftDay = GiftSchedule::moveOn;
  ReminderService::create(*engine.persistentRoot());
}

}  // namespace game
