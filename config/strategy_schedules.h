// The strategy answers that change stored bookkeeping: whether the daily challenge is offered
// today (and the start of a new daily day), and the local reminders scheduled when the game goes
// to the background. Their deliveries (the introduction popup, the daily save, the notification
// channels) are the slots of StrategyState that their subsystems fill; an empty slot does
// nothing.
#pragma once
#include <string>
#include <vector>

namespace game {

class StrategyValues;

class StrategySchedules {
 public:
  StrategySchedules() = delete;

  // Decides today's daily challenge (the start screen, a language change, a board's set-up).
  // True only on the very first offer, when the introduction opens.
  static bool decideDailyChallenge();

  // One scheduled reminder, as handed to its channel.
  struct Notice {
    bool banner = false;
    int id = 0;
    int kind = 0;            // banner kind: 3 for the general text, 1 otherwise
    long long delaySeconds = 0;
    std::string text;
  };
  // Schedules the document's reminders: 20:00 on each listed day from today. A delay that has
  // passed already is skipped. Answers what was scheduled.
  static std::vector<Notice> sendNotices(StrategyValues& values);
  // The text for day `day` (see the document's Notification member); sets values.sendType and
  // may lower the earliest gift day.
  static std::string noticeContent(StrategyValues& values, int day);
};

}  // namespace game
