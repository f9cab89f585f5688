/*
 * Exercises the multi-letter hint, which reveals every occurrence of one chosen letter on the
 * board, and its interplay with the basic hint. The first tests call the letter choice directly;
 * the others set stored values, open a level through the environment, which offers the tool, and
 * then press its button. A press is checked through the cell states, coins, saved progress and
 * flying letters, and the clock is then advanced to see the letters land and the pulse end. The
 * stored "mulhintLV" steers most set-ups: absent means never offered, -1 offered but unused, and a
 * level index means used on that level.
 */
#include "economy/hint_tools.h"

#include <gtest/gtest.h>

#include <set>

#include "hints_env.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;
using MultiLetterHintTest = HintEnv;

// Board order of this line: ELT, LET, TREE, LETTER. L is the letter (single on a wheel with
// repeats, 3 occurrences against R's 2); a 6-letter wheel costs 300 by default.
const std::string kLetterLine = "LETTER-LETTER;LET;TREE;ELT";

// One string per code point, so that a letter of several UTF-8 bytes stays whole.
Strings split(const std::string& s) {
  Strings out;
  for (char32_t c : plat::text::toU32(s)) out.push_back(plat::text::toUtf8(c));
  return out;
}

// The picker is called only for a tie and gets the number of tied letters. Running it with the
// indexes 0 to 2 must yield each letter of the three-way tie once; a case with a larger tie would
// need a longer loop.
TEST(MultiLetterChoice, ChoiceFollowsTheCountsOfTheSingleWheelLetters) {
  struct Case { const char* name; const char* wheel; Strings words; Strings candidates; };
  const Case cases[] = {
      {"no repeat: largest = second = 8, a tie of T, E, A", "TEAM",
       {"TEAM", "MEAT", "MATE", "TAME", "META", "EAT", "ATE", "TEA"}, {"T", "E", "A"}},
      {"repeats: the largest count wins", "LETTER", {"LETTER", "LET", "TREE", "ELT"}, {"L"}},
      {"no repeat: the second largest count wins (A 3, B 2, D 1)", "ABCD", {"AAB", "DAB"}, {"B"}},
      {"every wheel letter repeats: none", "AABB", {"AB", "BA"}, {}},
      {"the only single letter in the words is largest, no second: none", "ABC", {"AA"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) {
      int tied = 0;
      const std::string l = HintTools::chooseLetter(split(c.wheel), c.words, [&](int n) {
        tied = n;
        return i;
      });
      // Without a qualifying letter the result is an empty string, and the set stays empty for the
      // comparison after the loop.
      if (c.candidates.empty()) {
        EXPECT_EQ(l, "");
        continue;
      }
      seen.insert(l);
      // A single candidate is returned without asking the picker, so the count keeps its initial
      // 0.
      EXPECT_EQ(tied, c.candidates.size() > 1 ? static_cast<int>(c.candidates.size()) : 0);
    }
    EXPECT_EQ(seen, std::set<std::string>(c.candidates.begin(), c.candidates.end()));
  }
}

// The return value tells whether the wheel has repeats, and the flag adds the repeated letters
// after the single ones. In LETTER the second T comes before the second E, hence T, E. The output
// vector is reused, so each call must replace its old content.
TEST(MultiLetterChoice, SingleAndRepeatedWheelLetters) {
  Strings w;
  EXPECT_TRUE(HintTools::splitWheelLetters(split("LETTER"), w, false));
  EXPECT_EQ(w, (Strings{"L", "R"}));
  EXPECT_TRUE(HintTools::splitWheelLetters(split("LETTER"), w, true));
  EXPECT_EQ(w, (Strings{"L", "R", "T", "E"}));  // repeated in the order they repeat
  EXPECT_FALSE(HintTools::splitWheelLetters(split("TEAM"), w, false));
  EXPECT_EQ(w, (Strings{"T", "E", "A", "M"}));
  // X occurs in no word and is left out; R comes before A although A was asked for first.
  const auto counts = HintTools::countLetters({"RAT", "TAR", "ART"}, {"A", "R", "X"});
  EXPECT_EQ(counts, (std::vector<std::pair<std::string, int>>{{"R", 3}, {"A", 3}}));
}

// Each case opens a level with its own stored values and switches. The price follows the wheel
// size, 150, 200 or 300 for three, four or six letters, unless a test price replaces it; a stored
// test price of 0 withdraws the tool. The frog tutorial holds back just the very first offer.
TEST_F(MultiLetterHintTest, OfferedFromLevel30OnceAtItsPrice) {
  struct Case {
    const char* name;
    int level;
    std::string line;
    std::vector<std::pair<const char*, int>> stored;
    bool frogTutorial = false;
    bool abSwitch = true;
    bool shown;
    int price = 0;
    bool tutorial = false;   // first offer: the tutorial opens and the use is free
  };
  const std::string team = "TEAM-TEAM;MEAT;MATE;EAT";
  const Case cases[] = {
      {"first offer ever", kLevel, team, {}, false, true, true, 200, true},
      {"below level index 30", 29, team, {{"mulhintLV", -1}}, false, true, false},
      {"already used on this level", kLevel, team, {{"mulhintLV", kLevel}}, false, true, false},
      {"used on another level", kLevel, team, {{"mulhintLV", 12}}, false, true, true, 200},
      {"switched off by its test price", kLevel, team, {{"letterhintsprice5_2", 0}}, false, true, false},
      {"test price", kLevel, team, {{"letterhintsprice5_2", 77}, {"mulhintLV", -1}}, false, true, true, 77},
      {"frog tutorial before the first offer", kLevel, team, {}, true, true, false},
      {"frog tutorial after the first offer", kLevel, team, {{"mulhintLV", -1}}, true, true, true, 200},
      {"three wheel letters", kLevel, "ACT-ACT;CAT", {{"mulhintLV", -1}}, false, true, false},
      {"three wheel letters allowed", kLevel, "ACT-ACT;CAT", {{"mulhintLV", -1}, {"wordtest5_1", 1}}, false, true, true,
       150},
      {"A/B switch off", kLevel, team, {{"mulhintLV", -1}}, false, false, false},
      {"six wheel letters", kLevel, kLetterLine, {{"mulhintLV", -1}}, false, true, true, 300},
      {"no letter qualifies", kLevel, "AABB-ABBA;BABA", {{"mulhintLV", -1}}, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The store outlives a case, so keys left by the previous one would change the offer.
    prefs().DeleteKey("mulhintLV");
    prefs().DeleteKey("letterhintsprice5_2");
    prefs().DeleteKey("wordtest5_1");
    for (auto& [k, v] : c.stored) prefs().SetInt(k, v);
    SharedState::state().hintToolsTestOn = c.abSwitch;
    int tutorials = 0;
    // Set before the level opens, because the tutorial is started during the level set-up.
    hintHooks().openMultiLetterTutorial = [&] { ++tutorials; };
    const bool opened = [&] {
      if (holder) holder->destroyNow();
      LevelData::state().levelLines[static_cast<std::size_t>(c.level)] = c.line;
      frogTutorialNext(c.frogTutorial);
      openLevel(c.level);  // the level set-up offers the tool
      return tutorials > 0;
    }();
    EXPECT_EQ(tool->buttonShown(), c.shown);
    EXPECT_EQ(tool->usable, c.shown);
    EXPECT_EQ(opened, c.tutorial);
    EXPECT_EQ(tutorials, c.tutorial ? 1 : 0);
    // Price and letter are compared only where the tool is offered.
    if (!c.shown) continue;
    EXPECT_EQ(tool->price, c.price);
    EXPECT_EQ(textOf(tool->priceText), std::to_string(c.price));
    EXPECT_EQ(textOf(tool->letterText), tool->chosenLetter);
    EXPECT_FALSE(tool->chosenLetter.empty());
    // Being offered stores -1, also over the 12 left by a use on another level.
    EXPECT_EQ(prefs().GetInt("mulhintLV"), -1);
  }
  // This state is shared beyond the test, and the last cases switch it both ways, so it is put
  // back on.
  SharedState::state().hintToolsTestOn = true;
}

TEST_F(MultiLetterHintTest, ALeftOverButtonHidesWhereTheToolIsNotOffered) {
  prefs().SetInt("mulhintLV", -1);
  level(kLetterLine);
  ASSERT_TRUE(tool->buttonShown());
  // Level index 12 is below the first index with the tool, so the button shown by the previous
  // level must go.
  level(kLetterLine, 12);
  EXPECT_FALSE(tool->buttonShown());
  EXPECT_FALSE(tool->usable);
}

TEST_F(MultiLetterHintTest, AUseRevealsEveryOccurrenceOfItsLetter) {
  prefs().SetInt("mulhintLV", -1);
  prefs().SetInt("Totalcoin", 1000);
  MainLevelBoard* b = level(kLetterLine);
  ASSERT_EQ(b->levelWords, (Strings{"ELT", "LET", "TREE", "LETTER"}));
  ASSERT_EQ(tool->chosenLetter, "L");
  // Drops the sounds of the level set-up, so that the list below holds only those of the press.
  audio->played.clear();

  tool->multiLetterButtonPressed();
  // One digit per cell: 0 is empty, 3 a letter still flying, 1 a letter that has landed. L is the
  // second letter of ELT and the first of LET and LETTER; TREE has none.
  EXPECT_EQ(states(b), (Strings{"030", "300", "0000", "300000"}));
  EXPECT_EQ(prefs().GetInt("Totalcoin"), 700);
  EXPECT_EQ(prefs().GetInt("mulhintLV"), kLevel);
  EXPECT_EQ(audio->played, (std::vector<int>{0, 0, 10}));
  // Progress is saved at the press, while the letters are still in the air.
  EXPECT_EQ(prefs().GetString("FinishWord"), ";0L0,L00,0000,L00000,");
  EXPECT_EQ(tool->handledCells, (std::vector<GridPoint>{{0, 1}, {1, 0}, {3, 0}}));
  EXPECT_EQ(hintButton->childCount(), 2);  // no basic-hint letters flew
  ASSERT_TRUE(tool->button());
  EXPECT_EQ(tool->button()->childCount(), 2 + 3);  // three flying letters leave the tool

  engine->advance(0.5f);
  EXPECT_EQ(states(b), (Strings{"010", "100", "0000", "100000"}));
  EXPECT_EQ(b->cellAt(3, 0)->letter, "L");
  EXPECT_TRUE(b->foundWords.empty());

  tool->multiLetterButtonPressed();  // used: a second press does nothing
  EXPECT_EQ(prefs().GetInt("Totalcoin"), 700);
  EXPECT_TRUE(tool->buttonShown());
  // 0.5 + 1.2 = 1.7 s since the press, just past the end of the pulse.
  engine->advance(1.2f);  // the pulse ends after 1.6 s and hides the button
  EXPECT_FALSE(tool->buttonShown());
}

// The L is the only cell missing from each word prepared here, so the use completes it. Found
// words come in board order, not in the order they were opened: ELT precedes LET although LET is
// listed first. In the last case TREE has no L and is already full, yet it must be counted too for
// the level to be solved.
TEST_F(MultiLetterHintTest, WordsThatBecomeFullAreFound) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::vector<int>>> open;  // letters open before the use
    Strings found;
    bool solved;
  };
  const Case cases[] = {
      {"nothing else open", {}, {}, false},
      {"E and T of LET open", {{"LET", {1, 2}}}, {"LET"}, false},
      {"two words completed at once", {{"LET", {1, 2}}, {"ELT", {0, 2}}}, {"ELT", "LET"}, false},
      {"the last letters of the level",
       {{"LET", {1, 2}}, {"ELT", {0, 2}}, {"TREE", {0, 1, 2, 3}}, {"LETTER", {1, 2, 3, 4, 5}}},
       {"ELT", "LET", "TREE", "LETTER"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case stored its use on this same level, which would keep the tool from being
    // offered.
    prefs().SetInt("mulhintLV", -1);
    prefs().SetInt("Totalcoin", 1000);
    prefs().DeleteKey("FinishNum");
    mask->setActive(false);
    int completeFlows = 0;
    boardHooks().openLevelComplete = [&] { ++completeFlows; };
    MainLevelBoard* b = level(kLetterLine);
    drawCells(b);
    for (auto& [w, cols] : c.open) openLetters(b, row(b, w), cols);
    ASSERT_EQ(tool->chosenLetter, "L");
    tool->multiLetterButtonPressed();
    EXPECT_EQ(b->foundWords, c.found);
    EXPECT_EQ(b->levelSolved, c.solved);
    EXPECT_EQ(mask->activeSelf(), c.solved);
    if (c.solved) {
      EXPECT_FLOAT_EQ(mask->color.a, 0.0001f);
      // The next level is stored and the saved progress removed at the press, before the letters
      // have landed.
      EXPECT_EQ(prefs().GetInt("nowL"), kLevel + 1);
      EXPECT_FALSE(prefs().HasKey("FinishWord"));
      EXPECT_FALSE(tool->pulse.active());  // no pulse on a solved level
    } else {
      EXPECT_TRUE(tool->pulse.active());
    }
    // The longest word has six letters, so its last one turns by about 0.5 + 6 * 0.02 = 0.62 s.
    engine->advance(0.7f);  // 0.5 s, then one letter every 0.02 s
    for (auto& w : c.found) EXPECT_EQ(states(b)[static_cast<std::size_t>(row(b, w))], std::string(w.size(), '2')) << w;
    engine->advance(2.f);
    EXPECT_EQ(b->revealsFinished, static_cast<int>(c.found.size()));
    // The level ends once, however many words the use completed.
    EXPECT_EQ(completeFlows, c.solved ? 1 : 0);
  }
}

// The tutorial's use costs nothing and leaves both counters alone. Otherwise a free use is taken
// before coins, and coins are charged only if they cover the price: 350 leaves 50, 300 leaves 0,
// and 299 opens the shop and changes nothing.
TEST_F(MultiLetterHintTest, PaymentOrderTutorialThenFreeUsesThenCoins) {
  struct Case {
    const char* name;
    bool firstOffer;
    int luck;
    int coins;
    int coinsAfter;
    int luckAfter;
    bool used;
    std::string label;    // the price label's text before the use
  };
  const Case cases[] = {
      {"coins", false, 0, 350, 50, 0, true, "300"},
      {"exactly the price", false, 0, 300, 0, 0, true, "300"},
      {"too few coins: the shop", false, 0, 299, 299, 0, false, "300"},
      {"a free use first", false, 2, 1000, 1000, 1, true, "x2"},
      {"a free use without coins", false, 1, 0, 0, 0, true, "x1"},
      {"the tutorial's use is free", true, 0, 0, 0, 0, true, "300"},
      {"the tutorial's use leaves the free uses", true, 2, 0, 0, 2, true, "x2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the key the next level counts as the first offer, which makes the use free.
    if (c.firstOffer) prefs().DeleteKey("mulhintLV");
    else prefs().SetInt("mulhintLV", -1);
    prefs().SetInt("luckletterhint4_4", c.luck);
    prefs().SetInt("Totalcoin", c.coins);
    int shops = 0;
    // Counts the call and reports true, since the counter is at least 1 by then.
    boardHooks().openShop = [&] { return ++shops > 0; };
    MainLevelBoard* b = level(kLetterLine);
    const bool luckShown = c.luck > 0;
    EXPECT_EQ(shown(tool->freeUsesText), luckShown);
    EXPECT_EQ(shown(tool->priceText), !luckShown);
    EXPECT_EQ(luckShown ? textOf(tool->freeUsesText) : textOf(tool->priceText), c.label);

    audio->played.clear();
    tool->multiLetterButtonPressed();
    EXPECT_EQ(audio->played, c.used ? (std::vector<int>{0, 0, 10}) : (std::vector<int>{0}));
    EXPECT_EQ(prefs().GetInt("Totalcoin"), c.coinsAfter);
    EXPECT_EQ(prefs().GetInt("luckletterhint4_4"), c.luckAfter);
    EXPECT_EQ(shops, c.used ? 0 : 1);
    // A press refused for lack of coins keeps -1, so the tool can still be used on this level.
    EXPECT_EQ(prefs().GetInt("mulhintLV"), c.used ? kLevel : -1);
    EXPECT_EQ(tool->usable, !c.used);
    EXPECT_EQ(states(b)[0], c.used ? "030" : "000");
    // After a paid-for free use the label shows the new count, or the coin price again once none
    // is left.
    if (c.used && !c.firstOffer && c.luck > 0) {
      EXPECT_EQ(shown(tool->freeUsesText), c.luckAfter > 0);
      if (c.luckAfter > 0) EXPECT_EQ(textOf(tool->freeUsesText), "x" + std::to_string(c.luckAfter));
      else EXPECT_EQ(textOf(tool->priceText), "300");
    }
  }
}

TEST_F(MultiLetterHintTest, PressesDuringASwipeOrUnderAPopup) {
  prefs().SetInt("mulhintLV", -1);
  prefs().SetInt("Totalcoin", 1000);
  MainLevelBoard* b = level(kLetterLine);
  // A selected key stands for a swipe in progress; the press must then be ignored and the tool
  // stay usable.
  b->keys[0]->selected = true;
  tool->multiLetterButtonPressed();
  EXPECT_EQ(prefs().GetInt("Totalcoin"), 1000);
  EXPECT_TRUE(tool->usable);
  b->keys[0]->selected = false;

  bool popup = true;
  int closed = 0;
  boardHooks().popupOpen = [&] { return popup; };
  // Clears the flag as a real close would, so popupOpen answers false afterwards. The same press
  // then goes on and is stored as this level's use.
  boardHooks().closeTopPopup = [&] {
    ++closed;
    popup = false;
  };
  tool->multiLetterButtonPressed();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(textOf(tool->priceText), "Free");
  EXPECT_EQ(prefs().GetInt("mulhintLV"), kLevel);
}

// Every L is open beforehand, so the use has no letter to write and just marks the cells. The word
// spelled next contains no L: any written word ends the outline, not only one that crosses a
// marked cell.
TEST_F(MultiLetterHintTest, OpenCellsAreOutlinedAndPulsedUntilTheNextWord) {
  prefs().SetInt("mulhintLV", -1);
  prefs().SetInt("Totalcoin", 1000);
  MainLevelBoard* b = level(kLetterLine);
  drawCells(b);
  openLetters(b, row(b, "LETTER"), {0});
  openLetters(b, row(b, "ELT"), {1});
  openLetters(b, row(b, "LET"), {0});
  const Strings before = states(b);
  tool->multiLetterButtonPressed();
  EXPECT_EQ(states(b), before);  // nothing to write
  // The counter stands at -1 after a use that completes no word.
  EXPECT_EQ(tool->wordsSinceUse, -1);
  auto frame = [&](int w, int i) { return b->cellAt(w, i)->node()->find("kuang")->activeSelf(); };
  EXPECT_TRUE(frame(0, 1));
  EXPECT_TRUE(frame(3, 0));
  // The E beside the L of LETTER was not handled, so it gets no outline.
  EXPECT_FALSE(frame(3, 1));
  engine->advance(0.3f);
  EXPECT_NEAR(b->cellAt(3, 0)->node()->scale.x, HintTools::kPulseScaleUp, 0.01f);
  EXPECT_FLOAT_EQ(b->cellAt(3, 1)->node()->scale.x, 1.f);

  spell(b, "TREE");  // a word is written: the outline and the pulse end
  EXPECT_FALSE(frame(0, 1));
  EXPECT_FALSE(frame(3, 0));
  EXPECT_FLOAT_EQ(b->cellAt(3, 0)->node()->scale.x, 1.f);
  EXPECT_TRUE(tool->handledCells.empty());
  // The button goes with the pulse, only 0.3 s after the press instead of at 1.6 s.
  EXPECT_FALSE(tool->buttonShown());
}

TEST_F(MultiLetterHintTest, OutlinedOpenCellsKeepTheirOwnColour) {
  // A cell open before the use (hinted or solved) is outlined, never tinted: its own sprite
  // and letter colour stay, and no drawn part of the outline lies over its middle.
  for (int state : {GridCell::kHinted, GridCell::kSolved}) {
    SCOPED_TRACE(state);
    prefs().SetInt("mulhintLV", -1);
    prefs().SetInt("Totalcoin", 1000);
    MainLevelBoard* b = level(kLetterLine);
    drawCells(b);
    GridCell* open = b->cellAt(row(b, "LETTER"), 0);
    open->setLetter("L", state);
    // Lets the cell settle before its sprite and colour are recorded for the comparison.
    engine->step();
    eng::Node* cell = open->node();
    const std::string sprite = cell->image->sprite;
    const eng::Color letter = cell->find("letter")->color;
    tool->multiLetterButtonPressed();
    // These are steps, not absolute times: the checks fall at 0, 0.5 and 2.5 s.
    for (float t : {0.f, 0.5f, 2.f}) {  // during the pulse and after it
      engine->advance(t);
      eng::Node* frame = cell->find("kuang");
      ASSERT_TRUE(frame->activeSelf());
      EXPECT_EQ(cell->image->sprite, sprite);
      EXPECT_EQ(cell->find("letter")->color, letter);
      // Read anew in each round, because the pulse scales the cell and its outline.
      const eng::Rect r = cell->worldRect();
      const eng::Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
      int bars = 0;
      for (const auto& bar : frame->children()) {
        if (!bar->activeSelf() || !bar->image) continue;
        ++bars;
        const eng::Rect br = bar->worldRect();
        EXPECT_FALSE(br.contains(middle)) << bar->name();
        // A second point, 30 % in from one corner, catches a bar that misses the middle but
        // reaches too far into the cell.
        EXPECT_FALSE(br.contains({r.x + r.w * 0.3f, r.y + r.h * 0.3f})) << bar->name();
        EXPECT_GT(br.w * br.h, 0.f);
      }
      EXPECT_EQ(bars, 4);
      EXPECT_FALSE(frame->image.has_value()) << "the frame itself paints nothing over the cell";
    }
  }
}

// The L of LETTER was open and is outlined, while the L just written into ELT is not. In the
// second half the same open L stays plain, because the use also completes LET, which counts as the
// next word.
TEST_F(MultiLetterHintTest, NewLettersAreNotOutlinedAndAWordEndsThePulse) {
  prefs().SetInt("mulhintLV", -1);
  prefs().SetInt("Totalcoin", 1000);
  MainLevelBoard* b = level(kLetterLine);
  drawCells(b);
  openLetters(b, row(b, "LETTER"), {0});
  tool->multiLetterButtonPressed();
  EXPECT_EQ(tool->wordsSinceUse, -1);
  EXPECT_TRUE(b->cellAt(3, 0)->node()->find("kuang")->activeSelf());
  EXPECT_FALSE(b->cellAt(0, 1)->node()->find("kuang")->activeSelf());

  // A use that completes a word writes it: nothing is outlined, the pulse runs its course.
  prefs().SetInt("mulhintLV", -1);
  b = level(kLetterLine);
  drawCells(b);
  openLetters(b, row(b, "LET"), {1, 2});
  openLetters(b, row(b, "LETTER"), {0});
  tool->multiLetterButtonPressed();
  EXPECT_EQ(tool->wordsSinceUse, 1);
  EXPECT_FALSE(b->cellAt(3, 0)->node()->find("kuang")->activeSelf());
  engine->advance(1.7f);
  EXPECT_FALSE(tool->buttonShown());
  EXPECT_FLOAT_EQ(b->cellAt(3, 0)->node()->scale.x, 1.f);
}

TEST_F(MultiLetterHintTest, BasicHintRevealsThroughTheTool) {
  prefs().SetInt("mulhintLV", -1);
  prefs().SetInt("Totalcoin", 1000);
  MainLevelBoard* b = level(kLetterLine);
  EXPECT_EQ(textOf(tool->hintPriceText), "100");
  EXPECT_FALSE(shown(tool->hintFreeUsesText));
  int frogs = 0;
  hintHooks().frogHintUsed = [&] { ++frogs; };

  b->useHint();  // first letter of the first word: E of ELT
  EXPECT_EQ(states(b)[0], "300");
  // Two labels belong to the button; the third child is the letter in flight.
  EXPECT_EQ(hintButton->childCount(), 3);  // labels and the flying letter
  EXPECT_EQ(prefs().GetString("FinishWord"), ";E00,000,0000,000000,");
  EXPECT_EQ(frogs, 1);
  engine->advance(0.5f);
  EXPECT_EQ(states(b)[0], "100");
  EXPECT_EQ(b->cellAt(0, 0)->letter, "E");
  engine->advance(0.1f);
  EXPECT_EQ(hintButton->childCount(), 2);  // it landed

  prefs().SetInt("luckhint4_4", 3);
  // The counter was changed directly in the store, so the labels must be refreshed by hand; the
  // hint below updates them itself.
  tool->refreshLabels(0);
  EXPECT_EQ(textOf(tool->hintFreeUsesText), "x3");
  b->useHint();  // a free hint: the label follows the counter
  EXPECT_EQ(textOf(tool->hintFreeUsesText), "x2");
  EXPECT_TRUE(shown(tool->hintFreeUsesText));
  EXPECT_FALSE(shown(tool->hintPriceText));

  // The hint that fills the last cell of a word finds it.
  openLetters(b, row(b, "LET"), {1, 2});
  // Pins where the search begins, so that the result does not depend on where the two earlier
  // hints left it.
  b->hintSearchStart = GridPoint(0, 0);
  b->useHint();
  EXPECT_EQ(b->foundWords, (Strings{"LET"}));
  engine->advance(2.f);
  EXPECT_EQ(states(b)[1], "222");
  EXPECT_EQ(b->revealsFinished, 1);
}

TEST_F(MultiLetterHintTest, AWordFoundWhileAHintLetterFliesStaysSolved) {
  prefs().SetInt("Totalcoin", 1000);
  MainLevelBoard* b = level(kLetterLine);
  b->useHint();  // E of ELT flies
  engine->advance(0.1f);
  spell(b, "ELT");
  engine->advance(1.f);
  EXPECT_EQ(states(b)[0], "222");
}

}  // namespace
}  // namespace game::test
