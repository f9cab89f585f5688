/*
 * Fills the main-level, board and hint hooks with lambdas that pass each call on to the frog
 * event. Those that need the board look it up when they run, so no pointer to a board is kept, and
 * they do nothing when there is no main-level board.
 */
#include "app/frog_link.h"

#include "board/board_hooks.h"
#include "board/frog_event.h"
#include "board/frog_guide.h"
#include "board/frog_hooks.h"
#include "board/frog_view.h"
#include "board/main_level_hooks.h"
#include "board/puzzle_board.h"
#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "economy/hint_hooks.h"

namespace game {

namespace {

// The main-level board on screen; the daily board has no frog.
PuzzleBoard* mainBoard() {
  if (SharedState::state().dailyBoard) return nullptr;
  return PuzzleBoard::current();
}

}  // namespace

void linkFrog() {
  FrogGuide::registerTemplate();
  frogHooks().coinsPerCatch = [] { return StrategyValues::current().ufoCoins(); };
  auto& m = mainLevelHooks();
  m.frogCreate = [](eng::Node* firstCell, float) {
    PuzzleBoard* board = mainBoard();
    if (!board) return;
    FrogEvent::start(*board);
    // Read after start(), so no view is built unless the event is playing; with a null firstCell
    // the view gets the board's own node.
    if (FrogEvent::state().playing) FrogView::build(firstCell ? firstCell : board->node());
  };
  m.frogNotPlay = [] { FrogEvent::stop(); };
  m.openFrogTutorial = [] { return FrogGuide::open(); };
  auto& b = boardHooks();
  b.frogReport = [] { FrogEvent::report(); };
  b.frogWordFinished = [] {
    if (PuzzleBoard* board = mainBoard()) FrogEvent::wordFinished(*board);
  };
  hintHooks().frogHintUsed = [] {
    if (PuzzleBoard* board = mainBoard()) FrogEvent::hintUsed(*board);
  };
}

}  // namespace game
