// Slots through which the coin wallet reaches subsystems built after it: the low-coins special
// offer and its threshold, the quest counter of coins spent, and the coin shop. Every default
// does nothing (no offer controller, no quests, no shop), so the wallet runs on its own.
#pragma once
#include "core/game_state.h"
#include <functional>

namespace game {

struct WalletHooks {
  // Coin level below which the low-coins offer may open; default 0 (never below).
  std::function<int()> specialOfferThreshold;
  // The special-offer controller's "consider opening your offer"; empty = no controller.
  std::function<void()> considerSpecialOffer;
  // Quest counter of coins spent: called with the coins of every spend (a positive number).
  std::function<void(int spent)> coinsSpent;
  // Opens the coin shop; `directTap` is true for the badge's own button.
  std::function<void(bool directTap)> openShop;

  WalletHooks();  // every slot at its default
};

// The hooks in use: a part of the game state, so every boot starts from the defaults
// (resetGameState<WalletHooks>() puts them back in a test).
inline WalletHooks& walletHooks() { return gameState<WalletHooks>(); }

}  // namespace game
