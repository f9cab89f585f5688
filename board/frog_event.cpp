#include "board/frog_event.h"

#include <algorithm>

#include "board/board_hooks.h"
#include "board/frog_hooks.h"
#include "board/puzzle_board.h"
#include "engine/log.h"
#include "engine/random.h"

namespace game {

namespace {

bool contains(const std::vector<int>& words, int w) { return std::find(words.begin(), words.end(), w) != words.end(); }

}  // namespace

std::vector<int> FrogEvent::candidateWords(const PuzzleBoard& board) {
  std::vector<int> best, run;
  int runLength = -1;
  auto closeRun = [&] {
    if (run.size() > best.size()) best = run;
    run.clear();
  };
  const int words = std::min(static_cast<int>(board.levelWords.size()), static_cast<int>(board.wordCells.size()));
  for (int n = words - 1; n >= 0; --n) {
    const int length = static_cast<int>(board.wordCells[static_cast<std::size_t>(n)].size());
    if (length != runLength) {
      closeRun();
      runLength = length;
    }
    if (!board.isFound(board.levelWords[static_cast<std::size_t>(n)])) run.push_back(n);
  }
  closeRun();
  return best;
}

float FrogEvent::returnDelay(int letter) { return std::max(static_cast<float>(letter) * 0.05f - 0.1f, 0.f) + 0.4f; }

void FrogEvent::start(PuzzleBoard& board) {
  FrogEvent& f = state();
  const int round = f.round + 1;
  f = FrogEvent{};
  f.round = round;
  if (board.wordsLeft() <= 0 || board.wordCells.empty()) {
    // Restored with every word found: that level's last catch was paid when its last word
    // was found, so no frog comes out again.
    eng::log::info("frog", "every word of the level is found already; no frog");
    return;
  }
  f.playing = true;
  f.board = &board;
  f.placeNext(board, true);
  // A frog that found no hidden cell to sit on cannot be caught on the open one.
  f.paidHere = f.cellOpen(board);
}

void FrogEvent::stop() {
  FrogEvent& f = state();
  const int round = f.round + 1;
  f = FrogEvent{};
  f.round = round;
}

void FrogEvent::report() { state().catches = 0; }

void FrogEvent::wordFinished(PuzzleBoard& board) {
  FrogEvent& f = state();
  if (f.playing && f.board == &board) f.placeNext(board, false);
}

void FrogEvent::hintUsed(PuzzleBoard& board) {
  FrogEvent& f = state();
  if (f.playing && f.board == &board) f.afterHint(board);
}

bool FrogEvent::cellOpen(const PuzzleBoard& board) const {
  const GridCell* c = board.cellAt(cell.x, cell.y);
  return !c || c->state != GridCell::kEmpty;
}

bool FrogEvent::moveTo(const PuzzleBoard& board, int word, int from) {
  if (word < 0 || word >= static_cast<int>(board.wordCells.size())) return false;
  const auto& cells = board.wordCells[static_cast<std::size_t>(word)];
  for (int k = std::max(from, 0); k < static_cast<int>(cells.size()); ++k) {
    if (cells[static_cast<std::size_t>(k)]->state != GridCell::kEmpty) continue;
    if (word != cell.x || k != cell.y) {
      notMoved = false;
      cell = GridPoint(word, k);
      paidHere = false;
    }
    return true;
  }
  return false;
}

bool FrogEvent::jumpToWordOf(const PuzzleBoard& board, const std::vector<int>& words) {
  if (words.empty()) return false;
  const int pick = eng::Random::shared().range(0, static_cast<int>(words.size()));
  return moveTo(board, words[static_cast<std::size_t>(pick)], 0);
}

void FrogEvent::placeNext(PuzzleBoard& board, bool first) {
  if (board.wordsLeft() <= 0) {
    // The level's last word: caught one last time, and the frog leaves.
    catchHere(board);
    playing = false;
    return;
  }
  notMoved = true;
  if (!first) {
    if (cellOpen(board)) {
      catchHere(board);
    } else if (moveTo(board, cell.x, cell.y + 1) && !notMoved) {
      moved(false);
      return;
    }
  }
  std::vector<int> words = candidateWords(board);
  if (words.size() > 1) std::erase(words, cell.x);
  jumpToWordOf(board, words);
  moved(first || notMoved);
}

void FrogEvent::afterHint(PuzzleBoard& board) {
  if (!cellOpen(board)) return;  // the hint opened other letters
  catchHere(board);
  notMoved = true;
  std::vector<int> words = candidateWords(board);
  if (contains(words, cell.x)) {
    if (words.size() < 2) {
      // Its own word is the only one to go to: the next hidden letter, else an earlier one.
      if (!moveTo(board, cell.x, cell.y + 1)) moveTo(board, cell.x, 0);
      moved(notMoved);
      return;
    }
    std::erase(words, cell.x);
  }
  if (notMoved) jumpToWordOf(board, words);
  moved(notMoved);
}

void FrogEvent::catchHere(PuzzleBoard& board) {
  // One payment per cell the frog landed on: a frog that stayed on an opened cell, or a
  // hint and a word end on the same letter, do not pay twice.
  if (paidHere) return;
  paidHere = true;
  catches += 1;
  const float delay = returnDelay(cell.y);
  caught.push_back(Catch{cell, delay, board.wordsLeft() <= 0});
  auto& h = boardHooks();
  if (h.questAdd) h.questAdd("FrogTotal", 1);
  const int coins = frogHooks().coinsPerCatch ? frogHooks().coinsPerCatch() : 0;
  const GridCell* c = board.cellAt(cell.x, cell.y);
  if (coins > 0 && h.grantCoins) h.grantCoins(coins, c ? c->node() : nullptr);
  eng::log::info("frog", "caught on word " + std::to_string(cell.x + 1) + " letter " + std::to_string(cell.y + 1) + ": " +
                             std::to_string(coins) + " coins");
}

void FrogEvent::moved(bool atOnce) {
  moves += 1;
  placeAtOnce = atOnce;
}

}  // namespace game
