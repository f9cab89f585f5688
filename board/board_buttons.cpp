#include "board/board_buttons.h"

#include "board/puzzle_board.h"
#include "board/letter_wheel.h"

namespace game {

bool BoardButtons::wheelFree() {
  if (LetterWheel::current()) {
    LetterWheel::current()->sync();
    if (!LetterWheel::current()->selectionEmpty()) return false;
  }
  if (PuzzleBoard* b = PuzzleBoard::current())
    for (auto& k : b->keylist)
      if (k->selected) return false;
  return true;
}

void BoardButtons::shuffle() {
  if (PuzzleBoard::current() && wheelFree()) PuzzleBoard::current()->shuffle();
}

void BoardButtons::hint() {
  if (PuzzleBoard::current() && wheelFree()) PuzzleBoard::current()->hintbtn();
}

void BoardButtons::buykey() {
  if (PuzzleBoard::current() && wheelFree()) PuzzleBoard::current()->buykeybtn();
}

void BoardButtons::pause() {
  if (PuzzleBoard::current()) PuzzleBoard::current()->Pausebtn();
}

void BoardButtons::next() {
  if (PuzzleBoard::current()) PuzzleBoard::current()->nextbtn();
}

}  // namespace game
