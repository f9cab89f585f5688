// The words of one language in the form the levels use them: upper-cased (cased scripts),
// NFC, 3 to 7 letters of the key alphabet, each with a commonness rank (its place in a corpus
// frequency list), a grid flag (common enough for the grid and a plain dictionary word: no
// name, abbreviation, numeral, loanword or suffix) and a blocked flag (the shared block
// list, matched on the word and its stems), indexed by their sorted letters.
#pragma once
#include <climits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/blocklist/block_list.h"
#include "tools/blocklist/stemmer.h"
#include "tools/levelgen/language_table.h"

namespace levelgen {

struct LexiconEntry {
  std::u32string word;
  int rank = INT_MAX;  // lower is more common
  bool grid = false;
  bool profane = false;
};

class Lexicon {
 public:
  static constexpr int kMinLetters = 3;
  static constexpr int kMaxLetters = 7;
  // Common English words (this many of SUBTLEX) are grid words of another language only
  // within that language's own most common words (this rank).
  static constexpr int kEnglishIntruders = 3000;
  static constexpr int kOwnCommonRank = 1500;

  // `allProfanity` holds every language's outside list, matched exactly; the language's own
  // lists are also matched as parts of longer words; `blockFolder` holds the project's own
  // block list (tools/blocklist). `firstNames`: names kept off the grids of languages that
  // write nouns with a capital.
  Lexicon(const LanguageSpec& spec, const std::vector<std::string>& allProfanity,
          const std::vector<std::string>& firstNames, const std::string& blockFolder);

  const std::vector<LexiconEntry>& entries() const { return entries_; }
  // Indices of the words whose letters are exactly this sorted multiset.
  const std::vector<int>* bySignature(const std::u32string& sortedLetters) const;
  // Grid words of one length, most common first (non-profane only).
  std::vector<int> gridWordsOfLength(int length) const;
  // The key form of a source word, or "" when the word cannot be a level word. With
  // `forRanking` capitalisation rules are not applied (frequency lists are lower-case).
  std::u32string keyForm(const std::string& utf8, bool forRanking) const;
  // Letters allowed on a key for this script (after case mapping).
  bool allowedLetter(char32_t c) const;
  const std::vector<std::u32string>& profanityKeys() const { return profanityExact_; }
  // Every word the block list removed (lower case) with the entry it matched.
  const std::vector<std::pair<std::string, std::string>>& blockedWords() const { return blocked_; }
  // Whether a non-grid word may be a bonus word: a dictionary word in its own right (hunspell
  // accepts it), no first name outside English, no Roman numeral. Grid words always may.
  bool bonusWord(int id) const;
  // Whether a word comes from the frequency band (ranked by the corpus list itself).
  int bandSize() const { return bandSize_; }

 private:
  void addWord(const std::u32string& key);
  void rankFromLists();
  void readKanaTable();
  void markGrid(const std::vector<std::string>& firstNames);
  void markBlocked(const std::vector<std::string>& allProfanity, const std::string& blockFolder);
  bool plainGridWord(const std::u32string& word) const;
  bool romanNumeral(const std::u32string& word) const;

  const LanguageSpec& spec_;
  std::vector<LexiconEntry> entries_;
  std::unordered_map<std::u32string, int> index_;
  std::unordered_map<std::u32string, std::vector<int>> bySig_;
  std::unordered_set<std::u32string> lemmas_;
  std::vector<std::u32string> profanityExact_;
  std::vector<std::pair<std::string, std::string>> blocked_;
  std::unordered_set<std::u32string> notForGrid_;
  std::unordered_set<std::u32string> names_;
  mutable std::vector<signed char> bonusChecked_;  // -1 unknown, 0 no, 1 yes (a cache only)  // Japanese: loanwords, suffixes, bound forms
  blocklist::Stemmer stemmer_;
  int bandSize_ = 0;
};

}  // namespace levelgen
