// Slots through which the hint tools reach subsystems built after them: whether the strategy
// offers the multi-letter hint on this level and its price for a wheel of n letters, the
// multi-letter tutorial, and the frog event's "a hint was used". The defaults need nothing
// else: the tool is offered from level index 30 on (once per level) at the default prices
// below, no tutorial opens, and no frog is told.
#pragma once
#include "core/game_state.h"
#include <functional>

namespace game {

struct HintHooks {
  // The strategy offers the multi-letter hint on the current level.
  std::function<bool()> multiLetterOffered;
  // Price of the multi-letter hint for a wheel of `letters` letters.
  std::function<int(int letters)> multiLetterPrice;
  // Opens the multi-letter tutorial (first offer ever).
  std::function<void()> openMultiLetterTutorial;
  // The frog event is told that a hint (basic or multi-letter) was used.
  std::function<void()> frogHintUsed;

  HintHooks();  // every slot at its default
};

// The default price table of the multi-letter hint: 150 for 3 letters or fewer, then 200, 250,
// 300 and 350 for 4 to 7 letters (longer wheels pay the 7-letter price).
int defaultMultiLetterPrice(int letters);
// The default offer rule: level index 30 or more, and the tool was not used on this level.
bool defaultMultiLetterOffered();

// The hooks in use: a part of the game state, so every boot starts from the defaults
// (resetGameState<HintHooks>() puts them back in a test).
inline HintHooks& hintHooks() { return gameState<HintHooks>(); }

}  // namespace game
