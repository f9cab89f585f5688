/*
 * Points price and feature slots of the board, the hints and the core at the strategy object. The
 * getters call StrategyValues::current() when invoked and store no number here, so a later call
 * reads whatever is current then.
 */
#include "app/strategy_hooks.h"

#include "board/board_hooks.h"
#include "config/strategy_values.h"
#include "core/core_hooks.h"
#include "economy/hint_hooks.h"

namespace game {

void wireStrategyHooks() {
  auto& b = boardHooks();
  b.hintPrice = [] { return StrategyValues::current().hintPrice(); };
  b.specialWordCoins = [] { return StrategyValues::current().specialWordCoins(); };
  b.letterFrequencyPrice = [] { return StrategyValues::current().letterFrequencyPrice(); };
  b.frogActive = [] { return StrategyValues::current().frogActive(); };
  hintHooks().multiLetterOffered = [] { return StrategyValues::current().multiLetterHintActive(); };
  hintHooks().multiLetterPrice = [](int n) { return StrategyValues::current().letterHintCoins(n); };
  // Any non-zero number sets the flag, -1 as well as 1.
  coreHooks().setFbFlag = [](int restored) { StrategyValues::state().facebookRestoreFlag = restored != 0; };
}

}  // namespace game
