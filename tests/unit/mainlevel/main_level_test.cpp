// The main-level flow around the board's set-up: the prompt chain after the set-up, the
// reminder word, cell touches, skipping, and the board screen's hint-tool arrangement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../board/board_env.h"
#include "board/themed_main_board.h"
#include "shell/shell_scenes.h"
#include "board/main_level_hooks.h"
#include "ui/popup.h"

namespace game::test {
namespace {

class MainLevelTest : public BoardEnv {
 protected:
  void SetUp() override {
    BoardEnv::SetUp();
  }
  void TearDown() override {
    // The screen must go while the engine of the base fixture still runs, so it is destroyed
    // before BoardEnv::TearDown.
    if (screen) screen->destroyNow();
    screen.reset();
    BoardEnv::TearDown();
  }

  // The whole board screen on level `level`, after one frame.
  ThemedMainBoard* openScreen(int level) {
    // The level reaches the scene through the shared state, not as an argument, so it is set
    // before the scene is built.
    SharedState::state().level = level;
    screen = engine->persistentRoot()->addChild("screen");
    buildGameScene(*screen);
    engine->step();
    // The cast gives null when there is no current board or it is of another type, so callers
    // check the result before they rely on the screen.
    return dynamic_cast<ThemedMainBoard*>(PuzzleBoard::current());
  }
  // A node that is missing also counts as not shown, so a false result does not prove that the
  // node exists.
  bool shown(const std::string& name) const {
    eng::Node* n = screen->find(name);
    return n && n->activeSelf();
  }

  eng::NodePtr screen;
};

TEST_F(MainLevelTest, PromptChainStopsAtTheFirstThatOpens) {
  // Each prompt answers "opened" when its name is in `opens`; the log keeps the order asked.
  struct Case { std::vector<std::string> opens; std::vector<std::string> asked; };
  // The expected list is the full order cut off after the first prompt that opens. With daily and
  // twenty both willing, mul, lf and rate decline, daily opens, and twenty is not asked.
  const Case cases[] = {
      {{}, {"mul", "lf", "rate", "daily", "special", "twenty", "luck"}},
      {{"lf"}, {"mul", "lf"}},
      {{"rate"}, {"mul", "lf", "rate"}},
      {{"daily", "twenty"}, {"mul", "lf", "rate", "daily"}},
      {{"twenty"}, {"mul", "lf", "rate", "daily", "special", "twenty"}},
      {{"mul"}, {"mul"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> asked;
    auto slot = [&](const char* name) {
      // The name is copied because slot's parameter ends with the call, while asked and c are held
      // by reference and live until the case is over.
      return [&asked, &c, name] {
        asked.push_back(name);
        return std::find(c.opens.begin(), c.opens.end(), name) != c.opens.end();
      };
    };
    // Every hook is replaced in each case, because the ones from the case before refer to that
    // case's own list.
    auto& m = mainLevelHooks();
    m.mulTutorialRunning = slot("mul");
    m.letterFrequencyGuide = slot("lf");
    m.openRate = slot("rate");
    m.dailyChallengeCheck = slot("daily");
    m.levelSpecial = slot("special");
    m.normalTwenty = slot("twenty");
    m.luckTime = slot("luck");
    // The board of the previous case is removed first, so that only the new set-up runs the chain.
    if (holder) holder->destroyNow();
    openLevel(1);
    EXPECT_EQ(asked, c.asked) << ::testing::PrintToString(c.opens);
  }
}

TEST_F(MainLevelTest, FrogTutorialEndsTheChainBeforeAnyPrompt) {
  boardHooks().frogActive = [] { return true; };
  int created = 0, asked = 0;
  bool toolToldFrog = false;
  auto& m = mainLevelHooks();
  m.frogCreate = [&](eng::Node*, float) { ++created; };
  m.openFrogTutorial = [] { return true; };
  // The prompt declines after counting, so a count of zero can only mean that the chain never
  // reached it.
  m.openRate = [&] { return ++asked, false; };
  // Notes the flag the set-up passes to the hint tool, then answers false.
  boardHooks().hintToolInit = [&](bool frog) { return toolToldFrog = frog, false; };
  openLevel(1);
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(toolToldFrog);
  EXPECT_EQ(asked, 0);
  // Once the frog tutorial has run, the chain goes on.
  prefs().SetInt("4_3frogyd", 1);
  // The hooks still say that the frog is active and its tutorial opens; this stored mark alone
  // makes the second set-up pass false to the tool and go on to the rate prompt.
  holder->destroyNow();
  openLevel(1);
  EXPECT_FALSE(toolToldFrog);
  EXPECT_EQ(asked, 1);
}

TEST_F(MainLevelTest, ReminderWordIsTheFirstUnsolvedWord) {
  std::vector<std::string> told;
  mainLevelHooks().reminderWord = [&](const std::string& w) { told.push_back(w); };
  auto* b = openLevel(0);  // ARE EAT SEA TEA RATE SEAT
  // Calling back() on an empty list would be undefined, so the test stops here if the hook was not
  // called during the set-up.
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), "ARE");
  spell(b, "ARE");
  // The word is worked out from the solved state at the time of the call: with ARE solved, the
  // next one in level order is EAT. With no word left the answer is an empty string.
  EXPECT_EQ(b->reminderWord(), "EAT");
  for (const char* w : {"EAT", "SEA", "TEA", "RATE", "SEAT"}) spell(b, w);
  EXPECT_EQ(b->reminderWord(), "");
}

TEST_F(MainLevelTest, CellTouchOpensTheMeaningPurchaseUnlessAPopupIsOpen) {
  // Keeps copies, since the hook receives its arguments by reference and the calls are checked
  // later.
  struct Call { std::string word; std::vector<int> letters; };
  std::vector<Call> calls;
  auto& m = mainLevelHooks();
  m.openMeaningPurchase = [&](const std::string& w, const std::vector<int>& l) { calls.push_back({w, l}); };
  std::string top;
  bool popup = false;
  int tutorialClosed = 0;
  m.topPopupName = [&] { return top; };
  m.closeDictionaryTutorial = [&] { ++tutorialClosed; };
  boardHooks().popupOpen = [&] { return popup; };
  auto* b = openLevel(0);
  b->cellAt(1, 1)->setLetter("A", GridCell::kHinted);  // EAT: the A is open
  b->openMeaning(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].word, "EAT");
  // The list holds the columns still closed: with the A at column 1 open, 0 and 2 remain.
  EXPECT_EQ(calls[0].letters, (std::vector<int>{0, 2}));
  popup = true;
  // With a popup open, the name of the top one decides. Pause blocks the touch and the count stays
  // at one.
  top = "Pause";
  b->openMeaning(1);
  EXPECT_EQ(calls.size(), 1u);
  // This popup lets the touch through, and the tutorial is closed once on the way.
  top = "Dicyd";
  b->openMeaning(2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].word, "SEA");
  // SEA has no open letter, and the list arrives empty instead of as 0, 1, 2.
  EXPECT_TRUE(calls[1].letters.empty());
  EXPECT_EQ(tutorialClosed, 1);
  // The popup that lets touches through is still on top, so only the row number can stop this
  // call.
  b->openMeaning(99);  // out of range: nothing
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MainLevelTest, SkippingRecordsTheLevelAndOpensTheNext) {
  int interstitials = 0;
  boardHooks().afterLevelInterstitial = [&] { ++interstitials; };
  auto* b = openLevel(0);
  b->skipLevel();
  // Levels count from zero, so the skip of level 0 stores 1 both as the number finished and as the
  // current level.
  EXPECT_EQ(SharedState::state().level, 1);
  EXPECT_EQ(prefs().GetInt("finishnum"), 1);
  EXPECT_EQ(prefs().GetInt("nowL"), 1);
  EXPECT_FALSE(boardHooks().newLevelFinished);
  EXPECT_EQ(interstitials, 0);  // a skip shows no ad
  // The same board object is refilled with the next level, so b stays valid after the skip.
  EXPECT_EQ(b->levelWords, (std::vector<std::string>{"ACT", "CAT"}));  // the fixture's level 2
}

