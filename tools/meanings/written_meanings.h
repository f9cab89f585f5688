// Our own short definitions for the words WordNet leaves out (articles, pronouns,
// prepositions, conjunctions, auxiliary and modal verbs, interjections, a few informal
// spellings), read from written_meanings.txt. Each line is one meaning:
//   WORD | part of speech | definition | example sentence
// Meanings of one word keep the file's order; they come before WordNet's senses of the word.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace meanings {

struct WrittenMeaning {
  std::string type;        // "conjunction", "pronoun", ...
  std::string definition;  // lower-case start, no closing full stop (the game adds it)
  std::string example;     // may be empty
};

class WrittenMeanings {
 public:
  // False with a message (file and line) on stderr when the file cannot be read or a line is
  // malformed: wrong field count, a word that is not upper-case A-Z, an empty definition.
  bool load(const std::string& path);

  // The meanings of an upper-case word, or nullptr.
  const std::vector<WrittenMeaning>* find(const std::string& word) const;

  std::size_t wordCount() const { return meanings_.size(); }

 private:
  std::map<std::string, std::vector<WrittenMeaning>> meanings_;
};

}  // namespace meanings
