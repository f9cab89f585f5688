// What daily stars pay, and that each payment happens once. A solved puzzle leaves a pending
// payout (its stars and bonus-word coins) in the store with the star; the completion popup
// pays it (10 coins per star of the day plus the bonus-word coins, twice that after a
// rewarded video) and deletes it in the same store commit as the coins, so a second tap, a
// late video callback or a restart can never pay it again; a payout left by a run that ended
// in the middle is paid once at the next start. The star itself goes into the calendar: the
// month's four chests (6, 15, 25, 50 stars; 30, 40, 50, 80 coins) are reached as the month's
// total passes them, and a chest pays once: its paid mark goes into the store in the commit
// of its coins, and a chest with a paid mark is never reached or paid again, whatever the
// calendar document or the clock says.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/date.h"
#include "progress/daily_calendar.h"

namespace eng {
class Node;
}

namespace game {

class DailyRewards {
 public:
  DailyRewards() = delete;
  static constexpr std::array<int, 4> kChestStars{6, 15, 25, 50};
  static constexpr std::array<int, 4> kChestCoins{30, 40, 50, 80};
  static constexpr int kCoinsPerStar = 10;

  struct Payout {
    std::string day;  // "MM/dd/yyyy"
    int stars = 0;    // today's stars with the new one
    int bonusCoins = 0;
    int coins() const { return kCoinsPerStar * stars + bonusCoins; }
  };

  // The board solved today's puzzle: today's stars become `stars`, and the payout waits.
  static void puzzleSolved(int stars, int bonusCoins);
  // The waiting payout, if any (a malformed one is dropped with a log line).
  static std::optional<Payout> pendingPayout();
  // Puts today's stars (the stored count) into the calendar and reaches the chests the month
  // passes; writes the calendar. Running it again changes nothing. Returns the month's total
  // before the new stars.
  static int recordStars();
  // The same for `stars` on day `day` (a payout a run left for an earlier day).
  static int recordStars(const eng::DateTime& day, int stars);
  // Pays the waiting payout `multiplier` times (animated from `from`) and clears it; 0 when
  // there was nothing to pay.
  static int payPuzzle(int multiplier, eng::Node* from);
  // Pays a payout that a run left unpaid (recording its star first); the amount paid.
  static int settleLeftover();

  // Chests reached in a month with `stars`: 4 from 50, 3 from 25, 2 from 15, 1 from 6.
  static int chestsReached(int stars);
  // Pays chest `chest` of `month` when it waits there and was never paid; the coins paid.
  static int collectChest(const MonthKey& month, int chest, eng::Node* from);
  static bool chestPaid(const MonthKey& month, int chest);
  // Drops waiting chests that were already paid (a run that ended between the two writes).
  static void forgetPaidChests();

 private:
  static std::string chestMark(const MonthKey& month, int chest);
};

}  // namespace game
