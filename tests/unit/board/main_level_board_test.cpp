#include "board/main_level_board.h"
#include "board/main_level_hooks.h"

#include "app/frog_link.h"
#include "board/frog_event.h"

#include <gtest/gtest.h>

#include <limits>

#include "board_env.h"
#include "core/level_line.h"
#include "core/stored_limits.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;
using MainBoardTest = BoardEnv;

Strings keyLetters(const PuzzleBoard* b) {
  Strings out;
  for (auto& k : b->keys) out.push_back(k->letter);
  return out;
}

TEST_F(MainBoardTest, SetUpFromTheLevelLine) {
  struct Case { int level; Strings words; Strings keys; std::string letters; };
  const Case cases[] = {
      {0, {"ARE", "EAT", "SEA", "TEA", "RATE", "SEAT"}, {"E", "T", "S", "A", "R"}, "ETSAR"},
      {2, {"ABC", "CAB"}, {"A", "B", "C"}, "ABCX"},
      {4, {"APE", "NAP", "PEN", "NAPE", "PANE"}, {"N", "P", "A", "E"}, "NPAE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    if (holder) holder->destroyNow();
    auto* b = openLevel(c.level);
    EXPECT_EQ(b->levelWords, c.words);
    EXPECT_EQ(keyLetters(b), c.keys);
    EXPECT_EQ(WheelKey::state().keyCount, static_cast<int>(c.keys.size()));
    EXPECT_EQ(b->levelLetters, c.letters);
    EXPECT_EQ(b->wordCells.size(), c.words.size());
    EXPECT_EQ(b->wordCells.back().size(), c.words.back().size());
    EXPECT_EQ(prefs().GetInt("nowL"), c.level);
    EXPECT_FALSE(b->levelSolved);
    EXPECT_EQ(PuzzleBoard::current(), b);
  }
}

TEST_F(MainBoardTest, LevelChosenFromTheStoredLevel) {
  struct Case { std::optional<int> nowL; int level; };
  for (const Case& c : {Case{3, 3}, Case{1915, 1914}, Case{-4, 0}, Case{std::nullopt, 0}}) {
    if (holder) holder->destroyNow();
    prefs().DeleteAll();
    prefs().SetInt("MaxEnglishLevels_5_3", 1915);
    if (c.nowL) prefs().SetInt("nowL", *c.nowL);
    openLevel(-1);
    EXPECT_EQ(SharedState::state().level, c.level) << (c.nowL ? *c.nowL : -99);
  }
  // Level 1914 has no line in the six-level fixture: an empty board with a notice, no crash.
  prefs().SetInt("nowL", 1915);
  if (holder) holder->destroyNow();
  std::vector<std::string> notices;
  boardHooks().showNotice = [&](const std::string& text) { notices.push_back(text); };
  auto* b = openLevel(-1);
  EXPECT_TRUE(b->emptyLevel);
  EXPECT_TRUE(b->keys.empty());
  EXPECT_GE(logsWith("refused"), 1);
  EXPECT_EQ(notices, Strings{MainLevelBoard::kNoPlayableLevelMessage});
  EXPECT_EQ(prefs().GetInt("nowL"), 1915) << "the stored level stays";
}

// A level list with broken lines: a board never opens on one. It passes on to the next
// playable level (the frontier follows when it stood on a passed level), or, when none is
// left, stays empty with a notice and the stored progress as it was.
TEST_F(MainBoardTest, BrokenLevelLinesArePassedOver) {
  const char* kLevels =
      "ETSAR-ARE;EAT;SEA\n"
      "ABCX\n"                           // no words field
      "ABC-CAB;DOG\n"                    // a word the letters cannot spell
      "ABCDEFGHIJK-ABCDEFGHIJK\n"        // more letters than the wheel holds
      "AB\xFF-AB\n"                      // not UTF-8
      "NPAE-APE;NAP;PEN\n"
      "XYZ-\n";                          // the last level: no words
  struct Case {
    const char* name;
    int level, finishnum;
    int openedLevel, finishAfter;   // openedLevel -1: the board stays empty
    Strings words;
    int passedLogs;   // lines of passed-over levels
    int namedLogs;    // lines naming "English level <the level asked for>"
  };
  const Case cases[] = {
      {"a playable level opens as it is", 0, 0, 0, 0, {"ARE", "EAT", "SEA"}, 0, 0},
      {"the frontier on a broken level moves past it", 1, 1, 5, 5, {"APE", "NAP", "PEN"}, 4, 2},
      {"a frontier between broken levels moves too", 1, 3, 5, 5, {"APE", "NAP", "PEN"}, 4, 2},
      {"a replay of a broken level leaves the frontier", 2, 6, 5, 6, {"APE", "NAP", "PEN"}, 3, 2},
      {"nothing playable is left: progress untouched", 6, 6, -1, 6, {}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (holder) holder->destroyNow();
    prefs().DeleteAll();
    prefs().SetInt("MaxEnglishLevels_5_3", 1915);
    LevelData::state().levelLines.clear();
    LevelData::parseEnglishLevels(kLevels, "fixture list");
    ASSERT_EQ(LevelData::state().levelLines.size(), 7u);
    prefs().SetInt("finishnum", c.finishnum);
    prefs().SetInt("nowL", c.level);
    prefs().SetInt("Totalcoin", 250);
    prefs().SetString("FinishWord", "ABC;,");
    std::vector<std::string> notices;
    boardHooks().showNotice = [&](const std::string& text) { notices.push_back(text); };
    logs.clear();
    auto* b = openLevel(c.level);
    EXPECT_EQ(logsWith("cannot be played ("), c.passedLogs);
    EXPECT_EQ(logsWith("English level " + std::to_string(c.level + 1) + " "), c.namedLogs)
        << "the language and the level are named";
    EXPECT_EQ(prefs().GetInt("finishnum"), c.finishAfter);
    EXPECT_EQ(prefs().GetInt("Totalcoin"), 250);
    EXPECT_EQ(b->levelWords, c.words);
    if (c.openedLevel >= 0) {
      EXPECT_FALSE(b->emptyLevel);
      EXPECT_EQ(SharedState::state().level, c.openedLevel);
      EXPECT_EQ(prefs().GetInt("nowL"), c.openedLevel);
      EXPECT_EQ(static_cast<int>(b->keys.size()), static_cast<int>(LevelLine::parse(LevelData::state().currentLine).wheelLetters.size()));
      EXPECT_TRUE(notices.empty());
    } else {
      EXPECT_TRUE(b->emptyLevel);
      EXPECT_TRUE(b->keys.empty());
      EXPECT_EQ(SharedState::state().level, c.level);
      EXPECT_EQ(prefs().GetInt("nowL"), c.level) << "the stored level stays";
      EXPECT_EQ(prefs().GetString("FinishWord"), "ABC;,") << "the saved progress stays";
      EXPECT_EQ(notices, Strings{MainLevelBoard::kNoPlayableLevelMessage});
      EXPECT_EQ(logsWith("no playable English level from level 7 on"), 1);
    }
  }
}

// A board opened on a broken level and played to the end counts the level it showed.
TEST_F(MainBoardTest, TheLevelAfterABrokenOneCountsWhenFinished) {
  LevelData::state().levelLines = {"ETSAR-ARE;EAT;SEA", "ABC-DOG", "NPAE-APE;NAP;PEN"};
  prefs().SetInt("finishnum", 1);
  prefs().SetInt("nowL", 1);
  auto* b = openLevel(1);
  ASSERT_EQ(SharedState::state().level, 2);
  for (auto w : Strings(b->levelWords)) spell(b, w);
  engine->advance(4.f);
  EXPECT_EQ(prefs().GetInt("finishnum"), 3);
  EXPECT_TRUE(boardHooks().newLevelFinished);
}

// Done means: a level is played from its set-up to success by spelling every word through
// the judging path, and the store then holds the new finish count.
TEST_F(MainBoardTest, PlayALevelToTheEnd) {
  int opened = 0;
  boardHooks().openLevelComplete = [&] { ++opened; };
  prefs().SetString("Ewkey", "ATE");
  auto* b = openLevel(0);
  const Strings words = b->levelWords;
  for (std::size_t i = 0; i < words.size(); ++i) {
    spell(b, words[i]);
    if (i + 1 < words.size()) {
      EXPECT_EQ(b->progressString().substr(0, b->progressString().find(';')),
                plat::text::join(Strings(words.begin(), words.begin() + i + 1), ","));
      EXPECT_EQ(prefs().GetString("FinishWord"), b->progressString());
    }
    engine->advance(0.2f);
  }
  EXPECT_TRUE(b->levelSolved);
  EXPECT_EQ(prefs().GetInt("nowL"), 1);  // saved as solved before the reveals end
  EXPECT_FALSE(prefs().HasKey("FinishWord"));
  EXPECT_EQ(prefs().GetInt("finishnum"), 0);
  engine->advance(3.f);
  EXPECT_EQ(b->revealsFinished, 6);
  EXPECT_EQ(prefs().GetInt("finishnum"), 1);
  EXPECT_EQ(StoredState::completeLevelCount(), 1);
  EXPECT_FALSE(prefs().HasKey("Ewkey"));
  EXPECT_TRUE(boardHooks().newLevelFinished);
  EXPECT_FALSE(boardHooks().packFinished);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(b->completionStarted);
  EXPECT_EQ(b->foundWordsForDictionary, (Strings{"SEAT", "RATE", "TEA", "SEA", "EAT", "ARE"}));
  for (auto& w : b->wordCells)
    for (auto& c : w) EXPECT_EQ(c->state, GridCell::kSolved);

  // The completion flow moves on: the next level is set up on the same board.
  SharedState::state().level = 1;
  b->clearLevel();
  EXPECT_EQ(b->levelWords, (Strings{"ACT", "CAT"}));
  EXPECT_TRUE(b->foundWords.empty());
  EXPECT_FALSE(b->levelSolved);
  EXPECT_FALSE(b->completionStarted);
  EXPECT_EQ(prefs().GetInt("nowL"), 1);
}

TEST_F(MainBoardTest, PackEndAndReplay) {
  struct Case { int level; int finishBefore; int finishAfter; bool newLevel; bool packEnd; bool bonusKept; int countBefore; int countAfter; };
  constexpr int kIntMax = std::numeric_limits<int>::max();
  const Case cases[] = {
      {4, 4, 5, true, true, false, 0, 1},   // last level of pack 0
      {1, 3, 3, false, false, true, 0, 0},  // a replay changes no progress and keeps the frontier's bonus words
      {4, 4, 5, true, true, false, kIntMax, kIntMax},  // the count of finished levels stops at the int limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    if (holder) holder->destroyNow();
    prefs().DeleteAll();
    prefs().SetInt("MaxEnglishLevels_5_3", 1915);
    prefs().SetInt("finishnum", c.finishBefore);
    prefs().SetString("Ewkey", "PEA");
    if (c.countBefore) prefs().SetInt("Complete_Level_Count", c.countBefore);
    SharedState::state().pack = 0;
    auto* b = openLevel(c.level);
    for (auto w : Strings(b->levelWords)) spell(b, w);
    engine->advance(4.f);
    EXPECT_EQ(prefs().GetInt("finishnum"), c.finishAfter);
    EXPECT_EQ(boardHooks().newLevelFinished, c.newLevel);
    EXPECT_EQ(boardHooks().packFinished, c.packEnd);
    EXPECT_EQ(SharedState::state().pack, c.packEnd ? 1 : 0);
    EXPECT_EQ(prefs().HasKey("Ewkey"), c.bonusKept);
    EXPECT_EQ(StoredState::completeLevelCount(), c.countAfter);
  }
}

TEST_F(MainBoardTest, RestoreAtSetUp) {
  struct Case { const char* name; int nowL, finishnum; std::string saved; Strings found; bool kept; int refusedLogs; };
  const std::string own = "EAT,SEA;000,,,T00,0000,0000,";
  // Trailing items past the last word are ignored: padding reaches any length.
  const std::string atCap = own + std::string(limits::kMaxSavedProgressBytes - own.size(), ',');
  const Case cases[] = {
      {"own progress", 0, 0, own, {"EAT", "SEA"}, true, 0},
      {"progress of another level is dropped", 3, 0, own, {}, false, 0},
      {"own progress at the cap", 0, 0, atCap, {"EAT", "SEA"}, true, 0},
      {"progress above the cap: the level starts fresh", 0, 0, atCap + ",", {}, false, 1},
      // A finished level played again starts fresh; the saved words wait for the frontier.
      {"a replayed level keeps the frontier's progress", 3, 7, own, {}, true, 0},
      {"a replayed level keeps the frontier's progress also when opened last", 0, 7, own, {}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (holder) holder->destroyNow();
    prefs().DeleteAll();
    logs.clear();
    prefs().SetInt("MaxEnglishLevels_5_3", 1915);
    prefs().SetInt("nowL", c.nowL);
    prefs().SetInt("finishnum", c.finishnum);
    prefs().SetInt("Totalcoin", 321);
    prefs().SetString("FinishWord", c.saved);
    auto* b = openLevel(0);
    EXPECT_EQ(b->foundWords, c.found);
    EXPECT_EQ(b->revealsFinished, static_cast<int>(c.found.size()));
    EXPECT_EQ(prefs().HasKey("FinishWord"), c.kept);
    if (c.kept) {
      EXPECT_EQ(prefs().GetString("FinishWord"), c.saved);
    }
    EXPECT_EQ(prefs().GetInt("nowL"), 0);
    EXPECT_EQ(logsWith("saved progress of"), c.refusedLogs);
    EXPECT_EQ(prefs().GetInt("finishnum"), c.finishnum) << "the rest of the progress stays";
    EXPECT_EQ(prefs().GetInt("Totalcoin"), 321);
    if (!c.found.empty()) {
      EXPECT_EQ(b->wordCells[3][0]->state, GridCell::kHinted);
    } else {
      EXPECT_EQ(b->wordCells[3][0]->state, GridCell::kEmpty);
    }
  }
}

TEST_F(MainBoardTest, LevelRestoredWithEveryWordFinishesByItself) {
  prefs().SetInt("nowL", 2);
  prefs().SetInt("finishnum", 2);
  prefs().SetString("FinishWord", "ABC,CAB;,,");
  prefs().SetString("Ewkey", "BAC");
  auto* b = openLevel(2);
  EXPECT_TRUE(b->levelSolved);
  EXPECT_FALSE(prefs().HasKey("Ewkey"));
  engine->advance(0.9f);
  EXPECT_EQ(prefs().GetInt("finishnum"), 2);
  engine->advance(0.2f);
  EXPECT_EQ(prefs().GetInt("finishnum"), 3);
}

TEST_F(MainBoardTest, SpecialWordRewardWaits) {
  struct Case { int coinValue; int reward; float wait; };
  for (const Case& c : {Case{6, 12, 1.5f}, Case{2, 4, 0.9f}}) {
    SCOPED_TRACE(c.reward);
    if (holder) holder->destroyNow();
    prefs().DeleteAll();
    prefs().SetInt("MaxEnglishLevels_5_3", 1915);
    prefs().SetInt("finishnum", 1);  // level 1 is the frontier
    boardHooks().specialWordCoins = [&] { return c.coinValue; };
    auto* b = openLevel(1);  // ACT CAT, special word "cAt": 2 stars
    ASSERT_EQ(b->specialWordRow, 1);
    SharedState::state().comboRunning = false;
    spell(b, "CAT");
    // 0.3 s before the letters, 3 letters of 0.02 s, then the reward wait, then the combo.
    const float comboAt = 0.3f + 0.06f + c.wait;
    engine->advance(comboAt - 0.05f);
    EXPECT_FALSE(SharedState::state().comboRunning);
    EXPECT_EQ(prefs().GetInt("Totalcoin"), c.reward);
    EXPECT_EQ(prefs().GetInt("spelevel"), 1);
    engine->advance(0.1f);
    EXPECT_TRUE(SharedState::state().comboRunning);
  }
}

TEST_F(MainBoardTest, NoSpecialWordOffTheFrontierOrWhenPaid) {
  struct Case { int finishnum; int spelevel; int specialWordRow; };
  for (const Case& c : {Case{1, 0, 1}, Case{3, 0, -1}, Case{1, 1, -1}}) {
    if (holder) holder->destroyNow();
    prefs().DeleteAll();
    prefs().SetInt("MaxEnglishLevels_5_3", 1915);
    prefs().SetInt("finishnum", c.finishnum);
    prefs().SetInt("spelevel", c.spelevel);
    EXPECT_EQ(openLevel(1)->specialWordRow, c.specialWordRow) << c.finishnum << "/" << c.spelevel;
  }
}

TEST_F(MainBoardTest, AFrogLevelKeepsItsSpecialWordUntilAFrogCanPlayOnIt) {
  // The special word gives way only to a frog that really sits on the board: a level the
  // strategy does not name, or a game without the frog, keeps its special word and reward.
  struct Case { const char* name; bool strategySaysFrog; bool frogLinked; int specialWordRow; bool frogPlays; };
  const Case cases[] = {
      {"no frog level", false, true, 1, false},
      {"frog level, no frog in the game", true, false, 1, false},
      {"frog level with the frog", true, true, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (holder) holder->destroyNow();
    prefs().DeleteAll();
    prefs().SetInt("MaxEnglishLevels_5_3", 1915);
    prefs().SetInt("finishnum", 1);  // level 1 is the frontier: its special word is offered
    prefs().SetInt("4_3frogyd", 1);  // the frog tutorial was seen
    mainLevelHooks() = MainLevelHooks{};
    if (c.frogLinked) linkFrog();
    else mainLevelHooks().frogCreate = nullptr;
    boardHooks().frogActive = [&] { return c.strategySaysFrog; };
    EXPECT_EQ(openLevel(1)->specialWordRow, c.specialWordRow);
    EXPECT_EQ(FrogEvent::state().playing, c.frogPlays);
    // Wherever the special word is offered, no frog plays, and the other way round.
    EXPECT_NE(c.specialWordRow == -1, !FrogEvent::state().playing);
  }
  mainLevelHooks() = MainLevelHooks{};
  boardHooks().frogActive = [] { return false; };
}

TEST_F(MainBoardTest, LetterFrequencyTool) {
  struct Case { int level; int offeredFrom; bool abSwitch; std::optional<int> lfPrice; bool bought; bool enabled; };
  const Case cases[] = {
      {20, 0, true, std::nullopt, false, true},  {15, 0, true, std::nullopt, false, false},
      {20, 25, true, std::nullopt, false, false}, {20, 0, false, std::nullopt, false, false},
      {20, 0, true, 0, false, false},             {20, 0, true, 40, false, true},
      {20, 0, true, std::nullopt, true, false},
  };
  auto* b = openLevel(0);
  for (const auto& c : cases) {
    SharedState::state().level = c.level;
    SharedState::state().hintToolsTestOn = c.abSwitch;
    prefs().SetInt("buykeyyd4_6", c.offeredFrom);
    prefs().DeleteKey("letterfrequency5_2");
    if (c.lfPrice) prefs().SetInt("letterfrequency5_2", *c.lfPrice);
    b->setLetterCountsBought(c.bought, false);
    EXPECT_EQ(b->letterCountsEnabled, c.enabled) << c.level << " " << c.offeredFrom;
    EXPECT_EQ(WheelKey::state().letterCountsBought, c.bought);
  }

  // Buying: too few coins opens the shop; enough pays the price (the stored test price wins).
  SharedState::state().level = 0;
  int shops = 0, bought = 0;
  boardHooks().openShop = [&] { ++shops; return true; };
  boardHooks().questAdd = [&](const std::string& q, int n) { if (q == "TotalLetter") bought += n; };
  prefs().SetInt("letterfrequency5_2", 40);
  prefs().SetInt("Totalcoin", 30);
  b->buyLetterCounts();
  EXPECT_EQ(shops, 1);
  EXPECT_TRUE(b->letterCountsEnabled);
  EXPECT_EQ(prefs().GetInt("Totalcoin"), 30);
  prefs().SetInt("Totalcoin", 100);
  b->buyLetterCounts();
  EXPECT_EQ(prefs().GetInt("Totalcoin"), 60);
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(prefs().GetInt("buykeynumlevel4_6"), 0);
  WheelKey::state().letterCountsBought = false;
  engine->advance(0.6f);
  EXPECT_TRUE(WheelKey::state().letterCountsBought);
  for (auto& k : b->keys) EXPECT_TRUE(k->badgeShown);

  // The tool stays bought on its level and is dropped on another.
  b->countLettersLeft();
  EXPECT_TRUE(WheelKey::state().letterCountsBought);
  SharedState::state().level = 1;
  b->countLettersLeft();
  EXPECT_FALSE(WheelKey::state().letterCountsBought);
  EXPECT_FALSE(prefs().HasKey("buykeynumlevel4_6"));
}

TEST_F(MainBoardTest, DailyModeDisablesTheMainBoard) {
  SharedState::state().dailyBoard = true;
  auto* b = openLevel(0);
  EXPECT_FALSE(b->enabled());
  EXPECT_NE(PuzzleBoard::current(), b);
}

}  // namespace
}  // namespace game::test
