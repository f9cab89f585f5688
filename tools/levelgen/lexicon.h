// The words of one language in the form the levels use them: upper-cased (cased scripts),
// NFC, 3 to 7 letters of the key alphabet, each with a commonness rank, a grid flag (common
// enough for the grid) and a profanity flag, indexed by their sorted letters.
#pragma once
#include <climits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

  // `allProfanity` holds every language's list, matched exactly; the language's own lists
  // are also matched as parts of longer words.
  Lexicon(const LanguageSpec& spec, const std::vector<std::string>& allProfanity);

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

 private:
  void addWord(const std::u32string& key);
  void rankFromLists();
  void rankByProductivity(const std::vector<std::u32string>& allKeys);
  void markGrid();
  void markProfanity(const std::vector<std::string>& allProfanity);

  const LanguageSpec& spec_;
  std::vector<LexiconEntry> entries_;
  std::unordered_map<std::u32string, int> index_;
  std::unordered_map<std::u32string, std::vector<int>> bySig_;
  std::unordered_set<std::u32string> lemmas_;
  std::vector<std::u32string> profanityExact_;
};

}  // namespace levelgen
