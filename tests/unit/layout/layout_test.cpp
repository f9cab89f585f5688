/*
 * Checks the arithmetic that turns word lengths and a panel size into cell sizes and positions,
 * for plain word lists and for crosswords. The layout tests set the usable panel, call GameHelpers
 * and compare the result with a formula written out again here, so a changed layout constant must
 * be changed in both places. Panel size and log sink outlive a single test, so the fixture puts
 * them back. The board and pool tests run on an engine instead: they lay a crossword on a board
 * and follow cells and keys through their pools.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../core/game_env.h"
#include "board/board_view.h"
#include "board/crossword_cells.h"
#include "board/cell_key_pools.h"
#include "core/game_helpers.h"

namespace game::test {
namespace {

using Lengths = std::vector<int>;

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedX = GameHelpers::instance().panelWidth;
    savedY = GameHelpers::instance().panelHeight;
    eng::log::setQuiet(true);
    // The sink captures this fixture and fills its logs, so TearDown must remove it before the
    // fixture is destroyed.
    eng::log::setSink([this](eng::log::Level, std::string_view m) { logs.emplace_back(m); });
  }
  void TearDown() override {
    GameHelpers::instance().panelWidth = savedX;
    GameHelpers::instance().panelHeight = savedY;
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
  }
  // setGridPanelSize takes 110 off each side length, so adding it here makes panelWidth and
  // panelHeight come out as x and y.
  static void panel(float x, float y) { GameHelpers::setGridPanelSize({x + 110, y + 110}); }
  float savedX = 0, savedY = 0;
  std::vector<std::string> logs;
};

TEST_F(LayoutTest, ColumnChoice) {
  struct Case { const char* name; float panx, pany; Lengths lengths; int columns; float size; };
  // Each size is the smaller of width over column units and height over row units. For six words
  // on 2000 x 850, one column gives 850 / 7.4 = 114.9, two give 2000 / 11.2 = 178.6 and three give
  // 2000 / 14.8 = 135.1, so two win. At width 930 two columns give only 83.0 and one column stays.
  const Case cases[] = {
      // Fewer than five words keep one column however wide the panel is.
      {"four long words", 3000, 850, {7, 7, 7, 7}, 1, 850 / (5 / 5.f + 4)},
      {"six words, wide panel", 2000, 850, {3, 3, 4, 4, 5, 6}, 2, 2000 / 11.2f},
      {"six words, narrow panel", 930, 850, {3, 3, 4, 4, 5, 6}, 1, 850 / 7.4f},
      // Tall enough that the size cap of pany / 3.5 applies.
      {"two short words", 930, 850, {3, 3}, 1, 850 / 3.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    panel(c.panx, c.pany);
    float s = 0;
    EXPECT_EQ(GameHelpers::bestColumnCount(c.lengths, s), c.columns);
    EXPECT_NEAR(s, c.size, 0.01f);
  }
}

TEST_F(LayoutTest, FiveWordsUseAtMostFiveColumns) {
  // Very wide and flat: more columns always help, so the limit decides.
  panel(100000, 300);
  float s = 0;
  // One row needs 1.4 units and two rows need 2.6, so five columns allow 214 against 115 for three
  // or four. Both exceed the cap of 300 / 3.5 = 85.7; capping before the comparison would make
  // them tie and lose the five.
  EXPECT_EQ(GameHelpers::bestColumnCount({3, 3, 3, 3, 3}, s), 5);
  EXPECT_EQ(GameHelpers::bestColumnCount({3, 3, 3, 3, 3, 3}, s), 6);
  EXPECT_EQ(GameHelpers::bestColumnCount({3, 3, 3, 3}, s), 1);
}

TEST_F(LayoutTest, ColumnWidths) {
  struct Case { Lengths lengths; int k; float units; };
  // A column is as wide as its longest word, n letters taking n + (n - 1) / 10 units, and
  // neighbouring columns are 0.4 apart. Words fill the columns in order, the earlier column taking
  // the extra one: five words in two columns split into {3, 4, 5} and {6, 7}.
  const Case cases[] = {
      {{3, 3, 4, 4, 5, 6}, 2, (4 + 0.3f) + (6 + 0.5f) + 0.4f},
      {{3, 3, 4, 4, 5, 6}, 1, 6.5f},
      {{3, 3, 4, 4, 5, 6}, 3, 3.2f + 4.3f + 6.5f + 0.8f},
      {{3, 4, 5, 6, 7}, 2, 5.4f + 7.6f + 0.4f},
  };
  for (const auto& c : cases) EXPECT_NEAR(GameHelpers::columnsWidth(c.lengths, c.k), c.units, 1e-4f) << c.k;
  // r rows take r units plus r + 1 gaps of 0.2: six words in two columns make three rows, 3 + 4 /
  // 5 = 3.8.
  EXPECT_FLOAT_EQ(GameHelpers::columnHeight(6, 2), 3.8f);
  EXPECT_FLOAT_EQ(GameHelpers::columnHeight(5, 1), 6.2f);
}

TEST_F(LayoutTest, EqualCandidatesKeepTheSmallerColumnCount) {
  const Lengths l{3, 3, 4, 4, 5, 6};
  // The panel fields are set directly here, because a trip through panel() adds and subtracts 110
  // and could round away the exact tie.
  GameHelpers::instance().panelHeight = 740;
  // A panel width for which two columns give exactly the one-column size.
  const float oneColumn = GameHelpers::instance().panelHeight / GameHelpers::columnHeight(6, 1);
  // About 100 * 11.2 = 1120. The two loops then move x one float at a time until the division
  // gives oneColumn exactly, since a rounding error would turn the tie into a win for one side.
  float x = oneColumn * GameHelpers::columnsWidth(l, 2);
  while (x / GameHelpers::columnsWidth(l, 2) > oneColumn) x = std::nextafter(x, 0.f);
  while (x / GameHelpers::columnsWidth(l, 2) < oneColumn) x = std::nextafter(x, 1e9f);
  ASSERT_EQ(x / GameHelpers::columnsWidth(l, 2), oneColumn);
  GameHelpers::instance().panelWidth = x;
  float s = 0;
  EXPECT_EQ(GameHelpers::bestColumnCount(l, s), 1);
  // One percent more width lifts the two-column size to about 101 against 100, so the tie alone
  // decided the result before.
  GameHelpers::instance().panelWidth = x * 1.01f;
  EXPECT_EQ(GameHelpers::bestColumnCount(l, s), 2);
}

TEST_F(LayoutTest, RowsOfOneColumn) {
  panel(930, 850);
  const auto g = GameHelpers::instance().layoutWords({3, 4, 5});
  ASSERT_EQ(g.cells.size(), 3u);
  EXPECT_EQ(g.columns, 1);
  const float s = g.size;
  // The row pitch comes from the panel height and not from the cell size: h is 850 / 3.8 = 223.7,
  // while the width limits s to 930 / 5.4 = 172.2.
  const float h = 850 / (4 / 5.f + 3);
  for (int i = 0; i < 3; ++i) {
    // As a float, so that (l - 1) / 10 below is not cut to zero by integer division.
    const float l = static_cast<float>(3 + i);
    ASSERT_EQ(g.cells[i].size(), static_cast<std::size_t>(3 + i));
    // Each row is centred by its own length. The five-letter row fills the width and starts at
    // 86.1 + 60 = 146.1, the three-letter row at about 335.6.
    EXPECT_NEAR(g.cells[i][0].x, s / 2 + (930 - s * ((l - 1) / 10 + l)) / 2 + 60, 0.01f);
    EXPECT_NEAR(g.cells[i][0].y, -(1.2f * h * i) - (0.7f * h + 60), 0.01f);
    // Cells of a row step by 1.1 cell sizes to the right.
    EXPECT_NEAR(g.cells[i][2].x - g.cells[i][1].x, 1.1f * s, 0.01f);
    EXPECT_FLOAT_EQ(g.cells[i][2].y, g.cells[i][0].y);
  }
}

TEST_F(LayoutTest, TwoWordsSitAtThirdsOfThePanel) {
  panel(930, 850);
  const auto g = GameHelpers::instance().layoutWords({3, 3});
  ASSERT_EQ(g.cells.size(), 2u);
  // Two words do not follow the general row formula, which would put the first at about -288.8;
  // they sit at -343.3 and -626.7.
  EXPECT_NEAR(g.cells[0][0].y, -(850 / 3.f) - 60, 0.01f);
  EXPECT_NEAR(g.cells[1][0].y, -2 * (850 / 3.f) - 60, 0.01f);
}

TEST_F(LayoutTest, SeveralColumns) {
  panel(2000, 850);
  const Lengths l{3, 3, 4, 4, 5, 6};
  const auto g = GameHelpers::instance().layoutWords(l);
  ASSERT_EQ(g.columns, 2);
  const float s = g.size;
  const float h = 850 / 3.8f;
  // Width decides the size here, so 11.2 * s uses up all 2000 units, the centring term is zero and
  // x0 is about 149.3.
  const float x0 = s / 2 + (2000 - 11.2f * s) / 2 + 60;
  for (int w = 0; w < 6; ++w) {
    const int place = w % 3;
    // Words of a column share their left edge instead of being centred one by one. Four steps of
    // 1.1 pass the longest word of the first column and already hold a 0.1 gap; 0.3 more completes
    // the 0.4 between columns.
    const float x = w < 3 ? x0 : x0 + 0.3f * s + 1.1f * s * 4;
    EXPECT_NEAR(g.cells[w][0].x, x, 0.01f) << w;
    EXPECT_NEAR(g.cells[w][0].y, -(1.2f * h * place) - (0.7f * h + 60), 0.01f) << w;
  }
}

TEST_F(LayoutTest, CellsOfOneWord) {
  const auto across = GameHelpers::wordCells(3, 10, -20, 100, false);
  const auto down = GameHelpers::wordCells(3, 10, -20, 100, true);
  const std::vector<eng::Vec2> a{{10, -20}, {120, -20}, {230, -20}};
  const std::vector<eng::Vec2> d{{10, -20}, {10, -130}, {10, -240}};
  ASSERT_EQ(across.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(across[i].x, a[i].x, 1e-3f);
    EXPECT_NEAR(across[i].y, a[i].y, 1e-3f);
    EXPECT_NEAR(down[i].x, d[i].x, 1e-3f);
    EXPECT_NEAR(down[i].y, d[i].y, 1e-3f);
  }
}

TEST_F(LayoutTest, EmptyLevelIsNotLaidOut) {
  const auto g = GameHelpers::instance().layoutWords({});
  EXPECT_TRUE(g.cells.empty());
  EXPECT_EQ(g.size, 0);
  // The refusal has to leave a message as well as an empty result.
  EXPECT_FALSE(logs.empty());
}

CrosswordLevel crossing() {
  // C A T
  // . . O
  // . . P      CAT across from (0, 0), TOP down from (0, 2): they share the T.
  CrosswordLevel b;
  b.columnLength = 3;
  b.rowLength = 3;
  b.words = "CATOP";
  // The numbers are row, column and direction, with 0 for across and 1 for down.
  b.placedWords = {{"CAT", 0, 0, 0}, {"TOP", 0, 2, 1}};
  return b;
}

TEST_F(LayoutTest, CrosswordKeysSizeAndPositions) {
  panel(930, 850);
  const auto c = GameHelpers::instance().layoutCrossword(crossing());
  ASSERT_TRUE(c.ok);
  // A key is row * 3 + column, so TOP in the last column gets 2, 5 and 8, and the shared T has key
  // 2 in both lists.
  EXPECT_EQ(c.keys, (std::vector<std::vector<int>>{{0, 1, 2}, {2, 5, 8}}));
  const float a = 1.1f * 3 - 0.1f;
  // Three cells and two gaps make 3.2 units. The panel would allow 265.6, so the upper limit of
  // 145 decides.
  EXPECT_FLOAT_EQ(c.size, std::min({930 / a, 850 / a, 145.f}));
  const float s = c.size;
  // The margin is 55 here, not the 60 of the word list. With s = 145 the first cell is at 72.5 +
  // 233 + 55 = 360.5 across and -320.5 down.
  const float x0 = s / 2 + (930 - a * s) / 2 + 55;
  const float y0 = -(s / 2 + (850 - a * s) / 2 + 55);
  EXPECT_NEAR(c.cells[0][0].x, x0, 0.01f);
  EXPECT_NEAR(c.cells[0][0].y, y0, 0.01f);
  // The crossing letter has one position, reached from both words.
  EXPECT_NEAR(c.cells[0][2].x, c.cells[1][0].x, 0.01f);
  EXPECT_NEAR(c.cells[0][2].y, c.cells[1][0].y, 0.01f);
  EXPECT_NEAR(c.cells[1][2].y, y0 - 2 * 1.1f * s, 0.01f);
}

TEST_F(LayoutTest, BrokenCrosswordsAreRefused) {
  struct Case { const char* name; CrosswordWord item; };
  // Each item replaces TOP while CAT stays, so each case breaks one rule. SOP would need an S at
  // key 2, where CAT has its T; the empty word starts inside the grid, so only its missing letters
  // can refuse it.
  const Case cases[] = {
      {"past the right edge", {"CATS", 0, 0, 0}},
      {"past the bottom", {"TOPS", 0, 2, 1}},
      {"outside the grid", {"AT", -1, 0, 0}},
      {"disagrees at the crossing", {"SOP", 0, 2, 1}},
      {"empty word", {"", 1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CrosswordLevel b = crossing();
    b.placedWords.back() = c.item;
    // The fixture's log list lasts through the whole loop, and the check below wants one message
    // for this case alone.
    logs.clear();
    EXPECT_FALSE(GameHelpers::instance().layoutCrossword(b).ok);
    EXPECT_EQ(logs.size(), 1u);
  }
  CrosswordLevel none;
  none.columnLength = 0;
  EXPECT_FALSE(GameHelpers::instance().layoutCrossword(none).ok);
}

class CrosswordBoardTest : public GameEnv {};

TEST_F(CrosswordBoardTest, CrossingWordsShareTheirCell) {
  auto holder = engine->persistentRoot()->addChild("board");
  auto* b = holder->addBehaviour<PuzzleBoard>();
  ASSERT_TRUE(CrosswordCells::apply(*b, GameHelpers::instance().layoutCrossword(crossing())));
  ASSERT_EQ(b->wordCells.size(), 2u);
  // Compares pointers: the crossing must be a single cell object, or a letter set through one word
  // would not show in the other.
  EXPECT_EQ(b->wordCells[0][2].get(), b->wordCells[1][0].get());
  EXPECT_NE(b->wordCells[0][1].get(), b->wordCells[1][1].get());
  EXPECT_EQ(b->wordLengths, (std::vector<int>{3, 3}));
  // Revealing CAT fills the T of TOP.
  b->startRoutine(b->revealWord(0, false));
  // The reveal runs as a routine, so its letters arrive only as engine time passes.
  engine->advance(2.f);
  EXPECT_EQ(b->wordCells[1][0]->letter, "T");
  EXPECT_EQ(b->wordCells[1][0]->state, GridCell::kSolved);
  EXPECT_EQ(b->wordCells[1][1]->state, GridCell::kEmpty);
  holder->destroyNow();
}

TEST_F(CrosswordBoardTest, PoolsNeverHandOutACellTwice) {
  auto panelNode = engine->persistentRoot()->addChild("valuePanl");
  auto wheelNode = engine->persistentRoot()->addChild("keypanl");
  CellKeyPools pools(panelNode.get(), wheelNode.get());
  std::set<CellView*> out;
  for (int i = 0; i < 5; ++i) {
    CellView* v = pools.takeCell();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(out.insert(v).second);
    EXPECT_EQ(v->node()->scale.x, 0.f);
  }
  CellView* back = *out.begin();
  pools.returnCell(back);
  // If the second return were stored too, the next two takes would give the same view to two
  // owners.
  pools.returnCell(back);  // a second return is ignored
  EXPECT_EQ(pools.idleCells.size(), 1u);
  EXPECT_FALSE(back->node()->activeSelf());
  EXPECT_EQ(pools.takeCell(), back);
  EXPECT_NE(pools.takeCell(), back);
  // Five made in the loop plus one made when the pool was empty again; the reused cell does not
  // count.
  EXPECT_EQ(pools.cellsMade(), 6);

  KeyView* k = pools.takeKey();
  ASSERT_NE(k, nullptr);
  // The key is changed first, so that the checks after its return prove the pool resets it.
  k->placed = true;
  k->node()->rotation = 7;
  pools.returnKey(k);
  pools.returnKey(k);
  EXPECT_EQ(pools.idleKeys.size(), 1u);
  EXPECT_FALSE(k->placed);
  EXPECT_EQ(k->node()->rotation, 0.f);
  EXPECT_EQ(pools.takeKey(), k);
  panelNode->destroyNow();
  wheelNode->destroyNow();
}

TEST(SweepTest, StepDelay) {
  struct Case { int c; float delay; };
  // Up to five, the delay is 0.8 / (2c - 1) * 0.5 + 0.01, so 3 gives 0.09. From 6 on it is a fixed
  // 0.025, where the formula would still give 0.046.
  for (const Case& c : {Case{3, 0.8f / 5 * 0.5f + 0.01f}, Case{1, 0.41f}, Case{5, 0.8f / 9 * 0.5f + 0.01f},
                        Case{6, 0.025f}, Case{9, 0.025f}})
    EXPECT_NEAR(BoardView::sweepDelay(c.c), c.delay, 1e-5f) << c.c;
}

}  // namespace
}  // namespace game::test
