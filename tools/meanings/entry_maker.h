// Makes the meaning entry of one level word: our own written meanings first (function words
// that WordNet leaves out), then WordNet's readings of the spelled form, the most used reading
// first, each with its senses in WordNet's order. Vulgar senses and slurs are left out when the
// word has any clean sense. Names (senses WordNet spells only with a capital) are used only for
// a word that has nothing else, and never through an inflection; a word with nothing but
// coarse senses gets one neutral note instead. No later part of speech gets more
// definitions than the first, because the meaning panel shows the part of speech with the
// most definitions first.
#pragma once
#include <string>
#include <vector>

#include "coarse_sense_filter.h"
#include "wordnet.h"
#include "written_meanings.h"

namespace meanings {

struct Definition {
  std::string text;
  std::vector<std::string> examples;
};

struct MeaningBlock {
  std::string type;  // "noun", "verb", "adjective", "adverb" or a written part of speech
  std::vector<Definition> definitions;
};

struct MeaningEntry {
  enum class Source { kNone, kWritten, kWordNet, kNames, kCoarseNote };
  Source source = Source::kNone;  // where its first definition comes from
  std::size_t coarseLeftOut = 0;  // coarse senses not shown
  std::vector<MeaningBlock> blocks;
};

class EntryMaker {
 public:
  static constexpr const char* kCoarseNote = "a rude word that is best kept out of polite talk";

  EntryMaker(const WordNet& wordnet, const WrittenMeanings& written, const CoarseSenseFilter& filter,
             std::size_t maxSenses, std::size_t maxExamples)
      : wordnet_(wordnet), written_(written), filter_(filter), maxSenses_(maxSenses), maxExamples_(maxExamples) {}

  // The entry of a word spelled as in the level files (upper case); no blocks when there is
  // nothing to say.
  MeaningEntry make(const std::string& word) const;

 private:
  std::vector<MeaningBlock> pick(const std::vector<MeaningBlock>& candidates) const;

  const WordNet& wordnet_;
  const WrittenMeanings& written_;
  const CoarseSenseFilter& filter_;
  std::size_t maxSenses_;
  std::size_t maxExamples_;
};

}  // namespace meanings
