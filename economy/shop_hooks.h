// Slots through which the coin shop reaches subsystems built after it (offers, the level-end
// dictionary and level-complete popup, statistics and the offerwall). Every default is empty:
// no special-offer row, nothing charged for a waiting meaning, no reports.
#pragma once
#include <functional>
#include <string>

#include "core/game_state.h"

namespace game {

struct ShopHooks {
  // Called once per granted purchase, after its coins are committed (the purchase report and
  // the first-purchase event hang here).
  std::function<void(int packIndex, const std::string& transactionId)> purchaseConfirmed;
  // Seconds left in the special-offer window; empty or <= 0: no special-offer row.
  std::function<int()> specialOfferSecondsLeft;
  // After the coins of a purchase arrived: a meaning the level-end dictionary waited to buy is
  // charged now; true when it was (the level-complete popup then stays as it is).
  std::function<bool()> chargeWaitingMeaning;
  // A level-complete popup is open under the shop.
  std::function<bool()> levelCompleteOpen;
  // Shows the lower part of the level-complete popup again.
  std::function<void()> showLevelCompleteLower;
  // The shop was closed by its close button or the back key (the rate-for-coins check).
  std::function<void()> closedByBack;
};

inline ShopHooks& shopHooks() { return gameState<ShopHooks>(); }

}  // namespace game
