// The daily challenge's day rules: whether it is offered (English, 32 finished levels, the A/B
// switch and the strategy group), its first offer with the introduction, the roll-over to a
// new day on the platform clock (the level set advances only after a day a puzzle was
// entered; the day's board keys are cleared), and which of the 300 daily crosswords today's
// k-th puzzle is. A day text that cannot be read counts as an earlier day and is rewritten;
// a clock turned back is not a new day.
#pragma once
#include <functional>

namespace game {

class DailyChallenge {
 public:
  DailyChallenge() = delete;
  static constexpr int kLevelSets = 100;
  static constexpr int kPuzzlesPerDay = 3;
  static constexpr int kFinishedLevelsNeeded = 32;

  // The availability check and roll-over; true only when it opened the introduction.
  // `openIntro` opens it (the introduction popup by default).
  static bool check(const std::function<void()>& openIntro = {});
  // Index in the daily level list of today's puzzle after `stars` solved ones (0 to 2).
  static int puzzleIndex(int stars);
  // Stars earned today (the calendar's record of today).
  static int todayStars();
  // True when the daily button may lead to a puzzle (offered, and today not complete).
  static bool todayComplete() { return todayStars() >= kPuzzlesPerDay; }
};

}  // namespace game
