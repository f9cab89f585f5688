// The daily challenge's board, beside the main-level board on the board screen "Game2" (the
// one of the two that matches SharedState::state().dailyBoard runs). It plays today's k-th
// daily crossword (k = stars earned today) on its true crossword layout, words across and down
// sharing their crossing cells, revealed along diagonals from the top-left corner; the wheel,
// bonus words, hints and shuffle are the main board's. Its progress is kept under the daily
// keys; a word whose cells were all opened by crossing words and hints counts as found with
// the next accepted word. A solved puzzle hands its star to the daily rewards and opens the
// daily completion popup. With today's three puzzles solved it never starts a puzzle.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "board/puzzle_board.h"
#include "core/game_state.h"
#include "engine/node.h"
#include "engine/routine.h"

namespace game {

// What the daily board asks of the challenge above it (filled in app/).
struct DailyBoardHooks {
  std::function<int()> todayStars;                  // stars earned today
  std::function<int(int stars)> puzzleIndex;        // daily list index of the next puzzle
  std::function<void(int stars, int bonusCoins)> puzzleSolved;
  std::function<void()> openFinish;                 // the daily completion popup
  std::function<void()> openHelp;                   // the help, the first time
  std::function<void()> leaveToCalendar;            // nothing left to play today
};
inline DailyBoardHooks& dailyBoardHooks() { return gameState<DailyBoardHooks>(); }

class DailyBoard : public PuzzleBoard {
 public:
  static constexpr int kPuzzlesPerDay = 3;
  static constexpr float kWheelRadius = 260;

  eng::NodeRef title;            // "Daily 1/3"
  eng::NodeRef letterCountsButton;  // hidden: the daily board has no letter-frequency tool
  int stars = 0;                 // solved today before this puzzle (its place in the day)
  int puzzle = -1;               // index in the daily list

  // Reveal timing along diagonals: a grid of `side` = max(columns, rows) waits this long
  // between two diagonals.
  static float waveDelay(int side);
  // The cells of each diagonal (column + row), in order, for a grid of cells at grid points.
  static std::vector<std::vector<int>> diagonals(const std::vector<std::pair<int, int>>& points);

  void onAwake() override;
  void start() override;
  void setUpLevel() override;
  void onWordAccepted() override;
  void onAllWordsRevealed() override;
  void finishLevel(bool skipped) override;
  void showLevelComplete() override;
  void saveProgress() override;
  void reportHint(int column, int row, int length) override;

  // Grid point (column, row) of each cell object of the puzzle.
  std::map<const GridCell*, std::pair<int, int>> gridPoints;

 private:
  bool solvedReported_ = false;  // this puzzle's star was handed over
  eng::Routine reveal();
  eng::Routine outro();
};

}  // namespace game
