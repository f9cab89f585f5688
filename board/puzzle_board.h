// Base of both puzzle boards (main levels and the daily challenge): the level's words, the
// cells of every word, the words found so far and the wheel keys; judging a spelled word
// (grid word, bonus word, repeat, rejection), the reveal of a found word with the special-word
// reward, the one-letter hint, shuffle, the letter counts, saving and restoring progress inside
// a level, and the hand-over to the level-complete flow. PuzzleBoard::current() is the board on
// screen.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/wheel_key.h"
#include "board/grid_point.h"
#include "board/grid_cell.h"
#include "board/spelled_word.h"
#include "board/word_judge.h"
#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/event.h"
#include "engine/routine.h"

namespace game {

class PuzzleBoard : public eng::Behaviour, public eng::Current<PuzzleBoard> {
 public:
  using Cell = std::shared_ptr<GridCell>;
  using Key = std::shared_ptr<WheelKey>;

  // A board becomes the one on screen when it wakes (the main-level board does) and stops
  // being it when it is destroyed. A board set up by hand (a test) takes over explicitly.
  PuzzleBoard() : eng::Current<PuzzleBoard>(false) {}
  using eng::Current<PuzzleBoard>::makeCurrent;
  using eng::Current<PuzzleBoard>::releaseCurrent;

  // --- level model ---
  std::vector<std::string> levelWords;   // grid words in board order
  std::vector<std::string> foundWords;   // grid words found, in the order found
  std::vector<std::vector<Cell>> wordCells;  // wordCells[w][i]: cell of letter i of word w
  std::vector<int> wordLengths;          // code points of every word, word order
  std::vector<Key> keys;                 // wheel keys in placement order
  GridPoint hintSearchStart;             // where the next hint search starts: x = letter column, y = word row
  std::string levelLetters;              // the level's letters field
  int revealsFinished = 0;               // word reveals run to their end
  int specialWordRow = -1;               // row of the special word, -1 = none in play
  std::string specialWord;               // the special word as the data spell it
  float cellSize = 100;
  bool levelSolved = false;              // every word is found (the mask is up)
  bool completionStarted = false;        // the level-complete flow was opened
  bool letterCountsEnabled = true;       // the letter-frequency button is usable
  std::vector<std::string> foundWordsForDictionary;  // the found words, newest first, at the level's end
  SpelledWord spelledWord;               // the display of the current swipe

  // Grid words not found yet.
  int wordsLeft() const { return static_cast<int>(levelWords.size()) - static_cast<int>(foundWords.size()); }

  // --- slots (base behaviour; the boards override) ---
  virtual void onAwake() {}
  virtual void onWordAccepted() {}
  virtual void beforeReveal(int n);
  virtual void onAllWordsRevealed() { finishLevel(false); }
  virtual void finishLevel(bool /*skipped*/) {}
  virtual void skipLevel() {}
  virtual void showLevelComplete() {}
  virtual void setUpLevel() { completionStarted = false; }
  virtual void reportHint(int /*column*/, int /*row*/, int /*length*/) {}
  virtual void saveProgress() {}
  virtual void nextLevelForTesting() {}
  virtual void countLettersLeft();
  virtual void buyLetterCounts();
  virtual void onLetterCountsBought() {}
  virtual void afterLetterCountsBought() {}

  // --- operations ---
  // Judges the word of the current swipe (the finger was lifted) and applies the verdict.
  void judgeSpelledWord();
  // The selection is let go (the finger lifted, or Enter on the keyboard): judged, or only
  // dropped while the mask is up outside the swipe tutorial.
  void releaseSelection();
  // Applies the judge's verdict on `word`: reveal, sounds, praise, messages, the attempt
  // counters and the display.
  void applyJudgement(const WordJudgement& verdict, const std::string& word);
  // The hint button: pays for and opens the next empty letter.
  void useHint();
  void shuffle();
  // The pause button (or the back key): opens the pause popup unless a swipe holds keys.
  void pause();
  // Word n was spelled: praise, the letters fly to its cells and its reveal starts.
  void acceptWord(int n);
  // Shows the letters of word n one by one (found by a swipe, or completed by hints).
  eng::Routine revealWord(int n, bool byHints);
  // The letter-frequency badges: one less of every letter of `word`.
  void countDownLetters(const std::string& word);
  // Restores the found words and hinted letters of a saved-progress string.
  void restoreProgress(const std::string& saved);
  // Restores the hinted letters of word n from its saved item.
  void restoreHintedLetters(int n, const std::string& item);
  // The coins per special word: its lower-case letters, or all letters when it has none.
  static int starCount(const std::string& word);
  // Whether the level's letters can spell `word` (each letter used once).
  bool canSpell(const std::string& word) const;
  // Empties the board after a level and sets up the next one.
  void clearLevel();
  // Opens the level-complete flow once (after the interstitial).
  void startLevelComplete();
  // Two seconds after the level's end: opens the level-complete flow when an ad loaded but
  // its close never arrived.
  eng::Routine completionSafetyNet();
  // The found words for the dictionary, the word being bought first.
  std::vector<std::string> dictionaryWords() const;

  // The saved-progress string: found words joined by ",", ";", then one item per word in board
  // order followed by "," (empty for a found word, else the word with "0" for each empty cell).
  std::string progressString() const;
  // Reveals letter `col` of word `row` as a hint (state 1), completes every word whose cells
  // are then all open, and saves the progress.
  void revealHintLetter(int row, int col);

  bool isFound(const std::string& w) const;
  // Cell of letter `col` of word `row`, or null.
  GridCell* cellAt(int row, int col) const;

  // --- engine steps ---
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update(float dt) override;
  void onPause(bool paused) override;

 protected:
  // Every key back to normal (the swipe's selection is dropped).
  void clearSelection();
  // Marks the level solved: the mask goes up, almost transparent, so it only blocks touches.
  void markSolved();
  // Start a word's reveal when it was completed by hints.
  void acceptByHints(int n);
  // Whether finishing this level may delete the saved bonus words.
  virtual bool ownsBonusWords() const;
  void shakeCells(int n);

 private:
  eng::Subscription<> afterInter_;
  std::uint64_t levelSerial_ = 0;  // grows with every cleared level
};

}  // namespace game
