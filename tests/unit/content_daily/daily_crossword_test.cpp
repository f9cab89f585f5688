// Content checks of the committed daily crosswords ("English/en_test_levels") and their bonus
// words ("English/en_dailybonus"): every crossword is a clean grid the board can lay out, the
// wheel spells every word, and the three tiers that the day's three puzzles come from get
// harder one after the other.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content_files.h"
#include "core/level_data.h"

namespace content_daily {
namespace {

// Judges the daily puzzles in two stages. A checker turns a layout into a letter grid and names
// the first crossword rule it breaks; small hand-made layouts first prove that it finds each kind
// of problem. The committed puzzles and bonus lines are then loaded once for the suite, and the
// tests apply the checker, compare wheels with words, match bonus lines to puzzles by wheel and
// look for blocked words. The raw texts are kept too, so that the game's readers can be run on the
// same input.
constexpr int kTierSize = 100;  // the board takes (day mod 100) + 100 x stars of today
constexpr int kTiers = 3;

struct Item {
  std::string word;
  // Zero-based position of the first letter; direction 0 runs across and 1 runs down.
  int row = 0, column = 0, direction = 0;
};

struct Layout {
  int columns = 0, rows = 0;
  std::string wheel;
  std::vector<Item> items;
};

// What is wrong with a layout as a crossword, or "" when nothing is: every word inside a grid of
// at most 10 x 10, letters agree where words share a cell, each run of two or more letters
// across or down is exactly one listed word (so no word touches another side by side or end to
// end and no two words overlap in one direction), every word crosses another, all connected.
std::string crosswordProblem(const Layout& l) {
  // The first problem found ends the check, and later steps build on earlier ones: the grid is
  // allocated from these sizes, and the search at the end starts from word 0, which must exist.
  if (l.columns < 1 || l.rows < 1 || l.columns > 10 || l.rows > 10) return "grid size";
  if (l.items.empty()) return "no words";
  std::vector<std::string> grid(static_cast<std::size_t>(l.rows), std::string(static_cast<std::size_t>(l.columns), ' '));
  // Maps each cell to the indices of the words that cover it; the crossings are derived from it
  // later.
  std::map<std::pair<int, int>, std::vector<std::size_t>> owners;
  for (std::size_t w = 0; w < l.items.size(); ++w) {
    const Item& it = l.items[w];
    if (it.direction != 0 && it.direction != 1) return "direction of " + it.word;
    for (std::size_t i = 0; i < it.word.size(); ++i) {
      const int r = it.row + (it.direction == 1 ? static_cast<int>(i) : 0);
      const int c = it.column + (it.direction == 1 ? 0 : static_cast<int>(i));
      // Must come before the cell is touched. CAT starting at column 8 of 10 fails here on its
      // third letter, which would need column 10.
      if (r < 0 || c < 0 || r >= l.rows || c >= l.columns) return it.word + " leaves the grid";
      char& cell = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      // A blank means that no word has used the cell yet, so the first word sets the letter and
      // later ones must agree with it.
      if (cell != ' ' && cell != it.word[i]) return it.word + " disagrees at a crossing";
      cell = it.word[i];
      owners[{r, c}].push_back(w);
    }
  }
  // Multisets, so that a word listed twice at one place counts twice here but gives only one run
  // in the grid.
  std::multiset<std::tuple<int, int, int, std::string>> listed;
  for (const Item& it : l.items) listed.insert({it.row, it.column, it.direction, it.word});
  std::multiset<std::tuple<int, int, int, std::string>> runs;
  for (int r = 0; r < l.rows; ++r)
    for (int c = 0; c < l.columns; ++c) {
      if (grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == ' ') continue;
      auto at = [&](int rr, int cc) {
        return rr >= 0 && cc >= 0 && rr < l.rows && cc < l.columns &&
               grid[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)] != ' ';
      };
      for (int d = 0; d < 2; ++d) {
        const int dr = d == 1 ? 1 : 0, dc = d == 1 ? 0 : 1;
        // A run is read only from its first cell. For CAT in row 0, the A and the T have a letter
        // to their left and are skipped, so the word is collected once and not again as AT.
        if (at(r - dr, c - dc)) continue;  // not the start of a run
        std::string run;
        for (int k = 0; at(r + dr * k, c + dc * k); ++k)
          run += grid[static_cast<std::size_t>(r + dr * k)][static_cast<std::size_t>(c + dc * k)];
        // A single letter is just a cell of a word in the other direction and makes no run.
        if (run.size() >= 2) runs.insert({r, c, d, run});
      }
    }
  // Words side by side form extra runs: with ARE and TEA going down in columns 1 and 2 from row 0,
  // row 1 reads RE, which nobody listed.
  for (const auto& run : runs)
    if (!listed.count(run)) return "stray letter run " + std::get<3>(run);
  // Each run is known to be listed by now, so a difference means a listed word without a run of
  // its own. CAT on top of CATS is such a word, because the grid shows only CATS there.
  if (runs != listed) return "words overlap or repeat";
  // Overlaps in one direction are already ruled out, so two words that share a cell really cross.
  std::vector<std::set<std::size_t>> crosses(l.items.size());
  for (const auto& [cell, ws] : owners)
    for (std::size_t a : ws)
      for (std::size_t b : ws)
        if (a != b) crosses[a].insert(b);
  // A layout of one word is exempt, as it has nothing to cross.
  for (std::size_t w = 0; w < l.items.size(); ++w)
    if (l.items.size() > 1 && crosses[w].empty()) return l.items[w].word + " crosses no other word";
  // Walks the crossings from word 0. A word is queued only when it is first seen, so loops of
  // crossing words end, and any word never reached belongs to a separate island.
  std::set<std::size_t> seen{0};
  std::vector<std::size_t> todo{0};
  while (!todo.empty()) {
    const std::size_t w = todo.back();
    todo.pop_back();
    for (std::size_t o : crosses[w])
      if (seen.insert(o).second) todo.push_back(o);
  }
  if (seen.size() != l.items.size()) return "not connected";
  return "";
}

struct CheckerCase {
  const char* name;
  Layout layout;
  const char* problem;  // substring of the expected complaint, "" for a clean crossword
};

class CrosswordChecker : public ::testing::TestWithParam<CheckerCase> {};

TEST_P(CrosswordChecker, JudgesSmallLayouts) {
  const CheckerCase& c = GetParam();
  const std::string problem = crosswordProblem(c.layout);
  if (std::string(c.problem).empty()) {
    EXPECT_EQ(problem, "");
  } else {
    // A substring is enough, because some messages also contain the word concerned.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << "got: \"" << problem << "\"";
  }
}

// As the checker stops at its first complaint, each faulty layout has to pass all rules tested
// before the one it is meant to break. In end_to_end, for example, both crossings agree, and only
// the run CATTOP across row 0 is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrosswordChecker,
    ::testing::Values(
        CheckerCase{"clean", {3, 3, "CATRE", {{"CAT", 0, 0, 0}, {"ARE", 0, 1, 1}}}, ""},
        CheckerCase{"side_by_side", {3, 3, "", {{"CAT", 0, 0, 0}, {"ARE", 0, 1, 1}, {"TEA", 0, 2, 1}}}, "stray"},
        CheckerCase{"end_to_end", {6, 3, "", {{"CAT", 0, 0, 0}, {"TOP", 0, 3, 0}, {"ARE", 0, 1, 1}, {"OAR", 0, 4, 1}}}, "stray"},
        CheckerCase{"disagreeing_crossing", {3, 3, "", {{"CAT", 0, 0, 0}, {"BOX", 0, 1, 1}}}, "disagrees"},
        CheckerCase{"leaves_grid", {10, 3, "", {{"CAT", 0, 8, 0}, {"ARE", 0, 9, 1}}}, "leaves"},
        CheckerCase{"too_large", {11, 3, "", {{"CAT", 0, 0, 0}, {"ARE", 0, 1, 1}}}, "grid size"},
        CheckerCase{"same_direction_overlap", {4, 3, "", {{"CATS", 0, 0, 0}, {"CAT", 0, 0, 0}, {"ARE", 0, 1, 1}}}, "overlap"},
        CheckerCase{"lonely_word", {3, 5, "", {{"CAT", 0, 0, 0}, {"ARE", 0, 1, 1}, {"DOG", 4, 0, 0}}}, "crosses no other"},
        CheckerCase{"two_islands", {9, 9, "", {{"CAT", 0, 0, 0}, {"ARE", 0, 1, 1}, {"DOG", 5, 5, 0}, {"ONE", 5, 6, 1}}}, "not connected"},
        CheckerCase{"bad_direction", {3, 3, "", {{"CAT", 0, 0, 2}, {"ARE", 0, 1, 1}}}, "direction"}),
    [](const ::testing::TestParamInfo<CheckerCase>& info) { return std::string(info.param.name); });

