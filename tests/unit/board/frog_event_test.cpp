// The frog's model on a hand-made board: where it may jump, its hops after found words, the
// catches by a found word, by a hint and at the level's end, each paid exactly once.
#include "board/frog_event.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/frog_hooks.h"
#include "board/frog_view.h"
#include "board_env.h"
#include "engine/random.h"

namespace game::test {
namespace {

using Words = std::vector<std::string>;

class FrogEventTest : public BoardEnv {
 protected:
  void SetUp() override {
    BoardEnv::SetUp();
    eng::Random::shared().seed(7);
    frogHooks().coinsPerCatch = [] { return 20; };
    boardHooks().questAdd = [this](const std::string& counter, int add) {
      if (counter == "FrogTotal") frogsCounted += add;
    };
  }

  // The fixture level: ARE EAT SEA TEA (3 letters) then RATE SEAT (4 letters).
  PuzzleBoard* level() {
    auto* b = bareBoard({"ARE", "EAT", "SEA", "TEA", "RATE", "SEAT"}, "ETSAR");
    b->makeCurrent();
    return b;
  }

  static void find(PuzzleBoard* b, int word) {
    b->foundWords.push_back(b->levelWords[static_cast<std::size_t>(word)]);
    for (auto& c : b->wordCells[static_cast<std::size_t>(word)]) c->state = GridCell::kSolved;
  }
  static void hint(PuzzleBoard* b, int word, int letter) {
    b->wordCells[static_cast<std::size_t>(word)][static_cast<std::size_t>(letter)]->state = GridCell::kHinted;
  }
  // Starts the frog and puts it on (word, letter).
  static FrogEvent& frogOn(PuzzleBoard* b, int word, int letter) {
    FrogEvent::start(*b);
    FrogEvent& f = FrogEvent::state();
    f.cell = GridPoint(word, letter);
    f.paidHere = false;
    return f;
  }
  static bool hidden(const PuzzleBoard* b, GridPoint p) {
    const GridCell* c = b->cellAt(p.x, p.y);
    return c && c->state == GridCell::kEmpty;
  }
  int coins() { return prefs().GetInt("Totalcoin"); }

