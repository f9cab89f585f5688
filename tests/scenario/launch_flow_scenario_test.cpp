// The game from launch to the next level, played with taps and swipes: the splash, the start
// screen (first and later visits), Play, level completion with its pack step, the pack reward
// and the word tree, replays, and the end of a language.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/image_store.h"
#include "board/puzzle_board.h"
#include "core/pack_catalog.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "economy/coin_wallet.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/level_complete_popup.h"
#include "progress/tree_progress_bar.h"
#include "progress/word_tree.h"
#include "progress/themed_level_complete_popup.h"
#include "scenario_game.h"
#include "shell/splash.h"
#include "ui/popup.h"
#include "shell/start_screen.h"

namespace scenario {
namespace {

using game::LevelCompletePopup;
using game::SharedState;

// Plays the game on stepped time and checks it through what is on screen, what the store holds and
// what the shared state says. Most tests put a player at a chosen level by writing progress into
// the store and starting again, then swipe the board's own words, wait for the completion popup
// and press Next. Timed checks note the first moment a condition holds while frames are stepped,
// so animations can be compared by order or in seconds. Popup, wallet and start screen are reached
// through static current() pointers, which need fetching again after a scene change.
constexpr float kFrame = 1.f / 60.f;

// False for an expired reference as well as for a node that is itself active under an inactive
// parent, so a watch may poll it before the node exists.
bool shown(const eng::NodeRef& r) {
  auto n = r.lock();
  return n && n->activeInHierarchy();
}

class LaunchFlow : public ::testing::Test {
 protected:
  // A player with `finished` levels of language `lang` behind them, on the board screen at
  // level `nowl` (the frontier level when equal).
  void startOnBoard(int finished, int nowl, int lang = 0) {
    // The first start sets up a fresh store; the progress is written into it and the game
    // started again, as for a player coming back.
    game.start("Game2", lang, 0.1f);
    // This reference is read again after the restart below, so the store object has to survive
    // restart().
    auto& p = game.store();
    p.SetInt(game::keys::kFinishedLevels[lang], finished);
    p.SetInt(game::keys::kCurrentLevel[lang], nowl);
    p.SetInt("huaciyd", 1);  // the swipe tutorial was seen
    game.restart("Game2", 2.f);
    ASSERT_NE(game.board(), nullptr);
    // Confirms the game took the written progress over; otherwise later checks would run on
    // another level.
    ASSERT_EQ(SharedState::state().level, nowl);
    ASSERT_EQ(p.GetInt(SharedState::finishedLevelsKey()), finished);
  }

  std::string scene() const { return game.engine().scenes().currentName(); }
  int coins() const { return game.store().GetInt(game::keys::kTotalCoins); }

  // Swipes every grid word still open and waits for the level-complete popup.
  LevelCompletePopup* solveLevel() {
    game::PuzzleBoard* b = game.board();
    if (!b) return nullptr;
    // A copy, so the loop does not depend on the board's own list while the swipes change the
    // board.
    const std::vector<std::string> words = b->levelWords;
    for (const auto& w : words) {
      if (b->isFound(w)) continue;
      if (!game.swipe(w)) return nullptr;
      game.advance(0.2f);
    }
    game.runUntil([] { return LevelCompletePopup::current() != nullptr; }, 10);
    return LevelCompletePopup::current();
  }

  // Waits until the popup accepts Next, then taps the first of the three possible buttons that is
  // active along with all its parents. False means the wait ran out, no button was showing, or the
  // tap failed.
  bool pressNext() {
    if (!game.runUntil([] { return LevelCompletePopup::current() && LevelCompletePopup::current()->nextUsable; }, 8)) return false;
    eng::Node* popup = LevelCompletePopup::current()->node();
    for (const char* path : {"nextbtn", "nextbtnAndRewardbtn/next", "weakNext/next"}) {
      eng::Node* n = popup->findPath(path);
      // Two of the candidates end in a node named "next", so the name alone would be ambiguous;
      // those are tapped by path, for example "finishpanl/weakNext/next".
      if (n && n->activeInHierarchy()) return game.tap(n->name() == "nextbtn" ? "nextbtn" : std::string("finishpanl/") + path);
    }
    return false;
  }

