#include "economy/hint_link.h"

#include "board/board_hooks.h"
#include "board/game_scene.h"
#include "economy/mulhint.h"

namespace game {

void linkHintsToBoard() {
  auto& h = boardHooks();
  h.revealLetter = [](GameScene& board, int row, int col) {
    Mulhint* m = Mulhint::single;
    if (m && GameScene::single == &board) m->hint(point(row, col));
    else board.revealHintLetter(row, col);
  };
  h.refreshHintLabel = [] {
    if (Mulhint* m = Mulhint::single) m->replaceText(0);
  };
  h.refreshHintFrame = [] {
    if (Mulhint* m = Mulhint::single) m->fhKuang();
  };
  h.hintToolInit = [](bool frogTutorial) {
    Mulhint* m = Mulhint::single;
    if (!m) return false;
    m->init(frogTutorial);
    return m->Isyd();
  };
}

}  // namespace game
