/*
 * Plans levels one after another, each built around a base word whose letters also spell the other
 * words. For each index planAll takes a shape from shapeFor and calls tryLength with ever looser
 * limits until a base fits; tryLength collects the spellable words through subWords and lets
 * makeLevel sort them into grid and bonus. Used bases, used letter sets and the history of each
 * grid word carry over from level to level. Levels must therefore be planned in index order, and a
 * second planAll on the same object would start from the used-up state.
 */
#include "tools/levelgen/level_planner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "tools/levelgen/unicode_text.h"

namespace levelgen {

namespace {
std::uint64_t splitmix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Shorter words come first; the code point comparison decides only between words of equal length.
bool byLengthThenCodePoint(const std::u32string& a, const std::u32string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Between two letter counts the longer one appears with a density rising from 0 to 1.
bool mixStep(double u, double from, double to) {
  // A longer level falls wherever the running sum `cum` passes a whole number. From 30 to 110 it
  // is (x - 30)^2 / 160: at u = 42 it goes from 0.9 to 1.06, the first longer level, and it ends
  // at 40, so 40 of 80 steps are longer.
  const double span = to - from;
  auto cum = [&](double x) { return (x - from) * (x - from) / (2.0 * span); };
  return std::floor(cum(u + 1.0)) > std::floor(cum(u));
}
}  // namespace

// Lexicon and spec are kept by reference and must outlive the planner. The per-length tables are
// indexed directly by letter count, so the slots below kMinLetters exist but stay empty.
LevelPlanner::LevelPlanner(const Lexicon& lexicon, const LanguageSpec& spec)
    : lex_(lexicon), spec_(spec) {
  bases_.resize(Lexicon::kMaxLetters + 1);
  failedAt_.resize(Lexicon::kMaxLetters + 1);
  cursor_.assign(Lexicon::kMaxLetters + 1, 0);
  used_.resize(Lexicon::kMaxLetters + 1);
  for (int l = Lexicon::kMinLetters; l <= Lexicon::kMaxLetters; ++l) {
    bases_[static_cast<size_t>(l)] = lex_.gridWordsOfLength(l);
    // INT_MAX stands for "has not failed yet", as any word minimum is below it.
    failedAt_[static_cast<size_t>(l)].assign(bases_[static_cast<size_t>(l)].size(), INT_MAX);
    used_[static_cast<size_t>(l)].assign(bases_[static_cast<size_t>(l)].size(), 0);
  }
  // Starting one full gap before level 0 lets every word pass the gap test there: 0 - (-20) >= 20.
  lastLevel_.assign(lex_.entries().size(), -kReturnGap);
  levelsWith_.assign(lex_.entries().size(), 0);
  // With 2915 levels a word may be on 87 grids; the lower bound of 1 keeps tables of fewer than 34
  // levels from banning every word.
  maxLevelsPerWord_ = std::max(1, spec_.levels * kMaxSharePercent / 100);
}

bool LevelPlanner::mayUse(int id, int index) const {
  const auto i = static_cast<size_t>(id);
  // This cap holds even while keepGap_ is off; only the gap test below is ever lifted.
  if (levelsWith_[i] >= maxLevelsPerWord_) return false;
  return !keepGap_ || index - lastLevel_[i] >= kReturnGap;
}

LevelShape LevelPlanner::shapeFor(int index, int total) {
  // Shorter languages run through the same curve faster.
  const double scale = total < 1000 ? total / 1000.0 : 1.0;
  // With 500 levels the scale is 0.5, so level 100 is shaped like level 200 of a long language.
  const double u = index / scale;
  int letters;
  if (u < 5) letters = 3;
  else if (u < 30) letters = 4;
  else if (u < 110) letters = mixStep(u, 30, 110) ? 5 : 4;
  else if (u < 250) letters = 5;
  else if (u < 450) letters = mixStep(u, 250, 450) ? 6 : 5;
  else if (u < 650) letters = 6;
  else if (u < 1000) letters = mixStep(u, 650, 1000) ? 7 : 6;
  else letters = index % 4 == 3 ? 6 : 7;
  // Words per level follow one smooth target over the scaled index (so no range of levels
  // jumps), held back only by what the letter count allows.
  static const double knots[][2] = {{0, 2.5}, {5, 3}, {30, 3.6}, {110, 4.6}, {250, 5.6},
                                    {450, 6.6}, {650, 7.4}, {1000, 8.4}};
  // Stays at the last knot's value when u is 1000 or more, as no segment matches then.
  double target = knots[7][1];
  for (int k = 1; k < 8; ++k)
    if (u < knots[k][0]) {
      // At u = 70, halfway from 30 to 110, f is 0.5 and the target 4.1; that is a 4-letter level
      // with a cap of 5, so it gets 3 to 4 words.
      const double f = (u - knots[k - 1][0]) / (knots[k][0] - knots[k - 1][0]);
      target = knots[k - 1][1] + f * (knots[k][1] - knots[k - 1][1]);
      break;
    }
  // Adds almost 2 words by the last level, so the target ends near 10.4 and rounds to 10.
  if (u >= 1000 && total > 1000) target += 2.0 * (index - 1000.0) / (total - 1000.0);
  static const int cap[8] = {0, 0, 0, 3, 5, 7, 9, kMaxGridWords};
  LevelShape s;
  s.letters = letters;
  s.maxWords = std::min(cap[letters], static_cast<int>(std::lround(target)));
  s.minWords = letters == 3 ? 2 : std::max(3, s.maxWords - 2);
  return s;
}

std::uint64_t LevelPlanner::hash(int index, std::uint64_t salt) const {
  // Uses no running state: a draw depends on seed, index and salt alone, whatever was drawn before
  // it.
  return splitmix(spec_.seed ^ splitmix(static_cast<std::uint64_t>(index) * 0x100000001B3ull + salt));
}

LevelPlanner::Candidate LevelPlanner::subWords(const std::u32string& sorted, int rankLimit) const {
  // Distinct letters with their counts; every sub-multiset of 3+ letters is looked up.
  std::vector<std::pair<char32_t, int>> groups;
  // Counting by comparing with the last group works only because the letters arrive sorted.
  for (char32_t c : sorted) {
    if (!groups.empty() && groups.back().first == c) ++groups.back().second;
    else groups.emplace_back(c, 1);
  }
  Candidate out;
  std::vector<int> take(groups.size(), 0);
  // Counts through all combinations like an odometer: a full wheel goes back to 0 and the next one
  // moves up, and the loop ends once all have wrapped. AAB has wheels of 0..2 and 0..1, so 6
  // combinations, of which only AAB itself is long enough to look up. Signatures come out sorted
  // because the groups are.
  while (true) {
    std::u32string sig;
    for (size_t g = 0; g < groups.size(); ++g) sig.append(static_cast<size_t>(take[g]), groups[g].first);
    if (sig.size() >= Lexicon::kMinLetters) {
      if (const auto* ids = lex_.bySignature(sig)) {
        for (int id : *ids) {
          const auto& e = lex_.entries()[static_cast<size_t>(id)];
          if (e.profane) continue;
          // A grid word ranked beyond the limit is not lost: it can still become a bonus word
          // here.
          if (e.grid && e.rank <= rankLimit) out.grid.push_back(id);
          else if (lex_.bonusWord(id)) out.other.push_back(id);
        }
      }
    }
    size_t g = 0;
    while (g < groups.size() && take[g] == groups[g].second) take[g++] = 0;
    if (g == groups.size()) break;
    ++take[g];
  }
  auto byRank = [&](int a, int b) {
    const auto& ea = lex_.entries()[static_cast<size_t>(a)];
    const auto& eb = lex_.entries()[static_cast<size_t>(b)];
    // The word breaks ties in rank, so the order does not depend on how the lookups returned the
    // ids.
    return std::tie(ea.rank, ea.word) < std::tie(eb.rank, eb.word);
  };
  std::sort(out.grid.begin(), out.grid.end(), byRank);
  std::sort(out.other.begin(), out.other.end(), byRank);
  return out;
}

std::u32string LevelPlanner::shuffledLetters(const std::u32string& word,
                                             const std::vector<std::u32string>& grid, int index) const {
  std::u32string s = word;
  // Each attempt shuffles the previous result further and stops once the letters do not spell a
  // grid word; after 16 attempts the last order stands.
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::uint64_t h = hash(index, 0x51u + static_cast<std::uint64_t>(attempt));
    for (size_t i = s.size(); i > 1; --i) {
      h = splitmix(h);
      std::swap(s[i - 1], s[static_cast<size_t>(h % i)]);
    }
    if (std::find(grid.begin(), grid.end(), s) == grid.end()) break;
  }
  // Thai vowel and tone marks can land in a non-canonical order; NFC only reorders them.
  std::u32string n = UnicodeText::nfc(s);
  // A changed length means letters were merged, which would alter the letter set, so the base word
  // itself is used instead.
  return n.size() == s.size() ? n : word;
}

std::u32string LevelPlanner::specialFor(const std::vector<std::u32string>& grid, int index) const {
  if (!spec_.specials || index < 5) return {};
  if (hash(index, 0x5Bu) % 100 >= static_cast<std::uint64_t>(kSpecialPercent)) return {};
  std::vector<const std::u32string*> pool;
  for (const auto& w : grid)
    if (w.size() >= 4) pool.push_back(&w);
  if (pool.empty()) return {};
  std::u32string w = *pool[hash(index, 0x5Cu) % pool.size()];
  // One to three letters are marked; pool words have at least four, so at least one letter stays
  // unmarked.
  const size_t stars = 1 + hash(index, 0x5Du) % 3;
  std::vector<size_t> pos(w.size());
  for (size_t i = 0; i < pos.size(); ++i) pos[i] = i;
  std::uint64_t h = hash(index, 0x5Eu);
  // Shuffling the positions and taking the first few guarantees distinct letters.
  for (size_t i = pos.size(); i > 1; --i) {
    h = splitmix(h);
    std::swap(pos[i - 1], pos[static_cast<size_t>(h % i)]);
  }
  for (size_t k = 0; k < stars; ++k) w[pos[k]] = UnicodeText::lower(w[pos[k]]);
  return w;
}

Level LevelPlanner::makeLevel(int baseId, const Candidate& c, int maxWords, int index) const {
  const auto& entries = lex_.entries();
  Level lv;
  // The base goes in first, so the word limit can never push it out; the rest follow from most to
  // least common.
  std::vector<int> chosen{baseId};
  for (int id : c.fresh) {
    if (static_cast<int>(chosen.size()) >= maxWords) break;
    if (id != baseId) chosen.push_back(id);
  }
  std::set<size_t> lengths;
  for (int id : chosen) {
    lv.grid.push_back(entries[static_cast<size_t>(id)].word);
    lengths.insert(entries[static_cast<size_t>(id)].word.size());
  }
  std::sort(lv.grid.begin(), lv.grid.end(), byLengthThenCodePoint);
  auto addBonus = [&](int id) {
    const auto& w = entries[static_cast<size_t>(id)].word;
    // Bonus words must match a length on the grid: with grid words of 3 and 5 letters, a 4-letter
    // word is dropped.
    if (!lengths.count(w.size())) return;
    if (std::find(chosen.begin(), chosen.end(), id) != chosen.end()) return;
    lv.bonus.push_back(w);
  };
  // Reads c.grid rather than c.fresh, so common words held back by the gap, the share cap or the
  // word limit turn into bonus words.
  for (int id : c.grid) addBonus(id);
  for (int id : c.other) addBonus(id);
  std::sort(lv.bonus.begin(), lv.bonus.end(), byLengthThenCodePoint);
  lv.letters = shuffledLetters(entries[static_cast<size_t>(baseId)].word, lv.grid, index);
  lv.special = specialFor(lv.grid, index);
  return lv;
}

bool LevelPlanner::tryLength(int length, int minWords, int maxWords, int rankLimit, int index,
                             Level& out) {
  if (length < Lexicon::kMinLetters || length > Lexicon::kMaxLetters) return false;
  const size_t L = static_cast<size_t>(length);
  auto& bases = bases_[L];
  auto& used = used_[L];
  auto& failed = failedAt_[L];
  while (cursor_[L] < bases.size() && used[cursor_[L]]) ++cursor_[L];
  for (size_t i = cursor_[L]; i < bases.size(); ++i) {
    // A base that failed with a minimum of 3 would fail with 4 as well, so it is tried again only
    // for a smaller minimum.
    if (used[i] || failed[i] <= minWords) continue;
    if (lex_.entries()[static_cast<size_t>(bases[i])].rank > rankLimit) continue;
    std::u32string sig = lex_.entries()[static_cast<size_t>(bases[i])].word;
    std::sort(sig.begin(), sig.end());
    // Anagrams share a signature and would repeat an earlier level's letters, so such a base is
    // retired for good. The search needs usedSigs_ sorted, which the insertion below keeps up.
    if (std::binary_search(usedSigs_.begin(), usedSigs_.end(), sig)) {
      used[i] = 1;
      continue;
    }
    // The base is skipped but not marked used, because the gap may have passed by a later level.
    if (!mayUse(bases[i], index)) continue;
    Candidate c = subWords(sig, rankLimit);
    if (static_cast<int>(c.grid.size()) < minWords) {
      // Recorded only at the full rank limit; under a narrower one, a later level with a wider
      // limit could still find enough words.
      if (rankLimit >= spec_.maxRank) failed[i] = minWords;
      continue;
    }
    for (int id : c.grid)
      if (mayUse(id, index)) c.fresh.push_back(id);
    if (static_cast<int>(c.fresh.size()) < minWords) continue;
    used[i] = 1;
    usedSigs_.insert(std::upper_bound(usedSigs_.begin(), usedSigs_.end(), sig), sig);
    out = makeLevel(bases[i], c, maxWords, index);
    return true;
  }
  return false;
}

std::vector<Level> LevelPlanner::planAll() {
  std::vector<Level> levels;
  levels.reserve(static_cast<size_t>(spec_.levels));
  for (int i = 0; i < spec_.levels; ++i) {
    LevelShape s = shapeFor(i, spec_.levels);
    s.letters = std::min(s.letters, spec_.longestLevel);
    Level lv;
    bool ok = false;
    // Relax step by step: fewer words, then a neighbouring letter count.
    // Early levels take their grid words from the most common part of the ranking.
    const double q = spec_.levels > 1 ? static_cast<double>(i) / (spec_.levels - 1) : 1.0;
    // Level 0 draws on about 15 % of the ranking, a quarter of the way in on 57.5 %, the last
    // level on all of it.
    int early = static_cast<int>(spec_.maxRank * (0.15 + 0.85 * std::sqrt(q)));
    // Where the ranking goes on past the corpus band (Japanese, Thai), the first tenth of the
    // levels takes words beyond the band only when the band cannot fill a level.
    if (q < 0.1 && lex_.bandSize() > 0 && lex_.bandSize() < spec_.maxRank)
      early = std::min(early, lex_.bandSize());
    for (int relax = 0; relax <= 5 && !ok; ++relax) {
      // A planned minimum of 3 runs 3, 2, 2, 2, 1, 1 over the six rounds; from the third round on
      // the whole ranking is open.
      const int minW = std::max(relax >= 4 ? 1 : 2, s.minWords - relax);
      const int limit = relax >= 2 ? spec_.maxRank : early;
      for (int dl : {0, 1, -1, 2, -2}) {
        if (relax == 0 && dl != 0) break;
        if (tryLength(s.letters + dl, minW, s.maxWords, limit, i, lv)) {
          ok = true;
          break;
        }
      }
    }
    // Only when no level can be made otherwise may a grid word come back sooner.
    if (!ok && keepGap_) {
      // Stepping back lets the loop repeat the same index without the gap. With keepGap_ now off
      // this branch cannot be taken twice in a row, so the retry happens once per level.
      keepGap_ = false;
      --i;
      continue;
    }
    keepGap_ = true;
    if (!ok) {
      std::fprintf(stderr, "levelgen: %s ran out of words at level %d\n", spec_.code.c_str(), i);
      break;
    }
    for (const auto& w : lv.grid) {
      // The level holds only text, so ids are found again through the sorted letters and an exact
      // word match. Just grid words count towards gap and share, not bonus words, and this must
      // run before `lv` is moved away.
      const auto* ids = lex_.bySignature([&] {
        std::u32string sig = w;
        std::sort(sig.begin(), sig.end());
        return sig;
      }());
      if (!ids) continue;
      for (int id : *ids)
        if (lex_.entries()[static_cast<size_t>(id)].word == w) {
          lastLevel_[static_cast<size_t>(id)] = i;
          ++levelsWith_[static_cast<size_t>(id)];
        }
    }
    levels.push_back(std::move(lv));
  }
  return levels;
}

}  // namespace levelgen