  int frogsCounted = 0;
};

TEST_F(FrogEventTest, CandidatesAreTheLargestRunOfUnfoundWordsOfOneLength) {
  struct Case { const char* name; std::vector<int> found; std::vector<int> expected; };
  const Case cases[] = {
      {"nothing found: the four 3-letter words", {}, {3, 2, 1, 0}},
      {"three 3-letter words found: the 4-letter run", {0, 1, 2}, {5, 4}},
      {"a tie of two and two: the later run", {2, 3}, {5, 4}},
      {"found words inside a run are left out", {1, 4}, {3, 2, 0}},
      {"all found: none", {0, 1, 2, 3, 4, 5}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (holder) holder->destroyNow();
    PuzzleBoard* b = level();
    for (int w : c.found) find(b, w);
    EXPECT_EQ(FrogEvent::candidateWords(*b), c.expected);
  }
}

TEST_F(FrogEventTest, HopsAfterAFoundWord) {
  struct Case {
    const char* name;
    int frogWord, frogLetter;
    std::vector<GridPoint> hinted;
    int foundWord;
    std::vector<GridPoint> landsOn;  // any of these
    int catches;
  };
  const Case cases[] = {
      {"to the next letter of its word", 4, 0, {}, 0, {{4, 1}}, 0},
      {"over a hinted letter", 4, 0, {{4, 1}}, 0, {{4, 2}}, 0},
      {"from its word's last letter to the first of another word of the largest run", 0, 2, {}, 5,
       {{1, 0}, {2, 0}, {3, 0}}, 0},
      {"caught with its word, onto another word", 0, 1, {}, 0, {{1, 0}, {2, 0}, {3, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (holder) holder->destroyNow();
    prefs().SetInt("Totalcoin", 0);
    frogsCounted = 0;
    PuzzleBoard* b = level();
    for (GridPoint p : c.hinted) hint(b, p.x, p.y);
    FrogEvent& f = frogOn(b, c.frogWord, c.frogLetter);
    const int movesBefore = f.moves;
    find(b, c.foundWord);
    FrogEvent::wordFinished(*b);
    EXPECT_NE(std::find(c.landsOn.begin(), c.landsOn.end(), f.cell), c.landsOn.end()) << f.cell.x << "," << f.cell.y;
    EXPECT_TRUE(hidden(b, f.cell));
    EXPECT_EQ(f.moves, movesBefore + 1);
    EXPECT_FALSE(f.placeAtOnce);
    EXPECT_EQ(f.catches, c.catches);
    EXPECT_EQ(frogsCounted, c.catches);
    EXPECT_EQ(coins(), 20 * c.catches);
    EXPECT_EQ(f.caught.size(), static_cast<std::size_t>(c.catches));
  }
}

TEST_F(FrogEventTest, WithTwoWordsOfTheLongestRunLeftItAlwaysGoesToTheOther) {
  for (int round = 0; round < 8; ++round) {
    if (holder) holder->destroyNow();
    PuzzleBoard* b = level();
    for (int w : {0, 1, 2}) find(b, w);  // RATE and SEAT are the run, TEA is alone
    FrogEvent& f = frogOn(b, 4, 3);      // on RATE's last letter
    FrogEvent::wordFinished(*b);
    EXPECT_EQ(f.cell, GridPoint(5, 0)) << round;
  }
}

TEST_F(FrogEventTest, AHintCatchesOnlyOnTheFrogsLetterAndPaysOnce) {
  PuzzleBoard* b = level();
  FrogEvent& f = frogOn(b, 4, 2);
  hint(b, 4, 0);  // elsewhere in its word
  FrogEvent::hintUsed(*b);
  EXPECT_EQ(f.cell, GridPoint(4, 2));
  EXPECT_EQ(f.catches, 0);
  EXPECT_EQ(coins(), 0);

  hint(b, 4, 2);  // its letter
  FrogEvent::hintUsed(*b);
  EXPECT_EQ(f.catches, 1);
  EXPECT_EQ(frogsCounted, 1);
  EXPECT_EQ(coins(), 20);
  ASSERT_EQ(f.caught.size(), 1u);
  EXPECT_EQ(f.caught[0].cell, GridPoint(4, 2));
  EXPECT_FLOAT_EQ(f.caught[0].delay, FrogEvent::returnDelay(2));
  EXPECT_TRUE(hidden(b, f.cell));
  EXPECT_NE(f.cell.x, 4);  // RATE has another word of its run (SEAT) to go to

  // The same hint told again, and a later hint elsewhere: no second payment.
  FrogEvent::hintUsed(*b);
  hint(b, 0, 0);
  FrogEvent::hintUsed(*b);
  EXPECT_EQ(coins(), 20);
  EXPECT_EQ(frogsCounted, 1);
}

TEST_F(FrogEventTest, CaughtByAHintWithOnlyItsOwnWordLeftItFindsAnEarlierHiddenLetter) {
  // Only SEAT is left; the frog sits on its third letter and the hint opens it. Nothing is
  // hidden after it, but its first letter is: it goes there instead of staying on the open
  // cell, where every later hint would catch it again.
  PuzzleBoard* b = level();
  for (int w : {0, 1, 2, 3, 4}) find(b, w);
  FrogEvent& f = frogOn(b, 5, 2);
  hint(b, 5, 1);
  hint(b, 5, 3);
  hint(b, 5, 2);
  FrogEvent::hintUsed(*b);
  EXPECT_EQ(f.cell, GridPoint(5, 0));
  EXPECT_EQ(coins(), 20);
  hint(b, 5, 3);
  FrogEvent::hintUsed(*b);  // its cell is hidden still: nothing
  EXPECT_EQ(coins(), 20);
  EXPECT_EQ(f.catches, 1);
}

TEST_F(FrogEventTest, AFrogLeftOnAnOpenCellNeverPaysTwice) {
  // Its letter is opened by the hint that also completes its word, the last one: the hint
  // catches it, then the word's end finds it on the same cell.
  PuzzleBoard* b = level();
  for (int w : {0, 1, 2, 3, 4}) find(b, w);
  FrogEvent& f = frogOn(b, 5, 3);
  for (int k : {0, 1, 2, 3}) hint(b, 5, k);
  FrogEvent::hintUsed(*b);
  EXPECT_EQ(coins(), 20);
  find(b, 5);
  FrogEvent::wordFinished(*b);
  EXPECT_EQ(coins(), 20);
  EXPECT_EQ(frogsCounted, 1);
  EXPECT_FALSE(f.playing);  // the level is solved: it leaves
}

TEST_F(FrogEventTest, TheLastWordCatchesItOnceAndItLeaves) {
  PuzzleBoard* b = level();
  for (int w : {0, 1, 2, 3, 4}) find(b, w);
  FrogEvent& f = frogOn(b, 5, 1);
  find(b, 5);
  FrogEvent::wordFinished(*b);
  EXPECT_FALSE(f.playing);
  EXPECT_EQ(f.catches, 1);
  ASSERT_EQ(f.caught.size(), 1u);
  EXPECT_TRUE(f.caught[0].leaves);
  EXPECT_EQ(coins(), 20);
  // Nothing more happens on this level, and the level's end starts the count again.
  FrogEvent::wordFinished(*b);
  FrogEvent::hintUsed(*b);
  EXPECT_EQ(coins(), 20);
  FrogEvent::report();
  EXPECT_EQ(FrogEvent::state().catches, 0);
}

TEST_F(FrogEventTest, StartsOnAHiddenLetterOfTheLargestRunAndNotOnARestoredFinishedLevel) {
  struct Case { const char* name; std::vector<int> found; bool plays; std::vector<int> words; };
  const Case cases[] = {
      {"fresh level", {}, true, {3, 2, 1}},  // its first cell's word 0 is left out of the four
      {"restored progress: two words found", {0, 1}, true, {5, 4}},
      {"restored with every word found", {0, 1, 2, 3, 4, 5}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (holder) holder->destroyNow();
    prefs().SetInt("Totalcoin", 0);
    PuzzleBoard* b = level();
    for (int w : c.found) find(b, w);
    FrogEvent::start(*b);
    const FrogEvent& f = FrogEvent::state();
    EXPECT_EQ(f.playing, c.plays);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(f.caught.empty());
    if (!c.plays) continue;
    EXPECT_NE(std::find(c.words.begin(), c.words.end(), f.cell.x), c.words.end()) << f.cell.x;
    EXPECT_EQ(f.cell.y, 0);
    EXPECT_TRUE(f.placeAtOnce);
  }
}

TEST_F(FrogEventTest, OnlyItsOwnBoardMovesItAndStopEndsIt) {
  PuzzleBoard* b = level();
  FrogEvent& f = frogOn(b, 0, 0);
  const int round = f.round;
  eng::NodePtr other = engine->persistentRoot()->addChild("other");
  auto* daily = other->addBehaviour<PuzzleBoard>();
  daily->levelWords = {"ARE"};
  daily->wordCells = {{std::make_shared<GridCell>(), std::make_shared<GridCell>(), std::make_shared<GridCell>()}};
  daily->wordCells[0][0]->state = GridCell::kHinted;
  FrogEvent::hintUsed(*daily);
  FrogEvent::wordFinished(*daily);
  EXPECT_EQ(f.cell, GridPoint(0, 0));
  EXPECT_EQ(coins(), 0);
  FrogEvent::stop();
  EXPECT_FALSE(FrogEvent::state().playing);
  EXPECT_GT(FrogEvent::state().round, round);
  find(b, 0);
  FrogEvent::wordFinished(*b);
  EXPECT_EQ(coins(), 0);
  other->destroyNow();
}

TEST_F(FrogEventTest, ReturnDelayGrowsWithTheLetter) {
  struct Case { int letter; float delay; };
  for (const Case& c : {Case{0, 0.4f}, Case{2, 0.4f}, Case{3, 0.45f}, Case{6, 0.6f}}) {
    EXPECT_NEAR(FrogEvent::returnDelay(c.letter), c.delay, 1e-5f) << c.letter;
  }
}

TEST_F(FrogEventTest, TheJumpArcRunsFromItsStartToTheRestingPlaceOverTheHigherEnd) {
  struct Case { eng::Vec2 from, to; float height, t; eng::Vec2 expected; };
  const Case cases[] = {
      {{-750, 0}, {0, 10}, 300, 0.f, {-750, 0}},
      {{-750, 0}, {0, 10}, 300, 1.f, {0, 10}},
      {{-750, 0}, {0, 10}, 300, 0.5f, {-375, 157.5f}},  // a quarter of each end, half the control point
      {{0, 40}, {0, 10}, 100, 0.5f, {0, 82.5f}},
      {{0, 40}, {0, 10}, 100, 2.f, {0, 10}},              // past its end it stays at rest
  };
  for (const Case& c : cases) {
    const eng::Vec2 p = FrogView::arcPoint(c.from, c.to, c.height, c.t);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.t;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.t;
  }
  // Height and resting offset follow the cell size, measured on a 172-unit cell.
  EXPECT_FLOAT_EQ(FrogView::jumpHeight(172), 300);
  EXPECT_FLOAT_EQ(FrogView::jumpHeight(86), 150);
  EXPECT_FLOAT_EQ(FrogView::restOffset(172).y, 17);
}

}  // namespace
}  // namespace game::test
