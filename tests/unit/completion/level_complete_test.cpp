// The level-complete popup: leaves per level, the pack step's moments on virtual time, the
// pack reward and the gift box, replays, the two flags, Next (once, not early, the back key),
// the video layouts, and the all-levels notice after the last level of a language.
#include "completion_env.h"

#include <cmath>

namespace game::test {
namespace {

// Adds sampling helpers to the fixture. The pointer open() returns is good until the popup has
// closed, so tests read through p before the run that follows next() and ask
// LevelCompletePopup::current() afterwards.
class LevelComplete : public CompletionEnv {
 protected:
  // Records, frame by frame, the first moment (since `from`) each watched thing is true.
  struct Watch {
    const char* what;
    std::function<bool()> seen;
    double at = -1;
  };
  // Samples before stepping, so a condition that already holds on entry gets the current time.
  // Once recorded, a condition is not asked again and keeps its first time even if it turns false
  // later.
  void watch(std::vector<Watch>& ws, double from, double seconds) {
    const double end = engine->timePrecise() + seconds;
    while (engine->timePrecise() < end) {
      for (auto& w : ws)
        if (w.at < 0 && w.seen()) w.at = engine->timePrecise() - from;
      engine->step();
    }
  }
  static eng::Node* box(LevelCompletePopup* p) { return p->packPanel.lock()->find("box"); }
  // An expired reference counts as not shown, so a test may ask about a node that is already
  // destroyed.
  static bool shown(const eng::NodeRef& r) {
    auto n = r.lock();
    return n && n->activeSelf();
  }
  // Runs until Next is usable, presses it and lets the popup close.
  void pressNextWhenReady(LevelCompletePopup* p) {
    // With from = 0 the result is the absolute time, and -1 alone means a timeout. A failed ASSERT
    // leaves just this helper: Next is not pressed, but the calling test goes on.
    ASSERT_GE(firstTime([p] { return p->nextUsable; }, 0, 8), 0) << "Next never became usable";
    p->next();
    run(0.5);
  }
};

// The indices sit on both sides of the borders between bands, so an off-by-one shows: index 9
// still pays 2 leaves, index 10 pays 3.
TEST_F(LevelComplete, LeavesPerLevelAddUpToTheTree) {
  const std::pair<int, int> cases[] = {{0, 2},  {9, 2},   {10, 3},  {34, 3},  {35, 4}, {194, 4},
                                       {195, 6}, {434, 6}, {435, 8}, {954, 8}, {955, 10}, {2914, 10}};
  for (auto [level, leaves] : cases) EXPECT_EQ(LevelCompletePopup::leavesForLevel(level), leaves) << "level " << level;
  // leavesFor(n) is the total after n finished levels, so its growth from f to f + 1 must equal
  // what level index f pays. The range runs past 955, where the last tested band begins.
  for (int f = 0; f < 1200; ++f)
    ASSERT_EQ(WordTree::leavesFor(f + 1) - WordTree::leavesFor(f), LevelCompletePopup::leavesForLevel(f)) << "level " << f;
}

// Checks the plan as plain numbers, with no popup open. A time of -1 marks a moment that does not
// take place: no coins to fly, or no reward because the pack is incomplete.
TEST_F(LevelComplete, PackStepPlanTable) {
  struct Case {
    int leaves, coins;
    bool pageF, complete;
    float bar, coinsAt, fill, box, reward;
  };
  // In the first row the bar starts at 1.0 and 4 leaves take 0.1 s each, so the coins go at 1.4;
  // 12 coins hold the fill back by 0.5 + 12 * 0.1 = 1.7 s, to 3.1, and the box follows 0.6 s later
  // at 3.7. With no coins the fill starts at 1.4 instead. A completed pack moves the bar to 1.7
  // and puts the reward 2.6 s after the box, as from 2.5 to 5.1.
  const Case cases[] = {
      {4, 12, false, false, 1.0f, 1.4f, 3.1f, 3.7f, -1},
      {4, 0, false, false, 1.0f, -1, 1.4f, 2.0f, -1},
      {2, 0, true, true, 1.7f, -1, 1.9f, 2.5f, 5.1f},
      {10, 25, true, true, 1.7f, 2.7f, 5.7f, 6.3f, 8.9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.leaves << " leaves, " << c.coins << " coins, pack " << c.pageF);
    const auto p = LevelCompletePopup::planPackStep(c.leaves, c.coins, c.pageF, c.complete);
    EXPECT_NEAR(p.barAt, c.bar, 1e-4);
    EXPECT_NEAR(p.leavesAt, c.bar - 0.5f, 1e-4) << "leaf k leaves 0.1 k s before the bar takes it";
    EXPECT_NEAR(p.coinsAt, c.coinsAt, 1e-4);
    EXPECT_NEAR(p.fillAt, c.fill, 1e-4);
    EXPECT_NEAR(p.boxAt, c.box, 1e-4);
    EXPECT_NEAR(p.rewardAt, c.reward, 1e-4);
  }
}

TEST_F(LevelComplete, TimelineMomentsHoldOnVirtualTime) {
  // Level index 40 pays 4 leaves and does not end its pack; its bonus words pay 12 coins.
  levelCompleteHooks().bonusWordsFound = [] { return 3; };
  levelCompleteHooks().bonusCoins = [] { return 12; };
  solved(40, true, 40);
  LevelCompletePopup* p = open();
  ASSERT_NE(p, nullptr);
  ASSERT_GE(firstTime([p] { return p->packStepStart >= 0; }, 0, 2), 0);
  // Planned times count from the start of the pack step, not from the opening of the popup.
  const double from = p->packStepStart;
  auto* bar = p->treeBar.lock()->getBehaviour<TreeProgressBar>();
  const int y0 = bar->leavesInStage;
  eng::Node* fill = p->packFill.lock().get();
  eng::Node* gift = box(p);
  eng::Node* badge = wallet->node();
  // The conditions look at side effects on the nodes: a lifted badge becomes the last child of its
  // parent, the fill takes its second colour, and the box leaves its resting height scale of 0.47.
  std::vector<Watch> ws = {
      {"tree bar adds its first leaf", [&] { return bar->leavesInStage != y0; }},
      {"badge lifted for the bonus coins", [&] { return badge->parent()->children().back().get() == badge; }},
      {"pack fill starts", [&] { return fill->color == p->packFillColors[1]; }},
      {"gift box squashes", [&] { return std::fabs(gift->scale.y - 0.47f) > 1e-4f; }},
  };
  watch(ws, from, 4.5);
  // These are the planned times for 4 leaves and 12 coins, the first row of PackStepPlanTable. The
  // bar's count changes one kStepTime after the bar starts, hence the added term.
  const double expected[] = {1.0 + TreeProgressBar::kStepTime, 1.4, 3.1, 3.7};
  for (std::size_t i = 0; i < ws.size(); ++i) EXPECT_NEAR(ws[i].at, expected[i], 2.5 * kFrame) << ws[i].what;
  // Lets the remaining leaves and coins arrive before the totals are checked.
  run(2);
  EXPECT_EQ(coins(), 12) << "the bonus coins, nothing else";
  EXPECT_EQ(bar->leavesInStage - y0, 4);
  // Index 40 is the 41st finished level, which makes 10 * 2 + 25 * 3 + 6 * 4 = 119 leaves.
  EXPECT_EQ(WordTree::state().leafTotal, WordTree::leavesFor(41));
  EXPECT_FALSE(shown(p->giftAnimation)) << "the pack is not complete";
  EXPECT_EQ(p->packText.lock()->text->text, "Chapter 6/20");
}

TEST_F(LevelComplete, FinishingAPackShowsTitleAndStampAndPaysOnceAfterTheBoxOpens) {
  levelCompleteHooks().packReward = [] { return 77; };
  solved(4, true, 4);  // the last level of English pack 0
  LevelCompletePopup* p = open();
  ASSERT_NE(p, nullptr);
  const auto titleImage = ImageStore::languageImage("game-finishtitle1-0");
  ASSERT_TRUE(titleImage.has_value());
  EXPECT_EQ(p->titleImage.lock()->image->sprite, *titleImage);
  EXPECT_EQ(p->nextCaptions.front().lock()->text->text, "Chapter");

  const double from = engine->timePrecise();
  eng::Node* badge = wallet->node();
  // The badge is lifted when the coins take off, and its text reads 77 once they are counted in,
  // so the last two conditions tell departure from arrival.
  std::vector<Watch> ws = {
      {"stamp", [&] { return shown(dynamic_cast<ThemedLevelCompletePopup*>(p)->packStamp); }},
      {"box opens", [&] { return shown(p->giftAnimation); }},
      {"reward coins fly", [&] { return badge->parent()->children().back().get() == badge; }},
      {"badge shows the reward", [&] { return wallet->shownText() == "77"; }},
  };
  watch(ws, from, 8);
  for (auto& w : ws) EXPECT_GE(w.at, 0) << w.what;
  EXPECT_LT(ws[0].at, ws[1].at);
  EXPECT_GT(ws[2].at, ws[1].at) << "the reward flies only after the box opened";
  EXPECT_GT(ws[3].at, ws[2].at);
  const auto stamp = ImageStore::languageImage("game-pagefinish-0");
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(dynamic_cast<ThemedLevelCompletePopup*>(p)->packStamp.lock()->image->sprite, *stamp);
  EXPECT_EQ(p->packReward, 77);
  // The count still belongs to the finished pack, although solved() has already moved state().pack
  // on by one.
  EXPECT_EQ(p->packText.lock()->text->text, "Chapter 5/5");
  // The popup closes before the coin check, so a second payment on the way out would show as more
  // than 77.
  pressNextWhenReady(p);
  EXPECT_EQ(coins(), 77) << "paid exactly once";
  EXPECT_EQ(SharedState::state().level, 5);
  EXPECT_EQ(nextLevels, 1);
}

// The hooks offer both bonus and pack coins, so a replay that paid either would change the coin
// total.
TEST_F(LevelComplete, ReplayShowsTheNoticeAndPaysNothing) {
  levelCompleteHooks().bonusWordsFound = [] { return 2; };
  levelCompleteHooks().bonusCoins = [] { return 9; };
  levelCompleteHooks().packReward = [] { return 50; };
  // Index 2 with 10 levels already finished is a replay, and solved() then leaves the finished
  // count at 10.
  solved(2, false, 10);
  const int leavesBefore = WordTree::storedLeafTotal();
  LevelCompletePopup* p = open();
  ASSERT_NE(p, nullptr);
  run(6);
  auto again = p->replayNotice.lock();
  EXPECT_TRUE(again->activeSelf());
  EXPECT_NEAR(again->color.a, 1.f, 1e-3);
  EXPECT_FALSE(again->text->text.empty());
  EXPECT_EQ(coins(), 0);
  EXPECT_LT(p->packStepStart, 0) << "no pack step";
  EXPECT_EQ(p->packPanel.lock()->scale.x, 0.f);
  EXPECT_EQ(p->leavesBlock.lock()->scale.x, 0.f);
  EXPECT_FALSE(shown(p->bonusBlock));
  EXPECT_EQ(WordTree::state().leafTotal, leavesBefore) << "the tree is untouched";
  EXPECT_FALSE(p->treeGrew);
  pressNextWhenReady(p);
  EXPECT_EQ(SharedState::state().level, 3) << "the following level";
  EXPECT_EQ(nextLevels, 1);
  EXPECT_EQ(coins(), 0);
}

// Crosses the two flags. Title and caption take the pack form when both are set; replaying index
// 4, which ends its pack, still gives the plain title and "Next".
TEST_F(LevelComplete, FlagCasesDecideTitleCaptionPackStepAndBonusWords) {
  struct Case {
    int level;
    bool newLevel;
    bool pageF;
    const char* titleKey;
    const char* caption;
    bool packStep;
  };
  const Case cases[] = {
      {4, true, true, "game-finishtitle1-0", "Chapter", true},
      {5, true, false, "game-finishtitle0-0", "Next", true},
      {4, false, true, "game-finishtitle0-0", "Next", false},
      {2, false, false, "game-finishtitle0-0", "Next", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.newLevel ? " new" : " replayed"));
    // solved() adds 1 to the pack when the level ends one, so it is reset to keep the cases
    // independent.
    SharedState::state().pack = 0;
    solved(c.level, c.newLevel, 10);
    // solved() takes the pack flag from PackCatalog, so this guards the table against a change in
    // pack sizes.
    ASSERT_EQ(LevelCompletePopup::packFinished(), c.pageF);
    prefs().SetString(SharedState::bonusWordsKey(), "TEA,EAT");
    LevelCompletePopup* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->titleImage.lock()->image->sprite, ImageStore::languageImage(c.titleKey).value_or("?"));
    EXPECT_EQ(p->nextCaptions.back().lock()->text->text, c.caption);
    EXPECT_EQ(prefs().HasKey(SharedState::bonusWordsKey()), !c.newLevel) << "a replay keeps the frontier's bonus words";
    pressNextWhenReady(p);
    EXPECT_EQ(LevelCompletePopup::current(), nullptr) << "closed and gone";
    EXPECT_FALSE(LevelCompletePopup::newLevelFinished());
    EXPECT_FALSE(LevelCompletePopup::packFinished());
    EXPECT_FALSE(SharedState::dimmingMask()->activeSelf()) << "the mask goes with the popup";
  }
}

