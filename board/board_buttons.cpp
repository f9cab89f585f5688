/*
 * Passes button presses to the current board and drops them when there is none. The three tools
 * that act on the puzzle also need a free wheel.
 */
#include "board/board_buttons.h"

#include "board/puzzle_board.h"
#include "board/letter_wheel.h"

namespace game {

// Syncs the wheel before reading its selection, then checks the selected flag on the board's own
// keys too. A missing wheel or board counts as free.
bool BoardButtons::wheelFree() {
  if (LetterWheel::current()) {
    LetterWheel::current()->sync();
    if (!LetterWheel::current()->selectionEmpty()) return false;
  }
  if (PuzzleBoard* b = PuzzleBoard::current())
    for (auto& k : b->keys)
      if (k->selected) return false;
  return true;
}

void BoardButtons::shuffle() {
  if (PuzzleBoard::current() && wheelFree()) PuzzleBoard::current()->shuffle();
}

void BoardButtons::hint() {
  if (PuzzleBoard::current() && wheelFree()) PuzzleBoard::current()->useHint();
}

void BoardButtons::buyLetterCounts() {
  if (PuzzleBoard::current() && wheelFree()) PuzzleBoard::current()->buyLetterCounts();
}

void BoardButtons::pause() {
  if (PuzzleBoard::current()) PuzzleBoard::current()->pause();
}

void BoardButtons::next() {
  if (PuzzleBoard::current()) PuzzleBoard::current()->nextLevelForTesting();
}

}  // namespace game
