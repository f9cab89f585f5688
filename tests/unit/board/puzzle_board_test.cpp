/*
 * Drives a puzzle board through whole player actions: spelling words, buying hints, saving and
 * restoring progress, touch and back-key input, and the hand-over to the level-complete flow. The
 * fixture opens a board; each test then replaces callbacks in the shared hooks with counters, acts
 * on the board, and compares cells, found words, preferences, sounds and hook calls with expected
 * values. Preferences, hooks and the current board holder outlive a single pass of a table loop,
 * so loops that reuse them clean up before building the next board. Timed effects move only when a
 * test advances or steps the engine.
 */
#include "board/puzzle_board.h"

#include <gtest/gtest.h>

#include "board_env.h"
#include "engine/tween.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;
using GameSceneTest = BoardEnv;

TEST_F(GameSceneTest, JudgingOutcomes) {
  // bonusType chooses what the bonus hook reports: 0 leaves the word unlisted, 1 lists it as not
  // yet found, 2 lists it as already found. The words in before are spelled first and their
  // effects discarded, except for the wrong-attempt counter, which carries into the checked word.
  struct Case {
    const char* name;
    Strings before;
    const char* word;
    int bonusType;
    int finishnum;
    bool hintyd;
    bool swipeTutorial;
    std::vector<int> sounds;
    int wrong;
    const char* message;
    bool shake;
    bool hintTutorial;
    Strings found;
  };
  // The level's words have three or four letters, so TEAS is an unknown word of a fitting length
  // while STARE, with five, fits no row. The hint tutorial rows pin its condition: finishnum 2 and
  // 5 trigger it, 1 does not, and a stored hintyd key blocks it even at 2.
  const Case cases[] = {
      {"one letter", {}, "E", 0, 0, false, false, {}, 0, "", false, false, {}},
      {"grid word", {}, "EAT", 0, 0, false, false, {5}, 0, "", false, false, {"EAT"}},
      {"repeat", {"EAT"}, "EAT", 0, 0, false, false, {8}, 1, "", false, false, {"EAT"}},
      {"new bonus word", {}, "ATE", 1, 0, false, false, {9}, 0, "", false, false, {}},
      {"bonus word again", {}, "ATE", 2, 0, false, false, {8}, 1, "Duplicate Bonus  Word!", false, false, {}},
      {"no word", {}, "TEAS", 0, 0, false, false, {}, 1, "", true, false, {}},
      {"bonus of a length no grid word has", {}, "STARE", 1, 0, false, false, {}, 1, "Wrong Word Length!", true, false, {}},
      {"T: hint tutorial instead of the shake", {}, "TEAS", 0, 2, false, false, {}, 1, "", false, true, {}},
      {"T: wrong length is silent", {}, "STARE", 0, 5, false, false, {}, 1, "", false, true, {}},
      {"hint used before: shake", {}, "TEAS", 0, 2, true, false, {}, 1, "", true, false, {}},
      {"finish count 1: shake", {}, "TEAS", 0, 1, false, false, {}, 1, "", true, false, {}},
      {"swipe tutorial: no length message", {}, "STARE", 0, 0, false, true, {}, 1, "", true, false, {}},
      {"grid word resets the counter", {"TEAS", "TEAS"}, "SEA", 0, 0, false, false, {5}, 0, "", false, false, {"SEA"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous board has to go before the preferences are wiped and the hooks replaced,
    // otherwise it would still be alive while the next case sets up its state. On the first pass
    // there may be no holder yet.
    if (holder) holder->destroyNow();
    prefs().DeleteAll();
    prefs().SetInt("MaxEnglishLevels_5_3", 1915);
    prefs().SetInt("finishnum", c.finishnum);
    if (c.hintyd) prefs().SetInt("hintyd", 1);
    // Resetting the hooks also restarts the wrong-attempt count. Without it the consecutive
    // rejected cases, which each expect exactly 1, would add up.
    resetGameState<BoardHooks>();
    std::vector<std::string> messages;
    int tutorials = 0, comboEnds = 0, bonusRecorded = 0;
    auto& h = boardHooks();
    h.bonusWords = [&] {
      BonusWordLists lists;
      if (c.bonusType > 0) lists.words = {c.word};
      if (c.bonusType == 2) lists.found = {c.word};
      return lists;
    };
    h.recordBonusWord = [&](const std::string&) { ++bonusRecorded; };
    h.showMessage = [&](const std::string& m) { messages.push_back(m); };
    h.openHintTutorial = [&] { ++tutorials; };
    h.endCombo = [&] { ++comboEnds; };
    h.swipeTutorialRunning = [&] { return c.swipeTutorial; };
    PuzzleBoard* b = openLevel(0);
    for (auto& w : c.before) spell(b, w);
    // Opening the level and spelling the earlier words leave sounds, display operations and hook
    // calls behind. They are dropped here so that the checks see the effects of c.word alone.
    // wrongAttempts is deliberately kept: in the last case two TEAS raise it, and SEA must bring
    // it back to 0.
    audio->played.clear();
    b->spelledWord.ops.clear();
    comboEnds = tutorials = bonusRecorded = 0;
    messages.clear();

    spell(b, c.word);
    EXPECT_EQ(played(), c.sounds);
    EXPECT_EQ(h.wrongAttempts, c.wrong);
    EXPECT_EQ(messages, std::string(c.message).empty() ? Strings{} : Strings{c.message});
    // The display may log other operations around the shake, so the whole log is searched instead
    // of one position.
    const bool shook = std::find(b->spelledWord.ops.begin(), b->spelledWord.ops.end(), "shake") != b->spelledWord.ops.end();
    EXPECT_EQ(shook, c.shake);
    // Ending the combo goes with the shake, not with the wrong-attempt count: when the hint
    // tutorial opens instead, the attempt still counts as wrong but the combo goes on.
    EXPECT_EQ(comboEnds, c.shake ? 1 : 0);
    EXPECT_EQ(tutorials, c.hintTutorial ? 1 : 0);
    EXPECT_EQ(b->foundWords, c.found);
    // Without a shake the display must be hidden and empty as soon as the word is judged. After a
    // shake nothing is asserted, because no engine time has passed for the animation to run.
    if (!c.shake) {
      EXPECT_FALSE(b->spelledWord.shown());
      EXPECT_TRUE(b->spelledWord.text().empty());
    }
    // Even when STARE is on the bonus list, its length rules it out before it can be recorded.
    if (std::string(c.word) == "STARE") {
      EXPECT_EQ(bonusRecorded, 0);
    }
  }
}

// Praise is due 0.6 s after the word is judged, so the test samples at 0.5 s and again at 0.7 s.
// The display's bonus operation, by contrast, is logged at once.
TEST_F(GameSceneTest, NewBonusWordPraisedAfterItsLettersArrive) {
  int praised = 0;
  boardHooks().bonusWords = [] { return BonusWordLists{{"ATE"}, {}}; };
  boardHooks().praiseBonus = [&] { ++praised; };
  PuzzleBoard* b = openLevel(0);
  spell(b, "ATE");
  EXPECT_EQ(b->spelledWord.ops.front(), "bonus");
  engine->advance(0.5f);  // 0.3 + 0.1 x 3 letters
  EXPECT_EQ(praised, 0);
  engine->advance(0.2f);
  EXPECT_EQ(praised, 1);
}

// The shake must start from each cell's layout position and end there, wherever its node happens
// to be. Otherwise a repeat during another movement would leave the cell displaced for good.
TEST_F(GameSceneTest, RepeatShakesTheWordsCellsAndReturnsThem) {
  PuzzleBoard* b = openLevel(0);
  std::vector<eng::NodePtr> looks;
  for (auto& cell : b->wordCells[1]) {  // EAT
    // The cells get plain nodes as views, placed exactly at their layout position, so the test can
    // read the movement directly.
    auto n = holder->addChild("cell");
    cell->layoutPosition = {100, 50};
    n->position = {100, 50};
    cell->view = n;
    looks.push_back(n);
  }
  spell(b, "EAT");
  // Lets the effects of the first, successful EAT run out, so that the movement measured below
  // comes from the repeat.
  engine->advance(2.f);
  looks[0]->position = {130, 50};  // moved away by something else
  spell(b, "EAT");
  // Shortly after the start the first cell is left of 100 but less than 11 units away. Had the
  // shake been based on the displaced 130, x would not be in that range.
  engine->advance(0.05f);
  EXPECT_LT(looks[0]->position.x, 100.f);
  EXPECT_GT(looks[0]->position.x, 89.f);
  engine->advance(1.f);
  for (auto& n : looks) EXPECT_FLOAT_EQ(n->position.x, 100.f);
}

// The format is the found words joined by commas, a semicolon, then one comma-terminated item per
// row in board order. An item has a character per cell, 0 for hidden or the letter if shown, and
// is empty for a solved row. With EAT found and the T of TEA hinted this gives "EAT;000,,T00,".
TEST_F(GameSceneTest, SavedProgressString) {
  struct Case { const char* name; Strings found; Strings states; const char* expect; };
  const Case cases[] = {
      {"nothing yet", {}, {"000", "000", "000"}, ";000,000,000,"},
      {"EAT found, T of TEA hinted", {"EAT"}, {"000", "222", "100"}, "EAT;000,,T00,"},
      {"letters still flying count as shown", {}, {"330", "000", "001"}, ";AR0,000,00A,"},
      {"all found, in the order found", {"TEA", "ARE", "EAT"}, {"222", "222", "222"}, "TEA,ARE,EAT;,,,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (holder) holder->destroyNow();
    PuzzleBoard* b = bareBoard({"ARE", "EAT", "TEA"}, "AERT");
    b->foundWords = c.found;
    // Each digit becomes a cell state: 0 hidden, 1 hinted, 2 solved, and 3 a letter still on its
    // way, which is saved like a shown one.
    for (std::size_t w = 0; w < 3; ++w)
      for (std::size_t i = 0; i < 3; ++i) b->wordCells[w][i]->state = c.states[w][i] - '0';
    EXPECT_EQ(b->progressString(), c.expect);
  }
}

// Restoring has to survive strings that don't fit the board. A letter is opened only where it
// equals the cell's own letter, so TXA on TEA gives 101, and the R in "EAT;R" opens nothing
// because ARE starts with A. Surplus characters and items are dropped, and a found word counts
// once, and only if the board contains it. Each restored word also counts as a finished reveal.
TEST_F(GameSceneTest, RestoreProgress) {
  struct Case { const char* name; const char* saved; Strings found; int revealsFinished; Strings states; };
  const Case cases[] = {
      {"empty string", "", {}, 0, {"000", "000", "000"}},
      {"found word and two hinted letters", "EAT;0R0,,T00,", {"EAT"}, 1, {"010", "222", "100"}},
      {"saved for another level", "DOG,GOD;000,000,", {}, 0, {"000", "000", "000"}},
      {"over-long items and extra items", "EAT;0R0XYZQ,,T00000000,EXTRA,MORE,", {"EAT"}, 1, {"010", "222", "100"}},
      {"foreign letters are ignored", "ARE;,ZZZ,TXA,", {"ARE"}, 1, {"222", "000", "101"}},
      {"no items part", "TEA", {"TEA"}, 1, {"000", "000", "222"}},
      {"a word listed twice counts once", "EAT,EAT;000,,000,", {"EAT"}, 1, {"000", "222", "000"}},
      {"short item list", "EAT;R", {"EAT"}, 1, {"000", "222", "000"}},
      {"all words", "ARE,EAT,TEA;,,,", {"ARE", "EAT", "TEA"}, 3, {"222", "222", "222"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (holder) holder->destroyNow();
    PuzzleBoard* b = bareBoard({"ARE", "EAT", "TEA"}, "AERT");
    b->restoreProgress(c.saved);
    EXPECT_EQ(b->foundWords, c.found);
    EXPECT_EQ(b->revealsFinished, c.revealsFinished);
    EXPECT_EQ(states(b), c.states);
  }
  // The states alone don't prove that the letters are displayed, so one hinted cell in each of two
  // rows and one solved cell are checked for their text.
  PuzzleBoard* b = bareBoard({"ARE", "EAT", "TEA"}, "AERT");
  b->restoreProgress("EAT;0R0,,T00,");
  EXPECT_EQ(b->wordCells[0][1]->letter, "R");
  EXPECT_EQ(b->wordCells[2][0]->letter, "T");
  EXPECT_EQ(b->wordCells[1][2]->letter, "T");
}

// Which cell each hint opened: the first letter of every word (shortest first), then the second ...
TEST_F(GameSceneTest, HintSearchOrderAndPayment) {
  prefs().SetInt("Totalcoin", 1500);
  PuzzleBoard* b = bareBoard({"ARE", "EAT", "SEAT"}, "ETSAR");
  std::vector<GridPoint> opened;
  // The three words have 3 + 3 + 4 = 10 cells, so the eleventh call runs with everything open.
  for (int i = 0; i < 11; ++i) {
    // Comparing states around each call finds the opened cell. Only a change from hidden counts,
    // so cells that go from hinted to solved when a hint completes their word are not listed
    // again.
    auto before = states(b);
    b->useHint();
    auto after = states(b);
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < static_cast<int>(after[r].size()); ++col)
        if (before[r][col] == '0' && after[r][col] != '0') opened.push_back(GridPoint(r, col));
  }
  const std::vector<GridPoint> expect{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1},
                                  {0, 2}, {1, 2}, {2, 2}, {2, 3}};
  EXPECT_EQ(opened, expect);
  EXPECT_EQ(prefs().GetInt("Totalcoin"), 1500 - 10 * 100);  // the 11th found nothing and cost nothing
  EXPECT_EQ(prefs().GetInt("hintyd"), 1);
  EXPECT_EQ(b->foundWords, (Strings{"ARE", "EAT", "SEAT"}));  // words completed by hints count as found
  EXPECT_TRUE(b->levelSolved);
}

TEST_F(GameSceneTest, HintSkipsFoundWords) {
  prefs().SetInt("Totalcoin", 1000);
  PuzzleBoard* b = bareBoard({"ARE", "EAT", "SEAT"}, "ETSAR");
  // The word is marked found in both places by hand, in the list and in its cells. The hints then
  // open the first letters of ARE and SEAT and the second of ARE, passing over row 1.
  b->foundWords = {"EAT"};
  for (auto& c : b->wordCells[1]) c->setLetter("x", GridCell::kSolved);
  b->useHint();
  b->useHint();
  b->useHint();
  EXPECT_EQ(states(b), (Strings{"110", "222", "1000"}));
  EXPECT_EQ(b->hintSearchStart, GridPoint(1, 0));
}

// The order of payment is: an open popup makes the hint free and is closed, then a free hint is
// used up, then 100 coins are taken, and with less than that the shop opens and no letter is
// revealed. With 250 coins and 2 free hints, the coins stay at 250 and 1 free hint remains.
TEST_F(GameSceneTest, HintPaymentRules) {
  struct Case { const char* name; int coins; int luck; bool popup; bool revealed; int coinsAfter; int luckAfter; bool shop; };
  const Case cases[] = {
      {"coins pay", 250, 0, false, true, 150, 0, false},
      {"free hints first", 250, 2, false, true, 250, 1, false},
      {"too few coins: shop", 50, 0, false, false, 50, 0, true},
      {"too few coins but a free hint", 50, 1, false, true, 50, 0, false},
      {"open popup: free", 50, 0, true, true, 50, 0, false},
      {"open popup with coins: still free", 500, 0, true, true, 500, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (holder) holder->destroyNow();
    prefs().DeleteAll();
    resetGameState<BoardHooks>();
    prefs().SetInt("Totalcoin", c.coins);
    prefs().SetInt("luckhint4_4", c.luck);
    int shops = 0, closed = 0, labels = 0;
    boardHooks().openShop = [&] { ++shops; return true; };
    boardHooks().popupOpen = [&] { return c.popup; };
    boardHooks().closeTopPopup = [&] { ++closed; };
    boardHooks().refreshHintLabel = [&] { ++labels; };
    PuzzleBoard* b = bareBoard({"ARE", "EAT"}, "AERT");
    b->useHint();
    EXPECT_EQ(b->wordCells[0][0]->state == GridCell::kHinted, c.revealed);
    EXPECT_EQ(prefs().GetInt("Totalcoin"), c.coinsAfter);
    EXPECT_EQ(prefs().GetInt("luckhint4_4"), c.luckAfter);
    EXPECT_EQ(shops, c.shop ? 1 : 0);
    EXPECT_EQ(closed, c.popup ? 1 : 0);
    // The label is refreshed only when a free hint was spent, not for coins or a popup hint.
    EXPECT_EQ(labels, c.luck > 0 && !c.popup ? 1 : 0);
    EXPECT_EQ(prefs().HasKey("hintyd"), c.revealed);
  }
}

TEST_F(GameSceneTest, StarCountsAndSpellability) {
  struct Star { const char* word; int stars; };
  // The expected count is the number of lower-case letters, or of all letters if none is
  // lower-case: seAT gives 2 and TEA gives 3. Letters are counted, not bytes, so ÜBER gives 4.
  for (const Star& s : {Star{"TEa", 1}, Star{"TEA", 3}, Star{"seAT", 2}, Star{"tea", 3}, Star{"Rübe", 3},
                        Star{"ÜBER", 4}, Star{"", 0}})
    EXPECT_EQ(PuzzleBoard::starCount(s.word), s.stars) << s.word;

  // Each wheel letter can be used once per word. TREES fails for its second E and EASTS for its
  // second S, while words that are not on the board, such as RATES, still pass.
  PuzzleBoard* b = bareBoard({"ARE"}, "ETSAR");
  struct Can { const char* word; bool ok; };
  for (const Can& c : {Can{"RATES", true}, Can{"STARE", true}, Can{"TREES", false}, Can{"EAST", true},
                       Can{"EASTS", false}, Can{"", true}, Can{"X", false}})
    EXPECT_EQ(b->canSpell(c.word), c.ok) << c.word;
}

TEST_F(GameSceneTest, LetterCounts) {
  PuzzleBoard* b = openLevel(0);  // ARE EAT SEA TEA RATE SEAT on E T S A R
  auto counts = [&] {
    std::vector<int> out;
    for (auto& k : b->keys) out.push_back(k->lettersLeft);
    return out;
  };
  // Each key counts its letter's occurrences in words not yet found, in wheel order. E is in all
  // six words, T in four, S and R in two each. Finding EAT then lowers E, T and A by one.
  EXPECT_EQ(counts(), (std::vector<int>{6, 4, 2, 6, 2}));
  spell(b, "EAT");
  EXPECT_EQ(counts(), (std::vector<int>{5, 3, 2, 5, 2}));
  spell(b, "SEAT");
  EXPECT_EQ(counts(), (std::vector<int>{4, 2, 1, 4, 2}));
  b->countLettersLeft();  // recomputed from the unfound words: the same
  EXPECT_EQ(counts(), (std::vector<int>{4, 2, 1, 4, 2}));
}

TEST_F(GameSceneTest, SecondAfterInterstitialSignalOpensNothing) {
  int opened = 0;
  boardHooks().openLevelComplete = [&] { ++opened; };
  PuzzleBoard* b = openLevel(0);
  SharedState::interstitialClosed();
  SharedState::interstitialClosed();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(b->completionStarted);
  b->setEnabled(false);  // a disabled board no longer listens
  // Clearing the flag removes the guard against a second start, so only the disabled state can
  // keep the next signal from opening the flow.
  b->completionStarted = false;
  SharedState::interstitialClosed();
  EXPECT_EQ(opened, 1);
}

TEST_F(GameSceneTest, SafetyNetOpensTheFlowWhenAnAdLoaded) {
  int opened = 0;
  Strings trace;
  boardHooks().openLevelComplete = [&] { ++opened; };
  boardHooks().interstitialLoaded = [] { return true; };
  coreHooks().gaevent = [&](const std::string& t) { trace.push_back(t); };
  PuzzleBoard* b = openLevel(0);
  b->startRoutine(b->completionSafetyNet());
  // The routine waits about two seconds: at 1.9 s nothing has opened, at 2.1 s the flow has. A
  // second run must not open it again.
  engine->advance(1.9f);
  EXPECT_EQ(opened, 0);
  engine->advance(0.2f);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(trace, (Strings{"补救检测函数", "广告补救"}));
  b->startRoutine(b->completionSafetyNet());
  engine->advance(2.2f);
  EXPECT_EQ(opened, 1);
}

TEST_F(GameSceneTest, FrameInputJudgesOnReleaseAndRoutesTheBackKey) {
  int pauses = 0;
  bool popupTakesBack = false;
  boardHooks().openPause = [&] { ++pauses; return true; };
  boardHooks().routeBackToPopup = [&] { return popupTakesBack; };
  PuzzleBoard* b = openLevel(0);

  engine->input().pushTouch({0, eng::TouchPhase::Down, {540, 400}});
  engine->step();
  EXPECT_TRUE(WheelKey::state().fingerDown);
  // The text is set directly instead of swiping over keys, since what matters here is that the
  // release frame judges whatever the display holds.
  b->spelledWord.setText("EAT");
  engine->input().pushTouch({0, eng::TouchPhase::Up, {540, 400}});
  engine->step();
  EXPECT_FALSE(WheelKey::state().fingerDown);
  EXPECT_EQ(b->foundWords, (Strings{"EAT"}));

  // With the mask up the release is not judged; the display is just emptied.
  auto canvas = engine->persistentRoot()->addChild("Canvas");
  auto mask = canvas->addChild("zhepanl");
  b->spelledWord.setText("SEA");
  engine->input().pushTouch({0, eng::TouchPhase::Down, {540, 400}});
  engine->step();
  engine->input().pushTouch({0, eng::TouchPhase::Up, {540, 400}});
  engine->step();
  EXPECT_EQ(b->foundWords, (Strings{"EAT"}));
  EXPECT_TRUE(b->spelledWord.text().empty());
  // The mask must be down again before the next part, as it would keep a word from being judged.
  mask->setActive(false);

  // A swipe cut off by the pause is judged on return.
  b->spelledWord.setText("SEA");
  engine->setPaused(true);
  engine->setPaused(false);
  EXPECT_EQ(b->foundWords, (Strings{"EAT", "SEA"}));

  engine->input().pushBack();
  engine->step();
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(played().back(), 0);
  // When a popup takes the back key the pause screen must stay closed, so the count remains at 1.
  popupTakesBack = true;
  engine->input().pushBack();
  engine->step();
  EXPECT_EQ(pauses, 1);
  popupTakesBack = false;
  b->levelSolved = true;  // a solved level has no pause
  engine->input().pushBack();
  engine->step();
  EXPECT_EQ(pauses, 1);
}

// The first coordinate decides and the second only breaks ties, so (1, 9) comes before (2, 0).
TEST_F(GameSceneTest, PointOrdering) {
  EXPECT_LT(GridPoint(1, 9), GridPoint(2, 0));
  EXPECT_LT(GridPoint(1, 2), GridPoint(1, 3));
  EXPECT_EQ(GridPoint(4, 5), GridPoint(4, 5));
  EXPECT_NE(GridPoint(4, 5), GridPoint(5, 4));
}

}  // namespace
}  // namespace game::test