  // First moment (seconds after `from`) at which each watch holds, stepping frame by frame.
  struct Watch {
    const char* what;
    std::function<bool()> holds;
    // Seconds after the start moment; a negative value means the condition has not held yet. Once
    // set it stays, and holds is not called again.
    double at = -1;
  };
  // Runs for the full time even when every watch has already fired. `from` must be on the engine's
  // timePrecise() clock. Watches are polled in vector order within a frame, so a later one may
  // rely on state set by an earlier one.
  void watch(std::vector<Watch>& ws, double from, float seconds) {
    auto check = [&] {
      for (auto& w : ws)
        if (w.at < 0 && w.holds()) w.at = game.engine().timePrecise() - from;
    };
    // Catches conditions that are true before the first step; these get the present time, not
    // zero, when `from` lies in the past.
    check();
    game.runUntil([&] {
      check();
      return false;
    }, seconds);
  }

  ScenarioGame game;
};

TEST_F(LaunchFlow, FreshInstallGoesThroughTheSplashToTheStartScreen) {
  game.start("Splash", 0, 0);
  game.advance(kFrame);
  ASSERT_EQ(scene(), "Splash");
  // The highest value is collected while the splash is alive, since there may be no splash left to
  // ask once the scene has changed.
  float bar = 0;
  ASSERT_TRUE(game.runUntil([&] {
    if (auto* s = game::Splash::current()) bar = std::max(bar, s->shown());
    return scene() == "Start2";
  }, 10)) << "the splash never handed over";
  EXPECT_FLOAT_EQ(bar, 1.f) << "the bar is full before the start screen activates";
  auto* start = game::StartScreen::current();
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(SharedState::state().startScreenSeen);
  // The first visit continues the splash: the title starts low and rises to its place.
  eng::Node* title = start->title.lock().get();
  ASSERT_NE(title, nullptr);
  // Must be checked before any more time runs, as the title is already on its way up; three
  // seconds later it has to be within half a unit of its place.
  EXPECT_LT(title->position.y, game::StartScreen::kTitleY - 100);
  game.advance(3);
  EXPECT_NEAR(title->position.y, game::StartScreen::kTitleY, 0.5f);
  EXPECT_NEAR(start->playButton.lock()->scale.x, 1.f, 1e-3f);
  EXPECT_EQ(game.store().GetInt(SharedState::finishedLevelsKey()), 0);
}

TEST_F(LaunchFlow, PlayOpensLevelOneAndTheSecondVisitSkipsTheFakeSplash) {
  game.beforeStart([](plat::Prefs& p) { p.SetString(game::keys::kGiftDay, "01/01/2030"); });  // no free gift here
  game.start("Splash", 0, 0);
  ASSERT_TRUE(game.runUntil([&] { return scene() == "Start2"; }, 10));
  game.advance(3);
  ASSERT_TRUE(game.tap("playBtn"));
  auto* start = game::StartScreen::current();
  ASSERT_TRUE(game.runUntil([&] { return shown(start->loadingCover); }, 1)) << "the first play shows the loading cover";
  ASSERT_TRUE(game.runUntil([&] { return scene() == "Game2" && game.board(); }, 3));
  EXPECT_EQ(SharedState::state().level, 0);
  // A level line holds fields parted by '-': the letters first, then the grid words parted by ';'.
  // Index 0 is the level shown to players as level 1.
  const auto fields = plat::text::split(game::LevelData::state().levelLines.at(0), '-');
  ASSERT_GE(fields.size(), 2u);
  EXPECT_EQ(game.board()->levelWords, plat::text::split(fields[1], ';')) << "level 1's words are on the board";

  // Back to the start screen (as the pause menu's home button does): no fake splash now.
  game.engine().scenes().load("Start2");
  ASSERT_TRUE(game.runUntil([&] { return scene() == "Start2" && game::StartScreen::current(); }, 1));
  // The earlier pointer belonged to the first visit's screen, so the new one is fetched.
  start = game::StartScreen::current();
  // Two frames are far too short for the rise of the first visit, so a title already in place
  // shows that the rise was skipped.
  game.advance(2 * kFrame);
  EXPECT_NEAR(start->title.lock()->position.y, game::StartScreen::kTitleY, 0.5f) << "the title is in place at once";
  game.advance(3);
  // Taken before the tap, so the measured span covers the tap and the whole scene change.
  const double tapped = game.engine().timePrecise();
  ASSERT_TRUE(game.tap("playBtn"));
  ASSERT_TRUE(game.runUntil([&] { return scene() == "Game2" && game.board(); }, 3));
  EXPECT_LT(game.engine().timePrecise() - tapped, 0.8) << "no 1 s loading cover on the second play";
}

TEST_F(LaunchFlow, FinishingTheLastLevelOfPackZeroShowsTitleAndStampAndPaysAfterTheBoxOpens) {
  // Index 4 is the fifth level and the last of pack 0; completing it gives a finish count of 5 and
  // makes level 5 the first of pack 1.
  startOnBoard(4, 4);
  const int before = coins();
  LevelCompletePopup* p = solveLevel();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(LevelCompletePopup::newLevelFinished());
  EXPECT_TRUE(LevelCompletePopup::packFinished());
  const auto titleImage = game::ImageStore::languageImage("game-finishtitle1-0");
  ASSERT_TRUE(titleImage.has_value());
  EXPECT_EQ(p->titleImage.lock()->image->sprite, *titleImage) << "the chapter title";

  auto* themed = dynamic_cast<game::ThemedLevelCompletePopup*>(p);
  ASSERT_NE(themed, nullptr);
  const double from = game.engine().timePrecise();
  ASSERT_NE(game::CoinWallet::current(), nullptr);
  eng::Node* badge = game::CoinWallet::current()->node();
  bool boxOpened = false;
  // The order matters: "box opens" sets boxOpened, which the coin watch after it reads in the same
  // frame. The coins are recognised by the wallet badge becoming its parent's last child. Were the
  // badge already last when the box opens, both would fire at the same time and the strict
  // comparison below would fail.
  std::vector<Watch> ws = {
      {"stamp", [&] { return shown(themed->packStamp); }},
      {"box opens", [&] { return boxOpened = boxOpened || shown(p->giftAnimation); }},
      {"reward coins fly", [&] { return boxOpened && badge->parent()->children().back().get() == badge; }},
  };
  watch(ws, from, 8);
  // A watch that did not fire keeps -1, and a stamp at -1 would pass the "before the box"
  // comparison, so each one is checked first.
  for (auto& w : ws) EXPECT_GE(w.at, 0) << w.what;
  EXPECT_LT(ws[0].at, ws[1].at);
  EXPECT_GT(ws[2].at, ws[1].at) << "the reward flies only after the gift box opened";
  const auto stamp = game::ImageStore::languageImage("game-pagefinish-0");
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(themed->packStamp.lock()->image->sprite, *stamp);
  EXPECT_GT(p->packReward, 0);
  EXPECT_EQ(coins(), before + p->packReward);
  // Pressing Next must not pay the reward a second time, so the balance is compared again after
  // the popup has gone.
  const int paid = coins();
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(game.runUntil([&] { return !LevelCompletePopup::current() && SharedState::state().level == 5; }, 3));
  EXPECT_EQ(coins(), paid) << "paid once";
  EXPECT_EQ(game.store().GetInt(SharedState::finishedLevelsKey()), 5);
  EXPECT_EQ(SharedState::state().pack, 1);
}

TEST_F(LaunchFlow, ReplayingAFinishedLevelShowsTheNoticeAndPaysNothing) {
  // Level index 3 lies below the finish count of 10, which makes this a replay; the count must
  // still be 10 at the end.
  startOnBoard(10, 3);
  LevelCompletePopup* p = solveLevel();
  ASSERT_NE(p, nullptr);
  const int atOpen = coins();
  EXPECT_FALSE(LevelCompletePopup::newLevelFinished());
  game.advance(1.2f);
  EXPECT_TRUE(shown(p->replayNotice)) << "the replay notice";
  EXPECT_NEAR(p->leavesBlock.lock()->scale.x, 0.f, 1e-4f) << "no leaves pop in";
  EXPECT_FALSE(shown(p->giftAnimation));
  game.advance(4);
  // packStepStart stays negative until the pack step begins, and by now more than five seconds
  // have passed since the popup opened.
  EXPECT_LT(p->packStepStart, 0) << "no pack step";
  EXPECT_EQ(coins(), atOpen) << "a replay pays nothing";
  EXPECT_EQ(game.store().GetInt(SharedState::finishedLevelsKey()), 10);
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(game.runUntil([&] { return !LevelCompletePopup::current() && SharedState::state().level == 4; }, 3))
      << "Next leads to the following level";
  EXPECT_EQ(coins(), atOpen);
}

TEST_F(LaunchFlow, TreeStageChangesWhenItsSpanFills) {
  struct Case {
    int finished;  // levels done before; the level played is this index
    // Expected value of the popup's treeGrew: whether this one level carries the tree into a new
    // stage.
    bool grows;
    int stage;     // the stage afterwards
  };
  // Stage 2 begins at 2 leaves and stage 3 at 8; levels below index 10 pay 2 leaves.
  const Case cases[] = {{3, true, 3}, {2, false, 2}, {0, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level index " << c.finished);
    // Each case needs its own store and progress, so it gets its own game; the fixture's game is
    // not started in this test.
    ScenarioGame fresh;
    fresh.start("Game2", 0, 0.1f);
    fresh.store().SetInt("finishnum", c.finished);
    fresh.store().SetInt("nowL", c.finished);
    fresh.store().SetInt("huaciyd", 1);
    fresh.restart("Game2", 2.f);
    game::PuzzleBoard* b = fresh.board();
    ASSERT_NE(b, nullptr);
    for (const auto& w : std::vector<std::string>(b->levelWords)) {
      ASSERT_TRUE(fresh.swipe(w));
      fresh.advance(0.2f);
    }
    ASSERT_TRUE(fresh.runUntil([] { return LevelCompletePopup::current() != nullptr; }, 10));
    LevelCompletePopup* p = LevelCompletePopup::current();
    fresh.advance(7);
    EXPECT_EQ(p->treeGrew, c.grows);
    EXPECT_EQ(game::WordTree::currentStage(), c.stage);
    const std::string want = game::WordTree::currentSprite();
    // A substring search, because the picture's sprite name may hold more than the name the tree
    // reports.
    EXPECT_NE(p->treePicture.lock()->image->sprite.find(want), std::string::npos)
        << "the popup's tree shows " << want;
  }
}

TEST_F(LaunchFlow, TimelineMomentsOfThePackStepHoldOnVirtualTime) {
  // A level that pays 4 leaves (index 35..194), does not end its pack and has at least 12
  // bonus words; 12 of them are swiped before the last grid word.
  game.start("Game2", 0, 0.1f);
  int level = -1;
  std::vector<std::string> bonus;
  for (int i = 35; i < 195 && level < 0; ++i) {
    if (game::PackCatalog::endsPack(i)) continue;
    const auto fields = plat::text::split(game::LevelData::state().levelLines.at(i), '-');
    // The first field of the level line, its letters, is the key to the bonus words.
    auto it = game::LevelData::state().bonusWordsByLetters.find(fields[0]);
    if (it == game::LevelData::state().bonusWordsByLetters.end()) continue;
    auto words = plat::text::split(it->second, ';');
    if (words.size() >= 12) {
      level = i;
      bonus.assign(words.begin(), words.begin() + 12);
    }
  }
  ASSERT_GE(level, 0) << "no English level in 35..194 with 12 bonus words";
  game.quit();
  startOnBoard(level, level);
  // Read before the bonus words are swiped, so the twelve coins count whenever they are paid.
  const int coinsBefore = coins();
  // The bonus words come first because the last grid word completes the level.
  for (const auto& w : bonus) {
    ASSERT_TRUE(game.swipe(w)) << w;
    game.advance(0.3f);
  }
  LevelCompletePopup* p = nullptr;
  {
    game::PuzzleBoard* b = game.board();
    for (const auto& w : std::vector<std::string>(b->levelWords)) {
      ASSERT_TRUE(game.swipe(w));
      game.advance(0.2f);
    }
    ASSERT_TRUE(game.runUntil([] { return LevelCompletePopup::current() != nullptr; }, 10));
    p = LevelCompletePopup::current();
  }
  EXPECT_EQ(p->leavesEarned, 4);
  ASSERT_TRUE(game.runUntil([p] { return p->packStepStart >= 0; }, 2));
  // The popup's own start time for the step, so the delay until the wait above noticed it does not
  // shift the measured moments.
  const double from = p->packStepStart;
  auto* bar = p->treeBar.lock()->getBehaviour<game::TreeProgressBar>();
  ASSERT_NE(bar, nullptr);
  // Baselines for the watches: the leaf count here and the box's scale below must be read before
  // the animations change them.
  const int y0 = bar->leavesInStage;
  ASSERT_NE(game::CoinWallet::current(), nullptr);
  eng::Node* badge = game::CoinWallet::current()->node();
  eng::Node* fill = p->packFill.lock().get();
  eng::Node* box = p->packPanel.lock()->find("box");
  ASSERT_NE(box, nullptr);
  const float boxY = box->scale.y;
  std::vector<Watch> ws = {
      {"tree bar adds its first leaf", [&] { return bar->leavesInStage != y0; }},
      {"bonus coins start (the badge comes to the front)",
       [&] { return badge->parent()->children().back().get() == badge; }},
      {"pack fill starts", [&] { return fill->color == p->packFillColors[1]; }},
      {"gift box squashes", [&] { return std::fabs(box->scale.y - boxY) > 1e-4f; }},
  };
  watch(ws, from, 5);
  // Seconds from the start of the pack step, in the order of the watches. The leaf count first
  // changes one bar step after the 1.0 s mark. The tolerance of 2.5 frames is about 0.04 s.
  const double expected[] = {1.0 + game::TreeProgressBar::kStepTime, 1.4, 3.1, 3.7};
  for (std::size_t i = 0; i < ws.size(); ++i) EXPECT_NEAR(ws[i].at, expected[i], 2.5 * kFrame) << ws[i].what;
  game.advance(2);

  EXPECT_EQ(coins(), coinsBefore + 12) << "the twelve bonus coins, nothing else";
  EXPECT_EQ(bar->leavesInStage - y0, 4);
}

TEST_F(LaunchFlow, LastLevelOfALanguageReturnsToTheStartScreenWithTheNoticeOnce) {
  game.beforeStart([](plat::Prefs& p) { p.SetString(game::keys::kGiftDay, "01/01/2030"); });  // no free gift here
  game.start("Game2", 0, 0.1f);
  // The number of levels is known only once the game has started, hence a short first run. The
  // last index is total - 1, and finishing it brings the count to total.
  const int total = SharedState::levelCount();
  game.quit();
  startOnBoard(total - 1, total - 1);
  // The daily challenge was offered on an earlier day (its first offer would come first).
  game.store().SetString(game::keys::kDailyDate, "01/01/2000");
  ASSERT_NE(solveLevel(), nullptr);
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(game.runUntil([&] { return scene() == "Start2"; }, 3));
  ASSERT_TRUE(game.runUntil([] {
    auto* p = game::Popup::topPopup();
    return p && p->node() && p->node()->name() == "finishtishi";
  }, 3)) << "the all-levels notice";
  EXPECT_EQ(game.store().GetInt(SharedState::finishedLevelsKey()), total);
  game.advance(1);
  ASSERT_TRUE(game.tap("guanbtn"));
  ASSERT_TRUE(game.runUntil([] { return !game::Popup::anyOpen(); }, 2));
  // Another visit to the start screen says nothing more.
  game.engine().scenes().load("Start2");
  game.advance(2);
  // Any open popup fails this, not just the notice, which is why the gift and the daily challenge
  // are kept out of the way above.
  EXPECT_FALSE(game::Popup::anyOpen());
}

}  // namespace
}  // namespace scenario
