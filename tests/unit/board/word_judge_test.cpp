/*
 * Checks the word judgement as a pure decision: a spelled word, the level's lists and two tutorial
 * flags go in, and a verdict with matching rows and message flags comes out. No board or engine is
 * involved, so each rule and its precedence can be tested by a table row. The later tests cover
 * the grouping of verdicts into accepted and rejected, and the bonus lookup on its own.
 */
#include "board/word_judge.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Strings = std::vector<std::string>;
using V = WordVerdict;

TEST(WordJudge, Verdicts) {
  // A level of ARE EAT SEA TEA RATE SEAT (board order).
  const Strings level{"ARE", "EAT", "SEA", "TEA", "RATE", "SEAT"};
  // Runs parallel to the level list, one length per word. Three and four are therefore the only
  // lengths that fit.
  const std::vector<int> lengths{3, 3, 3, 3, 4, 4};
  struct Case {
    const char* name;
    const char* word;
    Strings found;
    Strings bonus;
    Strings bonusFound;
    bool hintTutorialDue;
    bool swipeTutorial;
    V verdict;
    std::vector<int> rows;
    bool lengthMessage;
    bool hintTutorial;
  };
  // The rows fix the order of the rules. A grid word wins over the same word on the bonus list,
  // and length is checked before a bonus word is accepted, so STARE is a wrong length even when
  // listed. A due hint tutorial replaces the length message, while a running swipe tutorial merely
  // silences it. DOG, found but not in the level, counts as a repeat with no rows, so code using
  // the verdict can't assume that a row exists.
  const Case cases[] = {
      {"nothing spelled", "", {}, {}, {}, false, false, V::Nothing, {}, false, false},
      {"one letter", "E", {}, {}, {}, false, false, V::TooShort, {}, false, false},
      {"one non-ASCII letter is one letter", "Ü", {}, {}, {}, false, false, V::TooShort, {}, false, false},
      {"grid word", "EAT", {}, {}, {}, false, false, V::GridWord, {1}, false, false},
      {"last grid word of the board", "SEAT", {"ARE"}, {}, {}, false, false, V::GridWord, {5}, false, false},
      {"grid word found before", "EAT", {"EAT"}, {}, {}, false, false, V::GridWordAgain, {1}, false, false},
      {"grid word and bonus word: the grid wins", "TEA", {}, {"TEA"}, {}, false, false, V::GridWord, {3}, false, false},
      {"new bonus word", "ATE", {}, {"TAR", "ATE"}, {"TAR"}, false, false, V::NewBonusWord, {}, false, false},
      {"bonus word found before", "ATE", {}, {"ATE"}, {"ATE"}, false, false, V::BonusWordAgain, {}, false, false},
      {"found-bonus list alone makes no bonus word", "ATE", {}, {}, {"ATE"}, false, false, V::NotAWord, {}, false, false},
      {"not a word", "TEAS", {}, {}, {}, false, false, V::NotAWord, {}, false, false},
      {"repeated letters", "EEE", {}, {}, {}, false, false, V::NotAWord, {}, false, false},
      {"case counts", "eat", {}, {}, {}, false, false, V::NotAWord, {}, false, false},
      {"not a word, hint tutorial due", "TEAS", {}, {}, {}, true, false, V::NotAWord, {}, false, true},
      {"wrong length", "STARE", {}, {}, {}, false, false, V::WrongLength, {}, true, false},
      {"bonus word of a length no grid word has", "STARE", {}, {"STARE"}, {}, false, false, V::WrongLength, {}, true,
       false},
      {"wrong length, hint tutorial due", "STARE", {}, {}, {}, true, false, V::WrongLength, {}, false, true},
      {"wrong length in the swipe tutorial", "STARE", {}, {}, {}, false, true, V::WrongLength, {}, false, false},
      {"found words of another board", "DOG", {"DOG"}, {}, {}, false, false, V::GridWordAgain, {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Designated initializers must follow the order in which the members are declared, so
    // reordering them there breaks this code.
    const WordJudgeInput in{.levelWords = level,
                            .wordLengths = lengths,
                            .foundWords = c.found,
                            .bonusWords = c.bonus,
                            .foundBonusWords = c.bonusFound,
                            .hintTutorialDue = c.hintTutorialDue,
                            .swipeTutorialRunning = c.swipeTutorial};
    const WordJudgement j = judgeWord(in, c.word);
    EXPECT_EQ(j.verdict, c.verdict);
    EXPECT_EQ(j.rows, c.rows);
    EXPECT_EQ(j.lengthMessage, c.lengthMessage);
    EXPECT_EQ(j.hintTutorial, c.hintTutorial);
  }
}

// A level may list a word more than once, and a single spelling must then report each matching
// row, here 0 and 2.
TEST(WordJudge, WordListedTwiceMatchesBothRows) {
  const Strings level{"EAT", "TEA", "EAT"};
  const std::vector<int> lengths{3, 3, 3};
  const WordJudgeInput in{.levelWords = level, .wordLengths = lengths};
  EXPECT_EQ(judgeWord(in, "EAT").rows, (std::vector<int>{0, 2}));
}

// Repeats, single letters and empty input are neither accepted nor rejected, so the two calls are
// not opposites and one can't stand in for the negation of the other.
TEST(WordJudge, AcceptedAndRejectedVerdicts) {
  struct Case { V verdict; bool accepted, rejected; };
  const Case cases[] = {
      {V::Nothing, false, false},      {V::TooShort, false, false},       {V::GridWord, true, false},
      {V::GridWordAgain, false, false}, {V::NewBonusWord, true, false},   {V::BonusWordAgain, false, false},
      {V::NotAWord, false, true},      {V::WrongLength, false, true},
  };
  for (const auto& c : cases) {
    WordJudgement j;
    j.verdict = c.verdict;
    // These cases have no name, so the verdict's number identifies the failing one.
    SCOPED_TRACE(static_cast<int>(c.verdict));
    EXPECT_EQ(j.accepted(), c.accepted);
    EXPECT_EQ(j.rejected(), c.rejected);
  }
}

// A word must be on the bonus list first; the found list only separates new from repeated. TAR is
// in both and so was found before, while RAT and the empty word are in neither.
TEST(WordJudge, BonusWordStatus) {
  const Strings bonus{"ATE", "TAR"};
  const Strings found{"TAR"};
  EXPECT_EQ(bonusWordStatus(bonus, found, "ATE"), BonusWordStatus::New);
  EXPECT_EQ(bonusWordStatus(bonus, found, "TAR"), BonusWordStatus::FoundBefore);
  EXPECT_EQ(bonusWordStatus(bonus, found, "RAT"), BonusWordStatus::NotBonus);
  EXPECT_EQ(bonusWordStatus(bonus, found, ""), BonusWordStatus::NotBonus);
}

}  // namespace
}  // namespace game::test