// A finished pack delays Next to 3.9 s, against 2.9 s for an ordinary new level and 2.6 s for a
// replay.
TEST_F(LevelComplete, NextBecomesUsableAfterItsBlockAndWorksOnce) {
  struct Case {
    int level;
    bool newLevel;
    double usableAt;
  };
  const Case cases[] = {{40, true, 2.9}, {4, true, 3.9}, {2, false, 2.6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SharedState::state().pack = 0;
    nextLevels = 0;
    solved(c.level, c.newLevel, 10);
    const double before = engine->timePrecise();
    LevelCompletePopup* p = open();
    ASSERT_NE(p, nullptr);
    const double opened = before;  // the timeline starts on the frame the popup starts
    // 1.0 s is well before the earliest usable time, 2.6 s. The half second after the presses
    // gives one that was wrongly accepted time to take effect.
    run(1.0);
    p->next();
    Popup::routeBackKey();
    run(0.5);
    EXPECT_EQ(SharedState::state().level, c.level) << "Next and back before the Next block appeared do nothing";
    EXPECT_EQ(nextLevels, 0);
    const double at = firstTime([p] { return p->nextUsable; }, opened, 6);
    EXPECT_NEAR(at, c.usableAt, 2.5 * kFrame);
    EXPECT_TRUE(Popup::routeBackKey());  // the back key presses Next
    p->nextNoSound();                        // the video's delayed Next finds it spent
    p->next();
    run(0.6);
    // Three presses came with no frame between them, yet the level may be set up and advanced just
    // once.
    EXPECT_EQ(nextLevels, 1);
    EXPECT_EQ(SharedState::state().level, c.level + 1);
  }
}

TEST_F(LevelComplete, VideoLayoutsAlternate) {
  SharedState::state().levelVideoCounter = 0;
  std::vector<int> types;
  for (int i = 0; i < 6; ++i) types.push_back(LevelCompletePopup::nextVideoType());
  EXPECT_EQ(types, (std::vector<int>{1, 2, 1, 2, 1, 2}));

  // The six draws above moved the counter; the popups below must start again from the first
  // layout.
  SharedState::state().levelVideoCounter = 0;
  levelCompleteHooks().videoReady = [] { return true; };
  const char* expected[] = {"nextbtnAndRewardbtn", "weakNext", "nextbtnAndRewardbtn", "weakNext"};
  // Indices 40 to 43 lie inside one pack and do not end it, so Next appears at 2.9 s and is there
  // to inspect after 3.2 s.
  for (int i = 0; i < 4; ++i) {
    solved(40 + i, true, 40 + i);
    LevelCompletePopup* p = open();
    ASSERT_NE(p, nullptr);
    run(3.2);
    std::string block;
    for (const eng::NodeRef* r : {&p->nextButton, &p->nextWithVideo, &p->nextWithSmallVideo})
      if (shown(*r)) block = r->lock()->name();
    EXPECT_EQ(block, expected[i]) << "level " << 40 + i;
    pressNextWhenReady(p);
  }
}

// The playVideo hook just counts calls, so this covers what is prepared for the reward, not its
// payment. The 4.5 s wait passes the 3.9 s at which Next appears for a finished pack.
TEST_F(LevelComplete, PackVideoOffersThePackRewardAgain) {
  int played = 0;
  levelCompleteHooks().videoReady = [] { return true; };
  levelCompleteHooks().playVideo = [&played] { ++played; };
  levelCompleteHooks().packReward = [] { return 64; };
  solved(9, true, 9);  // ends English pack 1
  LevelCompletePopup* p = open();
  ASSERT_NE(p, nullptr);
  run(4.5);
  ASSERT_TRUE(shown(p->nextWithVideo));
  EXPECT_TRUE(shown(p->doubleLook));
  p->watchDoubleBonusVideo();
  EXPECT_EQ(played, 1);
  EXPECT_EQ(SharedState::state().doubleBonusCoins, 64);
  EXPECT_EQ(SharedState::state().pendingReward, RewardType::Chapter);
  EXPECT_EQ(SharedState::state().coinSource.lock(), p->packRewardBadge.lock());
  // The button is dead as soon as the video starts, so a second click cannot start another.
  EXPECT_FALSE(p->videoButton.lock()->button->interactable);
}

// No videoReady hook is set here, unlike in the two tests above. Calling watchDoubleBonusVideo()
// directly shows that the method itself refuses, not just that its button is hidden.
TEST_F(LevelComplete, NoVideoReadyOffersNextAloneAndTheVideoButtonDoesNothing) {
  int played = 0;
  levelCompleteHooks().playVideo = [&played] { ++played; };
  solved(40, true, 40);
  LevelCompletePopup* p = open();
  ASSERT_NE(p, nullptr);
  run(3.2);
  EXPECT_TRUE(shown(p->nextButton));
  EXPECT_FALSE(shown(p->nextWithVideo));
  EXPECT_FALSE(shown(p->nextWithSmallVideo));
  p->watchDoubleBonusVideo();
  EXPECT_EQ(played, 0);
  EXPECT_EQ(SharedState::state().pendingReward, RewardType::Normal);
}

TEST_F(LevelComplete, TreeStageChangeSwapsThePicture) {
  // Level index 3 brings the tree from 6 to 8 leaves: stage 2 to stage 3.
  solved(3, true, 3);
  LevelCompletePopup* p = open();
  ASSERT_NE(p, nullptr);
  // One frame after opening, the picture is still that of the old stage; the swap comes while the
  // popup runs.
  EXPECT_EQ(p->treePicture.lock()->image->sprite, WordTree::spriteFor(2));
  run(5);
  EXPECT_TRUE(p->treeGrew);
  EXPECT_EQ(p->treePicture.lock()->image->sprite, WordTree::spriteFor(3));
  EXPECT_EQ(WordTree::currentStage(), 3);
}

// --- the all-levels notice ---

class FinishAllLevels : public LevelComplete {};

TEST_F(FinishAllLevels, LastLevelLeadsToTheStartScreenAndTheNoticeShowsOnce) {
  // Registers the start scene again with a mask, which the fixture's version lacks and the final
  // check needs.
  engine->scenes().registerScene("Start2", [](eng::Node& root) {
    eng::NodePtr canvas = root.addChild("Canvas");
    PopupMask::build(*canvas);
  });
  // Level indices start at 0, so the 1915 levels set in the fixture's preferences end at 1914.
  const int last = SharedState::levelCount() - 1;
  ASSERT_EQ(last, 1914);
  solved(last, true, last);
  LevelCompletePopup* p = open();
  ASSERT_NE(p, nullptr);
  ASSERT_GE(firstTime([p] { return p->nextUsable; }, 0, 8), 0);
  p->next();
  run(0.2);
  EXPECT_EQ(engine->scenes().currentName(), "Start2");
  EXPECT_EQ(nextLevels, 0) << "no level is set up";
  EXPECT_TRUE(LevelCompletePopup::newLevelFinished()) << "kept for the start screen";

  // The new-level flag has to survive the scene change because the notice depends on it. Opening
  // spends the flag, so the second call returns false.
  EXPECT_TRUE(AllLevelsNotice::open());
  run(0.5);
  EXPECT_EQ(Popup::topName().value_or(""), "finishtishi");
  EXPECT_FALSE(LevelCompletePopup::newLevelFinished());
  EXPECT_FALSE(AllLevelsNotice::open()) << "only once";
  auto* notice = dynamic_cast<AllLevelsNotice*>(Popup::topPopup());
  ASSERT_NE(notice, nullptr);
  notice->closeButton();
  run(0.5);
  EXPECT_FALSE(Popup::anyOpen());
  EXPECT_FALSE(SharedState::dimmingMask()->activeSelf());
}

TEST_F(FinishAllLevels, NoticeStaysClosedWithoutAFinishedLastLevel) {
  LevelCompletePopup::setFlags(false, false);
  EXPECT_FALSE(AllLevelsNotice::open());
  EXPECT_TRUE(Popup::stacks().names.empty());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The popup between two levels of the real main board.
class LevelCompleteBoard : public CompletionEnv {};

// Runs the real board, popup and level data together, so the next level is judged by the words on
// the board instead of the fixture's counter.
TEST_F(LevelCompleteBoard, SolvedLevelOpensThePopupAndNextSetsUpTheFollowingLevel) {
  resetGameState<LevelCompleteHooks>();  // the board's own next-level set-up
  // The reset dropped this hook along with the counting one, so it is set again.
  levelCompleteHooks().bonusWordsFound = [] { return 0; };
  LevelData::initLanguage(0);
  SharedState::state().level = 0;
  eng::NodePtr holder = engine->sceneRoot()->find("Canvas")->addChild("board");
  // As first sibling the board lies beneath the badge and the mask, which come later in the
  // canvas.
  holder->setAsFirstSibling();
  auto* board = holder->addBehaviour<MainLevelBoard>();
  engine->step();
  ASSERT_FALSE(board->levelWords.empty()) << "level 1 has words";
  board->onAllWordsRevealed();
  engine->step();
  LevelCompletePopup* p = LevelCompletePopup::current();
  ASSERT_NE(p, nullptr) << "the board opened the popup";
  EXPECT_TRUE(LevelCompletePopup::newLevelFinished());
  // The stored value is a count, so finishing index 0 gives 1.
  EXPECT_EQ(prefs().GetInt(SharedState::finishedLevelsKey()), 1);
  ASSERT_GE(firstTime([p] { return p->nextUsable; }, 0, 8), 0);
  p->next();
  run(0.6);
  EXPECT_EQ(LevelCompletePopup::current(), nullptr);
  EXPECT_EQ(SharedState::state().level, 1);
  EXPECT_EQ(prefs().GetInt(SharedState::currentLevelKey()), 1) << "the board set up level 2";
  // Reads index 1 afresh, so the expected words come from the level data and not from the board
  // being checked.
  ASSERT_TRUE(LevelData::readLevel(1));
  EXPECT_EQ(board->levelWords, LevelLine::parse(LevelData::state().currentLine).words);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(WordTree::state().leafTotal, WordTree::leavesFor(1));
}

}  // namespace
}  // namespace game::test
