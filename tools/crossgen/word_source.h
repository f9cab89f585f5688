// The English words the daily crosswords are made of: every valid word (the large Debian list,
// lower-case entries only, so no names or abbreviations), the common words that may go into a
// grid (ranked by their SUBTLEX-US subtitle counts and also found in the small Debian list), and the blocked
// words: those of the exported list of the main levels and those the shared block list
// (tools/blocklist, matched on the word and its hunspell stems) names. Words are kept
// lower-case, 3 to 7 letters a..z.
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <memory>
#include <vector>

#include "tools/blocklist/block_list.h"
#include "tools/blocklist/stemmer.h"

namespace crossgen {

class WordSource {
 public:
  // Reads the lists; false with a message on stderr when a file is missing or unreadable.
  // `blockFolder`: tools/blocklist; `naughtyJson`: the English outside list; `hunspellBase`:
  // the English hunspell dictionary for stems ("" for none).
  bool load(const std::string& fullList, const std::string& smallList,
            const std::string& subtlexJson, const std::string& profanityList,
            const std::string& blockFolder, const std::string& naughtyJson,
            const std::string& hunspellBase);

  bool isValid(const std::string& w) const { return valid_.count(w) > 0; }
  // Frequency rank of a common word (0 = most frequent), -1 when the word is not common.
  int rank(const std::string& w) const;
  // Blocked words, their stems and their plain inflections (+s, +es, +ed, +ing, +er, +ers).
  bool isBlocked(const std::string& w) const;

  // Common, unblocked words of exactly `len` letters, most frequent first.
  std::vector<std::string> commonWords(std::size_t len) const;
  // Every valid, unblocked word, alphabetical.
  const std::vector<std::string>& validWords() const { return validSorted_; }
  std::size_t commonCount() const { return rank_.size(); }
  std::size_t blockedCount() const { return blocked_.size(); }

 private:
  std::unordered_set<std::string> valid_;
  std::vector<std::string> validSorted_;
  std::unordered_map<std::string, int> rank_;
  std::unordered_set<std::string> blocked_;
  blocklist::BlockList list_;
  std::unique_ptr<blocklist::Stemmer> stemmer_;
};

}  // namespace crossgen
