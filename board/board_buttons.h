// Relays the board's buttons to the board on screen: shuffle, hint and the letter-frequency
// tool only while no wheel key is selected (a finger still on the wheel blocks them); pause and
// the test aid at any time.
#pragma once

namespace game {

class BoardButtons {
 public:
  BoardButtons() = delete;
  // No key of the current swipe is selected.
  static bool wheelFree();
  static void shuffle();
  static void hint();
  static void buyLetterCounts();
  static void pause();
  static void next();
};

}  // namespace game
