// Read-only access to the WordNet database files (index.<pos>, data.<pos>, <pos>.exc and
// cntlist.rev): the readings of a spelled word, one per part of speech, each with the senses
// of its base form in WordNet's order and the number of times each sense was tagged in
// WordNet's sense-tagged texts. Inflected forms ("does", "cats", "ran", "bigger") are reduced
// to their base forms with WordNet's exception lists and detachment rules, as WordNet's own
// morphology does.
#pragma once
#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace meanings {

// One meaning of a base form.
struct Sense {
  int pos = 0;                        // index into WordNet::kPosNames
  int tagCount = 0;                   // times tagged in WordNet's texts (cntlist.rev)
  bool nameOnly = false;              // the synset spells the word only with a capital
  std::string definition;
  std::vector<std::string> examples;  // in WordNet's order
  std::vector<long> usageDomains;     // synsets of its usage labels (";u" pointers) for the word
};

// What a spelled word can be in one part of speech: a base form and its senses.
struct Reading {
  int pos = 0;
  std::string base;                   // the headword, lower case ("do" for "does")
  bool inflected = false;             // base differs from the spelled word
  long tagTotal = 0;                  // sum of the tag counts of its lower-case senses
  std::vector<Sense> senses;          // WordNet's order: most frequent first
  bool hasCommonSense() const;        // some sense is spelled in lower case
};

class WordNet {
 public:
  static constexpr std::array<const char*, 4> kPosFiles{"noun", "verb", "adj", "adv"};
  static constexpr std::array<const char*, 4> kPosNames{"noun", "verb", "adjective", "adverb"};

  // Loads the database from `dir`; false with a message on stderr when a file is missing.
  bool load(const std::string& dir);

  // The readings of a lower-case word, at most one per part of speech (its base form with the
  // most tagged uses), the most used reading first: readings with a lower-case sense before
  // names only, then by tag total, then the uninflected reading, then noun, verb, adjective,
  // adverb.
  std::vector<Reading> readings(const std::string& word) const;

  // The base forms of `word` as part of speech `pos` that WordNet lists, WordNet's way: the
  // word itself, then the exception list when it names the word, else the detachment rules;
  // with `spellingRules` also a doubled final consonant undone and "-ier"/"-iest" read as "-y"
  // (readings() tries those only for a word that has no reading otherwise).
  std::vector<std::string> baseForms(const std::string& word, int pos, bool spellingRules = false) const;

  // The synset offsets of a lemma ("ethnic_slur") as part of speech `pos`, WordNet's order.
  std::vector<long> synsets(const std::string& lemma, int pos) const;

  std::size_t lemmaCount() const;

 private:
  struct IndexEntry {
    std::vector<long> offsets;
  };
  std::vector<Reading> readings(const std::string& word, bool spellingRules) const;
  bool readSynset(int pos, long offset, const std::string& lemma, Sense& out) const;
  int tagCount(int pos, const std::string& lemma, int senseNumber) const;

  std::array<std::unordered_map<std::string, IndexEntry>, 4> index_;
  std::array<std::unordered_map<std::string, std::vector<std::string>>, 4> exceptions_;
  std::array<std::string, 4> data_;
  // (pos, lemma) -> tag count per sense number (1-based, as in the index files).
  std::array<std::unordered_map<std::string, std::map<int, int>>, 4> tagCounts_;
};

}  // namespace meanings
