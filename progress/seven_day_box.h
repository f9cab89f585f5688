// The seven-day box's rules: which day of the row today is, what it pays, and that each day
// pays once. The row pays 30, 40, 50, 60, 70, 90, 120 coins; today's day is the streak count
// mod 7 (the streak breaks when a calendar day passes without the game being opened, see the
// daily offer step of the strategy groups). Opening today's gift writes the coins, the streak
// count and the day's paid mark in one store commit; the video's second payment marks the
// same record as doubled in the commit of its coins. So a repeated tap, a reopened game, a
// restart in the middle of the payout or a clock turned back never pays a day twice: a gift
// is only paid on a day later than the last paid one.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/date.h"

namespace eng {
class Node;
}

namespace game {

class SevenDayBox {
 public:
  SevenDayBox() = delete;
  static constexpr std::array<int, 7> kCoins{30, 40, 50, 60, 70, 90, 120};

  struct PaidGift {
    eng::DateTime day;
    int coins = 0;
    bool doubled = false;
  };

  // Whole days from the day the box was last shown to today: 1 when it was never shown (or
  // the stored day cannot be read), never below 0 (a clock turned back).
  static int daysSinceShown();
  // A new day has begun since the box was last shown, or it was shown today and its gift was
  // never opened (the game ended with the box on screen): the gift is not lost.
  static bool due();
  // The box is being shown today.
  static void markShown();
  // No box right now: the free gift has just opened, so the box waits (also past a new day)
  // until the next check of the day, the ten-minute refresh or the next start.
  static void holdUntilNextCheck();
  static bool held();
  // The check after the first load and every ten minutes: ends a hold.
  static void check();

  // Gifts opened in the current streak (0 when absent or unreadable).
  static int streak();
  // The last paid gift, if any (a malformed record is dropped with a log line).
  static std::optional<PaidGift> lastPaid();
  // Today's gift was opened today.
  static bool openedToday();
  // Today's gift may be opened: nothing was paid today or on a later day.
  static bool canOpen();
  // Today's place in the row (0 to 6), also after its gift was opened.
  static int todayIndex();
  static int todayCoins() { return kCoins[static_cast<std::size_t>(todayIndex())]; }

  // Opens today's gift: pays it (animated from `from`), counts the streak on and marks the
  // day paid, all in one commit. The coins paid; 0 when it cannot be opened.
  static int openGift(eng::Node* from);
  // Today's gift was opened and not doubled yet.
  static bool canDouble();
  // The video's second payment of today's gift; the coins paid, 0 when not allowed.
  static int payDouble(eng::Node* from);
};

}  // namespace game
