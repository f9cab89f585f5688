#include "app/strategy_hooks.h"

#include "board/board_hooks.h"
#include "config/strategy_values.h"
#include "core/core_hooks.h"
#include "economy/hint_hooks.h"

namespace game {

void wireStrategyHooks() {
  auto& b = boardHooks();
  b.hintPrice = [] { return StrategyValues::current().GethintPrice(); };
  b.specialWordCoins = [] { return StrategyValues::current().getSpewCoin(); };
  b.letterFrequencyPrice = [] { return StrategyValues::current().GetKeyNumPrice(); };
  b.frogActive = [] { return StrategyValues::current().FrogActive(); };
  hintHooks().multiLetterOffered = [] { return StrategyValues::current().MulActive(); };
  hintHooks().multiLetterPrice = [](int n) { return StrategyValues::current().GetLetterHintsCoins(n); };
  coreHooks().setFbFlag = [](int restored) { StrategyValues::fbFlag = restored != 0; };
}

}  // namespace game
