#include "economy/hint_link.h"

#include "board/board_hooks.h"
#include "board/puzzle_board.h"
#include "economy/hint_tools.h"

namespace game {

void linkHintsToBoard() {
  auto& h = boardHooks();
  h.revealLetter = [](PuzzleBoard& board, int row, int col) {
    HintTools* m = HintTools::single;
    if (m && PuzzleBoard::current() == &board) m->hint(GridPoint(row, col));
    else board.revealHintLetter(row, col);
  };
  h.refreshHintLabel = [] {
    if (HintTools* m = HintTools::single) m->replaceText(0);
  };
  h.refreshHintFrame = [] {
    if (HintTools* m = HintTools::single) m->fhKuang();
  };
  h.hintToolInit = [](bool frogTutorial) {
    HintTools* m = HintTools::single;
    if (!m) return false;
    m->init(frogTutorial);
    return m->Isyd();
  };
}

}  // namespace game
