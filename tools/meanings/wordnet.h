// Read-only access to the WordNet database files (index.<pos>, data.<pos>, <pos>.exc): the
// senses of a word in WordNet's own order, most frequent first, with its definition and
// example sentences. Inflected forms ("cats", "ran", "bigger") are reduced to their base forms
// with WordNet's exception lists and suffix rules, as WordNet's own tools do.
#pragma once
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace meanings {

// One meaning of a word.
struct Sense {
  int pos = 0;                        // index into WordNet::kPosNames
  int rank = 0;                       // 0 = the most frequent sense of that part of speech
  std::string definition;
  std::vector<std::string> examples;  // in WordNet's order
};

class WordNet {
 public:
  static constexpr std::array<const char*, 4> kPosFiles{"noun", "verb", "adj", "adv"};
  static constexpr std::array<const char*, 4> kPosNames{"noun", "verb", "adjective", "adverb"};

  // Loads the database from `dir`; false with a message on stderr when a file is missing.
  bool load(const std::string& dir);

  // The senses of a lower-case word: per part of speech the senses of its first known form;
  // senses in which WordNet spells the word only with a capital (names) are left out. The
  // parts of speech come most used first (by WordNet's tagged-sense counts).
  std::vector<Sense> senses(const std::string& word) const;

  std::size_t lemmaCount() const;

 private:
  struct IndexEntry {
    int tagged = 0;
    std::vector<long> offsets;
  };
  std::vector<std::string> baseForms(const std::string& word, int pos) const;
  bool readSynset(int pos, long offset, const std::string& lemma, Sense& out) const;

  std::array<std::unordered_map<std::string, IndexEntry>, 4> index_;
  std::array<std::unordered_map<std::string, std::vector<std::string>>, 4> exceptions_;
  std::array<std::string, 4> data_;
};

}  // namespace meanings
