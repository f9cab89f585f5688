// Chooses the levels of one language: the letter count and word count of every level (a
// curve that rises from 3 letters with 2-3 words to 7 letters with up to 12 words), the base
// word that supplies the letters, the grid words, the bonus words and the special words.
// Every choice is a pure function of the language's seed and the level index.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/lexicon.h"

namespace levelgen {

struct Level {
  std::u32string letters;
  std::vector<std::u32string> grid;   // by length, then code point order
  std::vector<std::u32string> bonus;  // likewise
  std::u32string special;             // empty, or a grid word with some letters lower-cased
};

struct LevelShape {
  int letters = 3;
  int minWords = 2;
  int maxWords = 3;
};

class LevelPlanner {
 public:
  static constexpr int kMaxGridWords = 12;
  static constexpr int kSpecialPercent = 20;
  // A grid word comes back no sooner than this many levels later (where the words allow),
  // and is in at most kMaxSharePercent % of the levels.
  static constexpr int kReturnGap = 20;
  static constexpr int kMaxSharePercent = 3;

  LevelPlanner(const Lexicon& lexicon, const LanguageSpec& spec);
  // The planned shape of level `index` of `total`.
  static LevelShape shapeFor(int index, int total);
  // All levels; fewer than spec.levels only when the word lists run dry (reported on stderr).
  std::vector<Level> planAll();

 private:
  struct Candidate {
    std::vector<int> grid;   // lexicon ids, most common first
    std::vector<int> other;  // valid, non-profane, not common enough for the grid
    std::vector<int> fresh;  // the grid candidates that may go on this level's grid
  };
  bool mayUse(int id, int index) const;
  Candidate subWords(const std::u32string& sortedLetters, int rankLimit) const;
  bool tryLength(int length, int minWords, int maxWords, int rankLimit, int index, Level& out);
  Level makeLevel(int baseId, const Candidate& c, int maxWords, int index) const;
  std::u32string shuffledLetters(const std::u32string& word, const std::vector<std::u32string>& grid,
                                 int index) const;
  std::u32string specialFor(const std::vector<std::u32string>& grid, int index) const;
  std::uint64_t hash(int index, std::uint64_t salt) const;

  const Lexicon& lex_;
  const LanguageSpec& spec_;
  std::vector<std::vector<int>> bases_;      // by length: grid words, most common first
  std::vector<std::vector<int>> failedAt_;   // smallest word minimum a base failed
  std::vector<std::size_t> cursor_;          // first base not yet used, by length
  std::vector<std::vector<char>> used_;
  std::vector<std::u32string> usedSigs_;
  std::vector<int> lastLevel_;  // by lexicon id: the last level with the word on its grid
  std::vector<int> levelsWith_; // by lexicon id: levels with the word on their grid
  int maxLevelsPerWord_ = 1;
  bool keepGap_ = true;         // false only when no level can be made with the gap kept
};

}  // namespace levelgen
