#include "board/board_buttons.h"

#include "board/puzzle_board.h"
#include "board/letter_wheel.h"

namespace game {

bool BoardButtons::wheelFree() {
  if (LetterWheel::single) {
    LetterWheel::single->sync();
    if (!LetterWheel::single->selectionEmpty()) return false;
  }
  if (PuzzleBoard* b = PuzzleBoard::single)
    for (auto& k : b->keylist)
      if (k->selected) return false;
  return true;
}

void BoardButtons::shuffle() {
  if (PuzzleBoard::single && wheelFree()) PuzzleBoard::single->shuffle();
}

void BoardButtons::hint() {
  if (PuzzleBoard::single && wheelFree()) PuzzleBoard::single->hintbtn();
}

void BoardButtons::buykey() {
  if (PuzzleBoard::single && wheelFree()) PuzzleBoard::single->buykeybtn();
}

void BoardButtons::pause() {
  if (PuzzleBoard::single) PuzzleBoard::single->Pausebtn();
}

void BoardButtons::next() {
  if (PuzzleBoard::single) PuzzleBoard::single->nextbtn();
}

}  // namespace game
