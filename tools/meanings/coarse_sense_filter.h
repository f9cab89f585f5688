// Decides which WordNet senses are vulgar, obscene or slurs, so that the meaning document never
// shows one first, and shows none where the word has a clean sense. A sense is coarse when
// WordNet labels its usage as obscenity, ethnic slur or disparagement (";u" pointers), when
// its definition carries one of WordNet's own gloss labels ("(ethnic slur)", "obscene terms
// for", "offensive term for"...), or when it matches our own list (coarse_senses.txt): a
// definition fragment for every word, or "word: fragment" for one headword. Examples that use
// a word of the list's "word!" lines are dropped from otherwise clean senses.
#pragma once
#include <string>
#include <vector>

#include "wordnet.h"

namespace meanings {

class CoarseSenseFilter {
 public:
  // Reads our own list; false with a message on stderr when it cannot be read or a line is
  // malformed. The WordNet usage labels are looked up in `wordnet`.
  bool load(const std::string& path, const WordNet& wordnet);

  // True when sense `s` of headword `base` must not be shown where a clean sense exists.
  bool isCoarse(const std::string& base, const Sense& s) const;

  // True when an example sentence uses one of the listed coarse words.
  bool exampleIsCoarse(const std::string& example) const;

 private:
  std::vector<long> usageLabels_;                               // synsets of the usage labels
  std::vector<std::string> fragments_;                          // for every word, lower case
  std::vector<std::pair<std::string, std::string>> wordFragments_;  // (headword, fragment)
  std::vector<std::string> exampleWords_;                       // whole words, lower case
};

}  // namespace meanings
