// The slot through which offers, hints and the dictionary reach the coin shop's purchase: asking
// the store for a pack of the catalogue (index 0..18). What a completed purchase grants belongs
// to the shop, which fills these slots at boot; the defaults do nothing and say so in the log,
// so an offer whose shop is missing never takes coins or pretends to have sold anything.
#pragma once
#include <functional>
#include <string>

#include "core/game_state.h"

namespace game {

struct StoreHooks {
  // Asks the store to buy the pack of catalogue index `packIndex` (0..18). The coins arrive
  // later, once, when the store reports the purchase completed.
  std::function<void(int packIndex)> buyPack;
  // The price of the pack of catalogue index `packIndex` in the player's currency format
  // ("$1.99", "1,99 €"); empty when the store has no price for it.
  std::function<std::string(int packIndex)> priceText;
};

inline StoreHooks& storeHooks() { return gameState<StoreHooks>(); }

}  // namespace game