TEST_F(MainLevelTest, HintToolsArrangedByTheSwitches) {
  struct Case {
    std::optional<int> lf, lh;
    bool switchOn;
    int level;
    bool keyTool, noLF, noLFPrice, shop;
  };
  // With the switch on, the key tool shows unless the first price is 0 and the second is not; then
  // mulhintbtn_NoLF takes its place without a price. With the switch off both are hidden and the
  // shop button shows.
  const Case cases[] = {
      {std::nullopt, std::nullopt, true, 2, true, false, true, false},
      {0, 80, true, 2, false, true, false, false},
      {0, 0, true, 2, true, false, true, false},
      {120, 80, true, 2, true, false, true, false},
      {std::nullopt, std::nullopt, false, 2, false, false, true, true},
      {0, 80, false, 2, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.lf ? *c.lf : -1) << "/" << (c.lh ? *c.lh : -1) << " " << c.switchOn);
    if (screen) screen->destroyNow();
    // The stored values last from case to case, so they are removed first; an empty optional then
    // really means that nothing is stored.
    prefs().DeleteKey("letterfrequency5_2");
    prefs().DeleteKey("letterhintsprice5_2");
    if (c.lf) prefs().SetInt("letterfrequency5_2", *c.lf);
    if (c.lh) prefs().SetInt("letterhintsprice5_2", *c.lh);
    SharedState::state().hintToolsTestOn = c.switchOn;
    ASSERT_NE(openScreen(c.level), nullptr);
    EXPECT_EQ(shown("buykeybtn"), c.keyTool);
    EXPECT_EQ(shown("mulhintbtn_NoLF"), c.noLF);
    // Asked by full path because several buttons have a child called Text. The label has its own
    // flag, which can be on while its button is hidden, as in the first row.
    EXPECT_EQ(screen->findPath("Canvas/Mulhint/mulhintbtn_NoLF/Text")->activeSelf(), c.noLFPrice);
    EXPECT_EQ(shown("shangckeybtn"), c.shop);
  }
  // The switch lives in the shared state, so it is turned on again after the rows that turn it
  // off.
  SharedState::state().hintToolsTestOn = true;
}

// The six-level fixture only reaches below index 16, where the tool is always off.
TEST_F(MainLevelTest, LetterFrequencyButtonOffOnEarlyLevels) {
  struct Case { int level; std::optional<int> lf; bool cover, price; std::string priceText; };
  const Case cases[] = {
      {2, std::nullopt, true, false, ""},
      {4, 150, true, false, ""},  // a stored price does not matter below 16
  };
  for (const auto& c : cases) {
    if (screen) screen->destroyNow();
    // Without this, the row with no price could read one stored earlier.
    prefs().DeleteKey("letterfrequency5_2");
    if (c.lf) prefs().SetInt("letterfrequency5_2", *c.lf);
    auto* b = openScreen(c.level);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(shown("zheim"), c.cover);
    EXPECT_EQ(screen->findPath("Canvas/buykeybtn/Text")->activeSelf(), c.price);
    // The button is still in the scene on these levels, but it must not react to a tap.
    EXPECT_FALSE(screen->find("buykeybtn")->button->interactable);
  }
}

}  // namespace
}  // namespace game::test
