/*
 * Fills slots of the board, hint and core layers with captureless lambdas that reach NewCelue only
 * when called, so a strategy object that becomes current after the wiring answers them without
 * wireStrategyHooks having to run again.
 */
#include "config/strategy_hooks.h"

#include "board/board_hooks.h"
#include "config/new_celue.h"
#include "core/core_hooks.h"
#include "economy/hint_hooks.h"

namespace game {

void wireStrategyHooks() {
  auto& b = boardHooks();
  b.hintPrice = [] { return NewCelue::current().GethintPrice(); };
  b.specialWordCoins = [] { return NewCelue::current().getSpewCoin(); };
  b.letterFrequencyPrice = [] { return NewCelue::current().GetKeyNumPrice(); };
  b.frogActive = [] { return NewCelue::current().FrogActive(); };
  hintHooks().mulActive = [] { return NewCelue::current().MulActive(); };
  hintHooks().letterHintsCoins = [](int n) { return NewCelue::current().GetLetterHintsCoins(n); };
  coreHooks().setFbFlag = [](int restored) { NewCelue::fbFlag = restored != 0; };
}

}  // namespace game
