// Puts a laid-out daily crossword on a board's model: its words, their lengths, and one cell
// per grid key, so crossing words hold the same cell object; every cell remembers where the
// layout put it, and the board's cell size is the layout's.
#pragma once
#include "board/puzzle_board.h"
#include "core/game_helpers.h"

namespace game {

class CrosswordCells {
 public:
  CrosswordCells() = delete;
  // False (the board unchanged) for a refused layout.
  static bool apply(PuzzleBoard& board, const GameHelpers::CrossLayout& layout);
};

}  // namespace game
