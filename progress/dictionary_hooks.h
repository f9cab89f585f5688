// Slots through which the dictionary reaches subsystems built after it: the rewarded video
// that can pay for a meaning, and the coin shop. While a slot is empty its path is not
// offered: no video offer, and a purchase without enough coins says so instead of opening a
// shop that does not exist.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace game {

struct DictionaryHooks {
  // A rewarded video can be shown now; offer it for the meaning of `word`.
  std::function<bool()> videoReady;
  std::function<void(const std::string& word, const std::vector<int>& hidden)> offerVideo;
  // Opens the coin shop; true when it opened. `lowerMaskOnClose` false: the shop leaves the
  // dimming mask up when it closes (a popup under it stays open).
  std::function<bool(bool lowerMaskOnClose)> openShop;
};

inline DictionaryHooks& dictionaryHooks() { return gameState<DictionaryHooks>(); }

}  // namespace game
