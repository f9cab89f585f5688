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
  std::vector<std::string> vstr;             // grid words in board order
  std::vector<std::string> vstrF;            // grid words found, in the order found
  std::vector<std::vector<Cell>> valuearr;   // valuearr[w][i]: cell of letter i of word w
  std::vector<int> wordLength;               // code points of every word, word order
  std::vector<Key> keylist;                  // wheel keys in placement order
  std::map<std::string, int> keysynum;       // scratch map of the letter counts
  GridPoint hintPosition;                        // x = letter column, y = word row
  std::string testkey;                       // the level's letters field
  int vfnum = 0;                             // reveals finished
  int spWnum = -1;                           // row of the special word, -1 = none in play
  std::string specialWord;                   // the special word as the data spell it
  float Vsize = 100;
  bool sucflag = false;
  bool loadfinish = false;
  bool buykeyEnabled = true;                 // the letter-frequency button is usable
  std::vector<std::string> vstrFLevelDic;
  SpelledWord xText;

  const std::vector<std::string>& LevelWord() const { return vstr; }
  const std::vector<std::string>& WordFinish() const { return vstrF; }
  const std::vector<std::vector<Cell>>& Wordv() const { return valuearr; }
  const std::vector<Key>& getkeylist() const { return keylist; }
  int NotFinish() const { return static_cast<int>(vstr.size()) - static_cast<int>(vstrF.size()); }

  // --- slots (base behaviour; the boards override) ---
  virtual void wakeinit() {}
  virtual void valueArrf() {}
  virtual void setbeforSetValue(int n);
  virtual void BeforSuccess() { success(false); }
  virtual void success(bool /*skip*/) {}
  virtual void skiplevel() {}
  virtual void ADfinish() {}
  virtual void initGame() { loadfinish = false; }
  virtual void hintreport(int /*i*/, int /*j*/, int /*length*/) {}
  virtual void jiluJINdu() {}
  virtual void nextbtn() {}
  virtual void initkeySyNum();
  virtual void buykeybtn();
  virtual void buykeySuccess() {}
  virtual void afterbuyKey() {}

  // --- operations ---
  void panduan();
  // Applies the judge's verdict on `word`: reveal, sounds, praise, messages, the attempt
  // counters and the display.
  void applyJudgement(const WordJudgement& verdict, const std::string& word);
  void hintbtn();
  void shuffle();
  void Pausebtn();
  void zhengque(int n);
  eng::Routine setValue(int n, bool isHint);
  void GxKeySyforWord(const std::string& word);
  void finishw(const std::string& str);
  // Restores the hinted letters of word n from its saved item.
  void initSetvalue(int n, const std::string& item);
  static int speNum(const std::string& str);
  bool testcanf(const std::string& str) const;
  void sucClear();
  void startSuccesstor();
  eng::Routine jianc();
  std::vector<std::string> getvstrFLevelDic() const;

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
