/*
 * Keeps the cell and key looks in step with the board's model. Each update compares a small
 * signature of the current level with the one last bound, and a difference runs rebuild(), which
 * returns the old looks to the pools, takes new ones, places them and, on a main level, starts the
 * sweep. The look pointers are shared with the wheel and the sweep routine, so both must let go of
 * them before the pools get them back.
 */
#include "board/board_view.h"

#include "board/main_level_board.h"

#include <map>

#include "board/board_hooks.h"
#include "board/puzzle_board.h"
#include "board/letter_wheel.h"
#include "board/spelled_word_view.h"
#include "core/game_helpers.h"
#include "core/shared_state.h"
#include "engine/tween.h"

namespace game {

// The sweep has 2c - 1 diagonals, so up to c = 5 the waits add up to about 0.4 s plus 0.01 s a
// step: c = 3 gives 0.8 / 5 * 0.5 + 0.01 = 0.09 s, or 0.45 s over five steps. Larger grids use a
// fixed short step. Raising c to 1 keeps the divisor positive.
float BoardView::sweepDelay(int c) {
  if (c > 5) return 0.025f;
  if (c < 1) c = 1;
  return 0.8f / static_cast<float>(2 * c - 1) * 0.5f + 0.01f;
}

void BoardView::awake() {}

void BoardView::onDestroy() {
  // The hook set in rebuild() captures this view, so it must not outlive it.
  boardHooks().shuffleWheel = nullptr;
  pools_.reset();
}

// Compares addresses and counts, not letters. A board with no words and no keys gives the default
// signature, so a new view does nothing until a level is set up.
BoardView::Signature BoardView::signatureOf(const PuzzleBoard& b) {
  Signature s;
  s.words = b.wordCells.size();
  s.keys = b.keys.size();
  if (!b.wordCells.empty() && !b.wordCells.front().empty()) s.firstCell = b.wordCells.front().front().get();
  if (!b.keys.empty()) s.firstKey = b.keys.front().get();
  return s;
}

CellView* BoardView::lookOf(const GridCell* cell) const {
  for (CellView* v : cells_)
    if (v->cell() == cell) return v;
  return nullptr;
}

void BoardView::update(float) {
  PuzzleBoard* b = PuzzleBoard::current();
  if (!b) return;
  if (signatureOf(*b) != bound_) rebuild(*b);
}

// The wheel is cleared first because placeKeys() gave it these same key looks. bound_ is left
// alone, so update() does not bring the looks back while the level stays the same.
void BoardView::releaseAll() {
  if (auto* w = LetterWheel::current()) w->clear();
  if (!pools_) return;
  for (CellView* v : cells_) pools_->returnCell(v);
  for (KeyView* k : keys_) pools_->returnKey(k);
  cells_.clear();
  keys_.clear();
}

void BoardView::rebuild(PuzzleBoard& b) {
  // A sweep still running holds raw pointers to the old looks and would go on scaling them after
  // they are back in the pools.
  stopAllRoutines();
  releaseAll();
  bound_ = signatureOf(b);
  if (!pools_) {
    auto grid = gridPanel.lock();
    auto w = wheel.lock();
    pools_ = std::make_unique<CellKeyPools>(grid.get(), w.get());
  }
  if (auto d = display.lock())
    if (auto* look = d->getBehaviour<SpelledWordView>()) look->attach(b.spelledWord);

  // One look per cell object: crossing words share theirs.
  std::map<const GridCell*, CellView*> looks;
  std::vector<std::vector<CellView*>> rows;
  for (auto& word : b.wordCells) {
    std::vector<CellView*> row;
    for (auto& cell : word) {
      // v refers to the map's entry, which is null the first time a cell is met; assigning it
      // records the look, so a crossing word finds it there and cells_ lists it once.
      CellView*& v = looks[cell.get()];
      if (!v) {
        v = pools_->takeCell();
        if (!v) continue;
        v->bind(cell);
        cells_.push_back(v);
      }
      row.push_back(v);
    }
    rows.push_back(std::move(row));
  }

  if (SharedState::state().dailyBoard) {
    // The crossword layout already placed the cells; the daily board animates them.
    for (CellView* v : cells_) {
      // A pooled look may still carry the meaning button of a main level.
      v->node()->button.reset();
      v->setSize(b.cellSize);
      if (v->cell()) v->setPosition(v->cell()->layoutPosition);
      v->node()->scale = {0, 0};  // grown along the diagonals by the daily board
    }
  } else if (!b.wordCells.empty()) {
    const auto layout = GameHelpers::instance().layoutWords(b.wordLengths);
    b.cellSize = layout.size;
    for (std::size_t w = 0; w < rows.size() && w < layout.cells.size(); ++w)
      for (std::size_t i = 0; i < rows[w].size() && i < layout.cells[w].size(); ++i) {
        rows[w][i]->setSize(layout.size);
        rows[w][i]->setPosition(layout.cells[w][i]);
      }
    // A tap on the cells of a word asks for its meaning.
    const eng::NodeRef boardNode = node()->ref();
    for (std::size_t w = 0; w < rows.size(); ++w)
      for (CellView* v : rows[w]) {
        // The handler holds a node reference and the row number, not the view, so a tap after the
        // board node has gone does nothing.
        const int row = static_cast<int>(w);
        v->node()->setButton([boardNode, row] {
          if (auto n = boardNode.lock())
            if (auto* main = n->getBehaviour<MainLevelBoard>()) main->openMeaning(row);
        }).pressScale = 1.f;
      }
    startRoutine(showCellsAndKeys(rows));
  }

  for (auto& key : b.keys) {
    KeyView* k = pools_->takeKey();
    if (!k) continue;
    k->bind(key, static_cast<int>(b.keys.size()));
    keys_.push_back(k);
  }
  if (auto* w = LetterWheel::current()) {
    w->placeKeys(keys_, flyKeys);
    // Reads keys_ when called and ignores the model keys passed in, so it shuffles the looks bound
    // at that moment.
    boardHooks().shuffleWheel = [this](std::vector<WheelKey*>&) {
      if (auto* wh = LetterWheel::current()) wh->shuffleKeys(keys_);
    };
  }
}

// Finds looks by model cell and changes only size and position; scales, buttons and a running
// sweep are left as they are.
void BoardView::relayout(PuzzleBoard& b) {
  if (SharedState::state().dailyBoard || b.wordCells.empty()) return;
  std::map<const GridCell*, CellView*> looks;
  for (CellView* v : cells_)
    if (v->cell()) looks[v->cell()] = v;
  const auto layout = GameHelpers::instance().layoutWords(b.wordLengths);
  b.cellSize = layout.size;
  for (std::size_t w = 0; w < b.wordCells.size() && w < layout.cells.size(); ++w)
    for (std::size_t i = 0; i < b.wordCells[w].size() && i < layout.cells[w].size(); ++i)
      if (auto it = looks.find(b.wordCells[w][i].get()); it != looks.end()) {
        it->second->setSize(layout.size);
        it->second->setPosition(layout.cells[w][i]);
      }
}

// Takes the rows by value because the routine outlives the vector in rebuild(). Step t scales up
// the cells whose word index and letter index add up to t: with words of 3 and 4 letters c is 4,
// and t = 1 shows letter 1 of word 0 and letter 0 of word 1.
eng::Routine BoardView::showCellsAndKeys(std::vector<std::vector<CellView*>> rows) {
  co_await eng::nextFrame();
  if (rows.empty()) co_return;
  const int c = std::max(static_cast<int>(rows.size()), static_cast<int>(rows.back().size()));
  const float d = sweepDelay(c);
  for (int t = 0; t <= 2 * c - 2; ++t) {
    bool any = false;
    for (int w = 0; w < c && w < static_cast<int>(rows.size()); ++w) {
      const int i = t - w;
      if (i < 0 || i >= c || i >= static_cast<int>(rows[w].size())) continue;
      eng::tween::scaleTo(rows[w][i]->node(), 1.f, 0.2f);
      any = true;
    }
    // Diagonals without a cell cost no delay; in that example t = 5 and t = 6 pass at once.
    if (any) co_await eng::wait(d);
  }
}

}  // namespace game
