// The judgement of a spelled word, as a pure function of what the board knows when the finger
// is lifted: the level's grid words and their lengths, the words found so far, the level's
// bonus words and those found, and the two tutorial flags that change how a rejection is
// shown. It decides only; the board applies the verdict (reveal, praise, counters, saving,
// sounds). Words compare exactly as the level data spell them.
#pragma once
#include <span>
#include <string>
#include <vector>

namespace game {

// The level's bonus words and the ones found so far.
struct BonusWordLists {
  std::vector<std::string> words;
  std::vector<std::string> found;
};

struct WordJudgeInput {
  std::span<const std::string> levelWords;       // grid words in board order
  std::span<const int> wordLengths;              // code points of every grid word
  std::span<const std::string> foundWords;       // grid words found so far
  std::span<const std::string> bonusWords;       // the level's bonus words
  std::span<const std::string> foundBonusWords;  // bonus words found so far
  // The hint tutorial is due (it was never used and more than one level is finished): a
  // rejected word opens it instead of shaking the display, and no length message shows.
  bool hintTutorialDue = false;
  // The swipe tutorial runs: no length message.
  bool swipeTutorialRunning = false;
};

enum class WordVerdict {
  Nothing,         // nothing spelled
  TooShort,        // a single letter: the display is just cleared
  GridWord,        // a grid word not found yet
  GridWordAgain,   // a grid word found before
  NewBonusWord,    // a bonus word not found yet (no grid word spells it)
  BonusWordAgain,  // a bonus word found before
  NotAWord,        // a length some grid word has, but neither a grid nor a bonus word
  WrongLength,     // no grid word has this length
};

struct WordJudgement {
  WordVerdict verdict = WordVerdict::Nothing;
  // Grid words (new or again): every row that spells the word, in board order (one, unless
  // the level lists the word twice).
  std::vector<int> rows;
  // Wrong length: the "Wrong Word Length!" message shows.
  bool lengthMessage = false;
  // A rejection (not a word, wrong length) opens the hint tutorial instead of the shake.
  bool hintTutorial = false;

  // A grid word or a new bonus word: the wrong-attempt counter goes back to 0.
  bool accepted() const { return verdict == WordVerdict::GridWord || verdict == WordVerdict::NewBonusWord; }
  // Neither a known word nor a repeat: the display shakes (or the hint tutorial opens).
  bool rejected() const { return verdict == WordVerdict::NotAWord || verdict == WordVerdict::WrongLength; }
};

// Whether `word` is a bonus word of the list: not one, new, or found before.
enum class BonusWordStatus { NotBonus, New, FoundBefore };
BonusWordStatus bonusWordStatus(std::span<const std::string> bonusWords, std::span<const std::string> foundBonusWords,
                                const std::string& word);

WordJudgement judgeWord(const WordJudgeInput& in, const std::string& spelled);

}  // namespace game
