/*
 * Fills the board's hint slots with functions that look up the current tool at each call, so a
 * replaced tool needs no new link.
 */
#include "economy/hint_link.h"

#include "board/board_hooks.h"
#include "board/puzzle_board.h"
#include "economy/hint_tools.h"

namespace game {

void linkHintsToBoard() {
  auto& h = boardHooks();
  h.revealLetter = [](PuzzleBoard& board, int row, int col) {
    HintTools* m = HintTools::current();
    // The tool works on the current board, so a call from another board must reveal its letter
    // there.
    if (m && PuzzleBoard::current() == &board) m->revealBasicHint(GridPoint(row, col));
    else board.revealHintLetter(row, col);
  };
  h.refreshHintLabel = [] {
    if (HintTools* m = HintTools::current()) m->refreshLabels(0);
  };
  h.refreshHintFrame = [] {
    if (HintTools* m = HintTools::current()) m->endOutline();
  };
  h.hintToolInit = [](bool frogTutorial) {
    HintTools* m = HintTools::current();
    if (!m) return false;
    m->init(frogTutorial);
    return m->isTutorialUse();
  };
}

}  // namespace game
