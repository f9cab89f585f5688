// One letter key of the wheel: its letter, how many of that letter the unfound words still
// need (the letter-frequency badge), and whether the current swipe holds it. What all keys share
// (a finger is down, the letter-frequency tool is bought, the key count) is a game-state part.
#pragma once
#include <string>

#include "core/game_state.h"
#include "engine/node.h"

namespace game {

class WheelKey {
 public:
  struct State {
    bool fingerDown = false;          // a finger is on the screen
    bool letterCountsBought = false;  // the letter-frequency tool is bought for the level
    int keyCount = 0;                 // keys of the level
  };
  static State& state() { return gameState<State>(); }

  std::string letter;     // UTF-8, one code point
  int lettersLeft = 0;         // letter count of the unfound words
  bool selected = false;  // held by the current swipe
  bool badgeShown = false;
  eng::NodeRef view;
};

}  // namespace game
