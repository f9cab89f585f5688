/*
 * Grows crosswords greedily from a fixed first word and keeps the best-scored complete one. build
 * starts each attempt from a fresh Crossword, while all attempts draw from the same rng, so their
 * noise depends on the draws made before. attempt adds the best single placement until enough
 * words stand, and layoutScore ranks only finished layouts.
 */
#include "crossword_builder.h"

#include <cstdlib>

namespace crossgen {

std::optional<Crossword> CrosswordBuilder::build(const std::string& first,
                                                 const std::vector<std::string>& pool,
                                                 const Options& options, SeededRandom& rng) const {
  std::optional<Crossword> best;
  double bestScore = 0;
  for (int a = 0; a < options.attempts; ++a) {
    Crossword cw(first);
    if (!attempt(cw, pool, options, rng)) continue;
    const double s = layoutScore(cw, options);
    // Scores can be negative, so the first finished layout is taken whatever its score; on a tie
    // the earlier one stays.
    if (!best || s > bestScore) {
      best = cw;
      bestScore = s;
    }
  }
  return best;
}

bool CrosswordBuilder::attempt(Crossword& cw, const std::vector<std::string>& pool,
                               const Options& options, SeededRandom& rng) const {
  struct Option {
    std::size_t word;
    int row, column, direction;
    double score;
  };
  // The first word, placed by the constructor, counts towards options.words.
  while (static_cast<int>(cw.placements().size()) < options.words) {
    std::optional<Option> best;
    for (std::size_t w = 0; w < pool.size(); ++w) {
      const std::string& word = pool[w];
      if (cw.uses(word)) continue;
      // Each letter of the word may cross a matching letter of a word already placed,
      // running the other way.
      for (const auto& p : cw.placements()) {
        const int dr = p.direction == 1 ? 1 : 0, dc = p.direction == 1 ? 0 : 1;
        const int dir = p.direction == 1 ? 0 : 1;
        for (std::size_t i = 0; i < p.word.size(); ++i) {
          const int r = p.row + dr * static_cast<int>(i), c = p.column + dc * static_cast<int>(i);
          for (std::size_t k = 0; k < word.size(); ++k) {
            if (word[k] != p.word[i]) continue;
            // Steps back from the shared cell to the word's start: crossing at row 15 with k = 2,
            // a word running down starts at row 13.
            const int row = dir == 1 ? r - static_cast<int>(k) : r;
            const int col = dir == 1 ? c : c - static_cast<int>(k);
            const int crossings = cw.tryPlace(word, row, col, dir);
            if (crossings < 1) continue;
            // Prefer many crossings, long words and early pool words; the noise makes the
            // attempts differ (compactness is judged on the finished layout).
            const double score = 4.0 * crossings + options.lengthWeight * static_cast<double>(word.size()) -
                                 0.08 * static_cast<double>(w) + 3.0 * rng.unit();
            // Two crossings, five letters, weight 1.0 and pool index 10 give 8 + 5 - 0.8 = 12.2
            // before noise.
            if (!best || score > best->score) best = Option{w, row, col, dir, score};
          }
        }
      }
    }
    // There is no backtracking: once no word fits, the whole attempt is given up.
    if (!best) return false;
    cw.place(pool[best->word], best->row, best->column, best->direction);
  }
  return true;
}

// Four crossings, 20 letters, weight 1.0 and a 7 by 5 box give 12 + 20 - 4.2 - 1.2 = 26.6. Letters
// are summed per word, so a crossing cell counts twice.
double CrosswordBuilder::layoutScore(const Crossword& cw, const Options& options) {
  double letters = 0;
  for (const auto& p : cw.placements()) letters += static_cast<double>(p.word.size());
  const int w = cw.width(), h = cw.height();
  return 3.0 * cw.crossingCount() + options.lengthWeight * letters - 0.12 * w * h -
         0.6 * std::abs(w - h);
}

}  // namespace crossgen