// The committed daily data, read once for all tests of the suite.
class DailyContent : public ::testing::Test {
 protected:
  // GoogleTest runs this once before the first test of the suite. It is static, so the data it
  // loads has to be held in static members.
  static void SetUpTestSuite() {
    levels_ = new std::vector<Layout>();
    bonus_ = new std::vector<std::string>();
    auto json = archiveText("English/en_test_levels");
    ASSERT_TRUE(json.has_value()) << "English/en_test_levels is missing or unreadable";
    // The game reads the list as the value of a member "item".
    auto doc = nlohmann::json::parse("{\"item\":" + *json + "}", nullptr, false);
    // The arguments of parse turn exceptions off, so bad JSON comes back as a discarded value that
    // must be tested before it is used.
    ASSERT_FALSE(doc.is_discarded()) << "test_levels is not JSON";
    ASSERT_TRUE(doc["item"].contains("LevelItems"));
    for (const auto& lv : doc["item"]["LevelItems"]) {
      Layout l;
      // at() throws on a missing member, so an incomplete puzzle ends the setup instead of passing
      // as zeros.
      l.columns = lv.at("columnLength").get<int>();
      l.rows = lv.at("rowLength").get<int>();
      l.wheel = lv.at("words").get<std::string>();
      for (const auto& p : lv.at("PuzzleItems"))
        l.items.push_back({p.at("puzzle").get<std::string>(), p.at("row").get<int>(), p.at("column").get<int>(),
                           p.at("direction").get<int>()});
      levels_->push_back(std::move(l));
    }
    auto text = archiveText("English/en_dailybonus");
    ASSERT_TRUE(text.has_value()) << "English/en_dailybonus is missing or unreadable";
    *bonus_ = textLines(*text);
    levelsText_ = new std::string(*json);
    bonusText_ = new std::string(*text);
  }
  static void TearDownTestSuite() {
    // Deleting a null pointer has no effect, so this also works after a setup that stopped before
    // filling all four.
    delete levels_;
    delete bonus_;
    delete levelsText_;
    delete bonusText_;
  }
  static const std::string& levelsText() { return *levelsText_; }
  static const std::string& bonusText() { return *bonusText_; }
  static const std::vector<Layout>& levels() { return *levels_; }
  static const std::vector<std::string>& bonusLines() { return *bonus_; }

