// Slots through which the frog reaches what is built after the board: the coins one catch
// pays (the strategy group's value). Without it a catch pays nothing.
#pragma once
#include <functional>

#include "core/game_state.h"

namespace game {

struct FrogHooks {
  std::function<int()> coinsPerCatch = [] { return 0; };
};

inline FrogHooks& frogHooks() { return gameState<FrogHooks>(); }

}  // namespace game
