/*
 * Covers the choice of praise after a found word and the images that show it. Three shared values,
 * combo, comboRunning and wordsWithoutCombo, decide what nextPraise returns; some tests set them
 * directly, others reach them by spelling words on a board. On the board a combo starts to run
 * once a word's reveal has finished, so advancing the clock between words, or not, picks the
 * branch under test. The display tests follow an image through pop, stay, fade and reuse.
 */
#include <gtest/gtest.h>

#include "bonus_env.h"
#include "engine/random.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;
using ComboTest = BonusEnv;
using PraiseTest = BonusEnv;

// A praise is a pair of text number and sound number. In these tables the sound is the number plus
// 10, and {0, -1} means no praise at all.
TEST_F(ComboTest, PraiseLevelAndSoundPerWord) {
  using P = PraiseDisplay::Praise;
  struct Case {
    const char* name;
    bool comboing;
    std::vector<P> praise;
  };
  // From combo 0 the first word of a running combo earns 2, the fifth reaches 6, and later ones
  // stay there. Without a combo the third word earns 1 and the count starts over, so the next
  // praise comes with the sixth word.
  const Case cases[] = {
      {"a running combo climbs to 6", true, {{2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 16}, {6, 16}, {6, 16}}},
      {"without a combo every third word", false, {{0, -1}, {0, -1}, {1, 11}, {0, -1}, {0, -1}, {1, 11}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SharedState::state().combo = 0;
    SharedState::state().wordsWithoutCombo = 0;
    SharedState::state().comboRunning = c.comboing;
    for (std::size_t i = 0; i < c.praise.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(PraiseDisplay::nextPraise(0, eng::Random::shared()), c.praise[i]);
    }
  }
  // A word of a combo clears the no-combo count.
  SharedState::state().comboRunning = false;
  // Two words outside a combo leave the count one short of a praise; the combo word after them has
  // to bring it back to 0.
  SharedState::state().wordsWithoutCombo = 0;
  PraiseDisplay::nextPraise(0, eng::Random::shared());
  PraiseDisplay::nextPraise(0, eng::Random::shared());
  SharedState::state().comboRunning = true;
  PraiseDisplay::nextPraise(0, eng::Random::shared());
  EXPECT_EQ(SharedState::state().wordsWithoutCombo, 0);
}

TEST_F(ComboTest, OtherLanguagesGetRandomPraiseWithoutSound) {
  // The fixed seed makes the run repeatable, and 200 draws are plenty for all six numbers to turn
  // up.
  eng::Random rng(7);
  std::set<int> seen;
  SharedState::state().comboRunning = true;
  // Non-zero starting values, so that either a reset or a step of the counters would show at the
  // end.
  SharedState::state().combo = 2;
  SharedState::state().wordsWithoutCombo = 1;
  for (int i = 0; i < 200; ++i) {
    const PraiseDisplay::Praise p = PraiseDisplay::nextPraise(3, rng);
    EXPECT_EQ(p.sound, -1);
    seen.insert(p.number);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(SharedState::state().combo, 2);
  EXPECT_EQ(SharedState::state().wordsWithoutCombo, 1);
}

// Sounds of the praise alone (the board's own sounds 4, 5, 7, 8 filtered out).
std::vector<int> praiseSounds(const std::vector<int>& played) {
  // The lowest praise sound is 11, so this cut also removes sound 9, which a new bonus word plays.
  std::vector<int> out;
  for (int s : played)
    if (s >= 11) out.push_back(s);
  return out;
}

TEST_F(ComboTest, OnTheBoardRejectionEndsItRepeatDoesNot) {
  struct Case {
    const char* name;
    const char* between;  // spelled after the first word's reveal, before the second word
    std::vector<int> sounds;
  };
  const Case cases[] = {
      {"nothing", nullptr, {12}},
      {"a repeat keeps the combo", "EAT", {12}},
      {"a rejected word ends it", "TTT", {}},
      {"a duplicate bonus word keeps it", "ATE", {12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (holder) holder->destroyNow();
    // Removes the words found in the previous row, but also the settings the fixture wrote, which
    // is why those are set again before the level opens.
    prefs().DeleteAll();
    prefs().SetInt("Sound", 1);
    prefs().SetInt("MaxEnglishLevels_5_3", 1915);
    PuzzleBoard* b = openLevel(0);  // ARE EAT SEA TEA RATE SEAT, bonus ATE ...
    // ATE and EAT are both used up here, so that spelling them again later counts as a duplicate
    // bonus word and as a repeat.
    spell(b, "ATE");
    spell(b, "EAT");
    engine->advance(2.f);  // the reveal has finished: a combo runs
    EXPECT_TRUE(SharedState::state().comboRunning);
    if (c.between) spell(b, c.between);
    // Drops the sounds of the set-up words and of the word in between, leaving only what SEA
    // causes.
    audio->played.clear();
    spell(b, "SEA");
    // After TTT the combo is over and SEA counts as a word without one. With EAT before it that
    // makes two at most, short of the three that earn a praise, so nothing is heard.
    EXPECT_EQ(praiseSounds(played()), c.sounds);
    EXPECT_EQ(parts.praise->showing(PraiseDisplay::kWord), c.sounds.empty() ? 0 : 1);
  }
}

TEST_F(ComboTest, ThreeQuickWordsEarnPraiseOne) {
  PuzzleBoard* b = openLevel(0);
  // No time passes between the words, so no reveal finishes and no combo starts; the third word
  // earns praise 1 through the count of words without a combo.
  for (const char* w : {"ARE", "EAT", "SEA"}) spell(b, w);
  EXPECT_EQ(praiseSounds(played()), (std::vector<int>{11}));
  EXPECT_EQ(parts.praise->lastShown(), "P1");
  // Long enough for the reveals to finish. The combo now runs, and the next two words climb from
  // praise 2 to 3.
  engine->advance(2.f);
  audio->played.clear();
  for (const char* w : {"TEA", "RATE"}) spell(b, w);
  EXPECT_EQ(praiseSounds(played()), (std::vector<int>{12, 13}));
}

TEST_F(ComboTest, LevelSetUpAndClearResetTheCounters) {
  PuzzleBoard* b = openLevel(0);
  // All three counters start away from their reset values, so one that clearLevel missed would
  // show.
  SharedState::state().combo = 4;
  SharedState::state().comboRunning = true;
  SharedState::state().wordsWithoutCombo = 2;
  SharedState::state().level = 1;
  b->clearLevel();
  EXPECT_EQ(SharedState::state().combo, 0);
  EXPECT_FALSE(SharedState::state().comboRunning);
  EXPECT_EQ(SharedState::state().wordsWithoutCombo, 0);
}

TEST_F(PraiseTest, ImagesPopStayFadeAndAreReused) {
  struct Case { const char* name; int kind; float stay; std::string shown; };
  const Case cases[] = {
      {"word praise", PraiseDisplay::kWord, PraiseDisplay::kWordStay, "P2"},
      {"bonus praise", PraiseDisplay::kBonus, PraiseDisplay::kBonusStay, "Bonus!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PraiseDisplay* g = parts.praise;
    // For a word, a running combo at 0 gives praise 2, hence the expected "P2". The bonus praise
    // is requested directly and needs no counters.
    auto showOne = [&] {
      if (c.kind == PraiseDisplay::kBonus) {
        g->praiseBonusWord();
      } else {
        SharedState::state().comboRunning = true;
        SharedState::state().combo = 0;
        g->praiseWord();
      }
    };
    showOne();
    EXPECT_EQ(g->showing(c.kind), 1);
    EXPECT_EQ(g->lastShown(), c.shown);
    // Counted while the first image exists; showing another after the fade must not raise it.
    const std::size_t made = g->node()->children().size();
    engine->advance(0.2f);
    eng::Node* img = g->node()->children().back().get();
    EXPECT_GT(img->scale.x, 1.1f);  // overshoot at the top of the pop
    // The rest of the pop, the whole stay and 0.1 s of the fade: the image is paler but still
    // counts as showing.
    engine->advance(0.2f + c.stay + 0.1f);
    EXPECT_EQ(g->showing(c.kind), 1);
    EXPECT_LT(img->group->alpha, 1.f);
    engine->advance(0.3f);
    EXPECT_EQ(g->showing(c.kind), 0);
    EXPECT_FLOAT_EQ(img->group->alpha, 1.f);
    showOne();
    EXPECT_EQ(g->node()->children().size(), made);
    // Lets the reused image run out before the next row.
    engine->advance(3.f);
  }
  // The missing language images are reported once per name.
  EXPECT_EQ(logsWith("praise image 'jiangli2-0'"), 1);
  EXPECT_EQ(logsWith("praise image 'Game-bonus-0'"), 1);
}

TEST_F(PraiseTest, BonusWordOnTheBoard) {
  PuzzleBoard* b = openLevel(0);
  spell(b, "ATE");
  EXPECT_EQ(played(), (std::vector<int>{9}));
  EXPECT_EQ(parts.panel->countText(), "1");
  EXPECT_EQ(prefs().GetString("Ewkey"), "ATE");
  // The praise waits 0.3 s plus 0.1 s for each of the three letters, 0.6 s in all. The checks fall
  // at 0.55 s, with nothing shown yet, and at 0.65 s.
  engine->advance(0.3f + 0.1f * 3 - 0.05f);
  EXPECT_EQ(parts.praise->showing(PraiseDisplay::kBonus), 0);
  engine->advance(0.1f);
  EXPECT_EQ(parts.praise->showing(PraiseDisplay::kBonus), 1);

  // A duplicate plays sound 8 and counts as a wrong attempt, as does the word of unfit length
  // after it.
  spell(b, "ATE");
  EXPECT_EQ(played(), (std::vector<int>{9, 8}));
  EXPECT_EQ(parts.strip->text(), "Again!");
  EXPECT_EQ(HintAttention::state().wrongAttempts, 1);
  spell(b, "RESTS");  // no grid word has five letters
  EXPECT_EQ(parts.strip->text(), "Length?");
  EXPECT_EQ(HintAttention::state().wrongAttempts, 2);
}

}  // namespace
}  // namespace game::test