 private:
  static std::vector<Layout>* levels_;
  static std::vector<std::string>* bonus_;
  static std::string* levelsText_;
  static std::string* bonusText_;
};
std::vector<Layout>* DailyContent::levels_ = nullptr;
std::vector<std::string>* DailyContent::bonus_ = nullptr;
std::string* DailyContent::levelsText_ = nullptr;
std::string* DailyContent::bonusText_ = nullptr;

bool upperAz(const std::string& s) {
  // all_of is true for an empty range, so the empty string has to be refused separately.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

TEST_F(DailyContent, ListHasEveryIndexTheBoardCanAskFor) {
  // Largest index: 99 + 100 x 2.
  EXPECT_GE(levels().size(), static_cast<std::size_t>(kTierSize * kTiers));
}

TEST_F(DailyContent, GameReaderLoadsEveryPuzzleAndBonusLine) {
  const auto beans = game::LevelData::parseDailyLevels(levelsText());
  // Fatal on a mismatch, because the loop uses one index for both lists. The same holds for the
  // word counts inside the loop.
  ASSERT_EQ(beans.size(), levels().size());
  std::map<std::string, std::string> dic;
  game::LevelData::parseTwoFieldMap(bonusText(), "dailybonus", dic);
  for (std::size_t i = 0; i < beans.size(); ++i) {
    const Layout& l = levels()[i];
    SCOPED_TRACE("daily puzzle " + std::to_string(i));
    EXPECT_EQ(beans[i].columnLength, l.columns);
    EXPECT_EQ(beans[i].rowLength, l.rows);
    EXPECT_EQ(beans[i].words, l.wheel);
    ASSERT_EQ(beans[i].placedWords.size(), l.items.size());
    for (std::size_t k = 0; k < l.items.size(); ++k) {
      EXPECT_EQ(beans[i].placedWords[k].text, l.items[k].word);
      EXPECT_EQ(beans[i].placedWords[k].direction, l.items[k].direction);
    }
    // Bonus words are found by the exact wheel string, so a line with the same letters in another
    // order would not count.
    EXPECT_TRUE(dic.count(l.wheel)) << l.wheel;
  }
}

TEST_F(DailyContent, EveryPuzzleIsACleanCrossword) {
  for (std::size_t i = 0; i < levels().size(); ++i)
    EXPECT_EQ(crosswordProblem(levels()[i]), "") << "daily puzzle " << i;
}

TEST_F(DailyContent, WheelSpellsEveryWordAndEveryKeyIsUsed) {
  for (std::size_t i = 0; i < levels().size(); ++i) {
    const Layout& l = levels()[i];
    SCOPED_TRACE("daily puzzle " + std::to_string(i) + " " + l.wheel);
    EXPECT_TRUE(upperAz(l.wheel));
    EXPECT_GE(l.wheel.size(), 3u);
    EXPECT_LE(l.wheel.size(), 7u);
    EXPECT_GE(l.items.size(), 3u);
    EXPECT_LE(l.items.size(), 8u);
    std::set<std::string> seen;
    std::string used;
    for (const Item& it : l.items) {
      EXPECT_TRUE(upperAz(it.word)) << it.word;
      EXPECT_GE(it.word.size(), 3u) << it.word;
      EXPECT_TRUE(spellable(it.word, l.wheel)) << it.word;
      EXPECT_TRUE(seen.insert(it.word).second) << "repeated word " << it.word;
      used += it.word;
    }
    // Only presence is checked here: a wheel with two Es passes as soon as one word contains an E.
    for (char c : l.wheel) EXPECT_NE(used.find(c), std::string::npos) << "unused key " << c;
  }
}

TEST_F(DailyContent, WheelLettersAreUniqueAcrossPuzzles) {
  std::set<std::string> keys, multisets;
  for (const Layout& l : levels()) {
    EXPECT_TRUE(keys.insert(l.wheel).second) << "repeated wheel " << l.wheel;
    // Sorting makes wheels with the same letters equal: CATRE and TRACE both become ACERT, so the
    // second one is reported even though the strings differ.
    std::string sorted = l.wheel;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_TRUE(multisets.insert(sorted).second) << "same letters again in " << l.wheel;
  }
}

TEST_F(DailyContent, EachTierIsHarderThanTheOneBefore) {
  // Guards the direct indexing below, which reaches up to index 299.
  ASSERT_GE(levels().size(), static_cast<std::size_t>(kTierSize * kTiers));
  double prevLetters = 0, prevWords = 0;
  for (int t = 0; t < kTiers; ++t) {
    double letters = 0, words = 0;
    // Tier 0 covers puzzles 0 to 99, tier 1 covers 100 to 199 and tier 2 covers 200 to 299.
    for (int i = t * kTierSize; i < (t + 1) * kTierSize; ++i) {
      letters += static_cast<double>(levels()[static_cast<std::size_t>(i)].wheel.size());
      words += static_cast<double>(levels()[static_cast<std::size_t>(i)].items.size());
    }
    letters /= kTierSize;
    words /= kTierSize;
    // Equal means fail as well. The first tier is compared with 0 and so serves only as the
    // starting point.
    EXPECT_GT(letters, prevLetters) << "tier " << t + 1;
    EXPECT_GT(words, prevWords) << "tier " << t + 1;
    prevLetters = letters;
    prevWords = words;
  }
}

TEST_F(DailyContent, BonusLineForEveryPuzzleWithOnlyOtherSpellableWords) {
  std::map<std::string, std::vector<std::string>> bonus;
  for (const std::string& line : bonusLines()) {
    auto fields = splitOn(line, '-');
    ASSERT_EQ(fields.size(), 2u) << line.substr(0, 40);
    // A line such as "CATRE-" is allowed and means no bonus words; splitting its empty field would
    // give one empty word instead.
    EXPECT_TRUE(bonus.emplace(fields[0], fields[1].empty() ? std::vector<std::string>{} : splitOn(fields[1], ';')).second)
        << "two lines for " << fields[0];
  }
  // Together with the lookup of every wheel below, equal counts also rule out bonus lines that
  // belong to no puzzle.
  EXPECT_EQ(bonus.size(), levels().size());
  for (const Layout& l : levels()) {
    SCOPED_TRACE(l.wheel);
    auto it = bonus.find(l.wheel);
    ASSERT_TRUE(it != bonus.end()) << "no bonus line";
    std::set<std::string> grid, seen;
    for (const Item& item : l.items) grid.insert(item.word);
    for (const std::string& w : it->second) {
      EXPECT_TRUE(upperAz(w)) << "\"" << w << "\"";
      EXPECT_GE(w.size(), 3u) << w;
      EXPECT_TRUE(spellable(w, l.wheel)) << w;
      EXPECT_FALSE(grid.count(w)) << w << " is a grid word";
      EXPECT_TRUE(seen.insert(w).second) << "repeated bonus word " << w;
    }
  }
}

TEST_F(DailyContent, NoBlockedWordInGridsOrBonus) {
  // The block list's entries (all languages) and the English forms it removed (stems).
  auto blocked = blockedWords("profanity.txt");
  ASSERT_GT(blocked.size(), 100u) << "profanity list fixture missing";
  size_t englishForms = 0;
  for (const std::string& line : blockedWords("blocked_forms.txt"))
    if (line.rfind("en\t", 0) == 0) {
      // Drops the three bytes "en" and tab, since the reader returns these lines whole. Forms of
      // other languages stay out of the check.
      blocked.insert(line.substr(3));
      ++englishForms;
    }
  // Counted separately, because the size check above says nothing about the second file.
  ASSERT_GT(englishForms, 100u) << "blocked_forms.txt fixture has no English forms";
  for (const Layout& l : levels())
    for (const Item& it : l.items) EXPECT_FALSE(blocked.count(lowerAscii(it.word))) << it.word;
  for (const std::string& line : bonusLines()) {
    // Grid and bonus words are lowered before the lookup, as the fixture entries are in lower
    // case.
    auto fields = splitOn(line, '-');
    if (fields.size() < 2) continue;
    for (const std::string& w : splitOn(fields[1], ';')) EXPECT_FALSE(blocked.count(lowerAscii(w))) << w;
  }
}

}  // namespace
}  // namespace content_daily
