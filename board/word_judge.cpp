/*
 * Judges a spelled word against the level's lists without changing them. judgeWord() tests the
 * length, the words already found, the grid words and then, through bonusWordStatus(), the bonus
 * words; the first test that applies settles the verdict. Words are compared exactly, so the
 * caller must pass them in the same case as the lists.
 */
#include "board/word_judge.h"

#include <algorithm>

#include "platform/text.h"

namespace game {

namespace {

bool contains(std::span<const std::string> list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

BonusWordStatus bonusWordStatus(std::span<const std::string> bonusWords, std::span<const std::string> foundBonusWords,
                                const std::string& word) {
  // Checked first, so a word listed only among the found ones still counts as NotBonus.
  if (!contains(bonusWords, word)) return BonusWordStatus::NotBonus;
  if (contains(foundBonusWords, word)) return BonusWordStatus::FoundBefore;
  return BonusWordStatus::New;
}

WordJudgement judgeWord(const WordJudgeInput& in, const std::string& spelled) {
  WordJudgement out;
  // An empty word returns the default judgement.
  if (spelled.empty()) return out;
  const int length = static_cast<int>(plat::text::length(spelled));
  if (length < 2) {
    out.verdict = WordVerdict::TooShort;
    return out;
  }
  // Collects every matching row: with the words cat, dog, cat, spelling cat gives rows 0 and 2.
  for (int row = 0; row < static_cast<int>(in.levelWords.size()); ++row)
    if (in.levelWords[static_cast<std::size_t>(row)] == spelled) out.rows.push_back(row);

  // With lengths 3 and 4 in the level, a five-letter word stops here, even if it is a bonus word.
  if (std::find(in.wordLengths.begin(), in.wordLengths.end(), length) == in.wordLengths.end()) {
    out.rows.clear();
    out.verdict = WordVerdict::WrongLength;
    out.lengthMessage = !in.swipeTutorialRunning && !in.hintTutorialDue;
    out.hintTutorial = in.hintTutorialDue;
    return out;
  }
  // The rows stay filled in this case, so the caller can still tell where the word stands.
  if (contains(in.foundWords, spelled)) {
    out.verdict = WordVerdict::GridWordAgain;
    return out;
  }
  if (!out.rows.empty()) {
    out.verdict = WordVerdict::GridWord;
    return out;
  }
  switch (bonusWordStatus(in.bonusWords, in.foundBonusWords, spelled)) {
    case BonusWordStatus::New:
      out.verdict = WordVerdict::NewBonusWord;
      break;
    case BonusWordStatus::FoundBefore:
      out.verdict = WordVerdict::BonusWordAgain;
      break;
    case BonusWordStatus::NotBonus:
      out.verdict = WordVerdict::NotAWord;
      // Besides a wrong length, this is the only verdict that can ask for the hint tutorial.
      out.hintTutorial = in.hintTutorialDue;
      break;
  }
  return out;
}

}  // namespace game
