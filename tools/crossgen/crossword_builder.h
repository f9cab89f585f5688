// Lays out one daily crossword: starts from the word that uses every wheel letter and adds
// crossing words from a pool one at a time (best-scored legal position, with a little seeded
// noise), repeating the attempt a number of times and keeping the tidiest layout that reaches
// the wanted number of words.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "crossword.h"
#include "seeded_random.h"

namespace crossgen {

class CrosswordBuilder {
 public:
  struct Options {
    int words = 4;          // number of words wanted, the first word included
    int attempts = 24;      // independent greedy attempts
    double lengthWeight = 1.0;  // how strongly longer words are preferred
  };

  // `pool` holds candidate words (upper-case), most wanted first; `first` is not in it.
  std::optional<Crossword> build(const std::string& first, const std::vector<std::string>& pool,
                                 const Options& options, SeededRandom& rng) const;

 private:
  bool attempt(Crossword& cw, const std::vector<std::string>& pool, const Options& options,
               SeededRandom& rng) const;
  static double layoutScore(const Crossword& cw, const Options& options);
};

}  // namespace crossgen
