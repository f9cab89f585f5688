// The reminder service: while the game is open it refreshes the daily offer and the seven-day
// box every ten minutes; when the game goes to the background (minimised, focus lost) or ends,
// it schedules the strategy's reminders afresh on the desktop notifier; when the game comes
// back it takes the floating banner away. A player with fewer than five levels left in the
// language gets no reminders (and keeps what was scheduled before).
#pragma once
#include <functional>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "platform/desktop_notifier.h"

namespace game {

// The notifier the game uses, and the gift-day step run after scheduling; none in tests and
// bots unless they set one.
struct ReminderWiring {
  plat::DesktopNotifier* notifier = nullptr;
  std::function<void()> updateGiftDay;
};

class ReminderService : public eng::Behaviour {
 public:
  static constexpr const char* kNodeName = "tuisong";
  static constexpr float kRefreshSeconds = 600.f;

  static ReminderWiring& wiring();
  // Builds the service's node under `parent` (the persistent root).
  static ReminderService* create(eng::Node& parent);

  // Schedules every reminder afresh (the background switch); false when the player is too
  // close to the language's last level and nothing was touched.
  static bool scheduleReminders();
  // The daily offer and the seven-day box check (every ten minutes).
  static void refresh();
  // Milliseconds of a delay in seconds, whole milliseconds truncated.
  static long long milliseconds(double seconds);

  void start() override;
  void onPause(bool paused) override;
  void onDestroy() override;

 private:
  eng::Routine refreshLoop();
};

}  // namespace game
