// The frog of the catching event: on chosen main levels a frog sits on one hidden letter cell
// of the grid. After every found word it hops on, to the next hidden letter of its word or to
// a word of the largest run of equal-length words still to find; when its cell is revealed (its
// word was found, or a hint opened its letter) it is caught: the coins of a catch are paid from
// the cell, the quest counter of caught frogs grows, and it comes back from the side of the
// screen onto a new word. Finding the level's last word catches it one last time and it leaves.
//
// This is the frog's model, on the board's cells only; FrogView draws it. A catch is paid at
// most once per cell the frog landed on, so a frog left on an opened cell (nowhere hidden to go)
// never pays again, and a level restored with every word found pays nothing more.
#pragma once
#include <vector>

#include "board/grid_point.h"
#include "core/game_state.h"

namespace game {

class PuzzleBoard;

class FrogEvent {
 public:
  // One catch, as the look needs it: the cell the frog was caught on (x = word, y = letter),
  // the seconds before it comes back, and whether it leaves (the level is solved).
  struct Catch {
    GridPoint cell;
    float delay = 0;
    bool leaves = false;
  };

  bool playing = false;     // a frog is on this level
  int round = 0;            // grows with every start: a look of an older round goes away
  GridPoint cell;           // x = word index, y = letter index
  bool paidHere = false;    // the cell the frog sits on was already paid for
  bool notMoved = false;    // the last search left the frog where it was
  int catches = 0;          // catches in the current level
  int moves = 0;            // grows with every hop or placement; the look follows
  bool placeAtOnce = false; // the last move is drawn without a jump
  std::vector<Catch> caught;  // catches drawn by the look in this round
  bool guideDue = false;    // the guide opens as soon as no other popup is open
  const PuzzleBoard* board = nullptr;  // the board it plays on; other boards are not its own

  // The frog of the current game state.
  static FrogEvent& state() { return gameState<FrogEvent>(); }

  // Level set-up with the event active: the frog takes its first place on `board`. A level
  // whose words are all found already has nothing left to catch: no frog then.
  static void start(PuzzleBoard& board);
  // The frog leaves the level without a catch (a level without the event, a skip).
  static void stop();
  // A word's reveal begins on the board.
  static void wordFinished(PuzzleBoard& board);
  // A hint (basic or multi-letter) opened letters on the board.
  static void hintUsed(PuzzleBoard& board);
  // The level ended: the catch count starts again.
  static void report();

  // The words the frog may jump to: scanning from the last word to the first, runs of
  // consecutive words of equal length; of each run the words not found yet; the run with the
  // most such words wins (on a tie the one met first, the later words). Word indices.
  static std::vector<int> candidateWords(const PuzzleBoard& board);
  // Seconds from a catch on letter `letter` to the frog's return: the puff waits a little
  // longer for letters further along the word, which are revealed later.
  static float returnDelay(int letter);

 private:
  void placeNext(PuzzleBoard& board, bool first);
  void afterHint(PuzzleBoard& board);
  // Moves to the first hidden letter of word `word` from letter `from` on; false (nothing
  // changes) when there is none.
  bool moveTo(const PuzzleBoard& board, int word, int from);
  bool jumpToWordOf(const PuzzleBoard& board, const std::vector<int>& words);
  bool cellOpen(const PuzzleBoard& board) const;
  void catchHere(PuzzleBoard& board);
  void moved(bool atOnce);
};

}  // namespace game
