// The guides, the Help pages and the level skip in the whole game: the swipe guide on the very
// first level (the first word closes it, it never comes back); the hint guides giving their hint
// for free; the bought-keys guide's free purchase and its start level; the Help pages turned by
// arrows and swipes; the skip offered after the wrong swipes the strategy sets and, paid once,
// opening the next level; with too few coins nothing is spent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/board_hooks.h"
#include "board/grid_cell.h"
#include "board/hint_guide.h"
#include "board/puzzle_board.h"
#include "board/swipe_guide.h"
#include "board/wheel_key.h"
#include "economy/bought_keys_guide.h"
#include "economy/hint_tools.h"
#include "shell/help_pages.h"
#include "core/shared_state.h"
#include "economy/level_skip.h"
#include "engine/date.h"
#include "engine/node.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "scenario_game.h"
#include "ui/popup.h"

namespace scenario {
namespace {

using game::LevelSkipPopup;
using game::PuzzleBoard;
using game::SwipeGuide;

class GuideScenario : public ::testing::Test {
 protected:
  void SetUp() override { eng::date::setStartDay({2027, 1, 5, 0, 0, 0}); }  // a Tuesday
  void TearDown() override { eng::date::clearStartDay(); }
  ScenarioGame game;
};

TEST_F(GuideScenario, TheSwipeGuideRunsOnTheFirstLevelUntilItsWordAndNeverAgain) {
  game.start("Game2", 0, 2.f);
  PuzzleBoard* board = game.board();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(game::SharedState::state().level, 0);
  ASSERT_NE(game::Popup::popupNamed(SwipeGuide::kTemplate), nullptr);
  EXPECT_TRUE(SwipeGuide::state().running);
  EXPECT_EQ(game.store().GetInt("huaciyd"), 1);
  eng::Node* mask = game::SharedState::dimmingMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->activeInHierarchy());

  // Under the mask the keys of the first word take the swipe.
  const std::string first = board->levelWords.front();
  ASSERT_TRUE(game.swipe(first));
  game.advance(1.5f);
  EXPECT_EQ(game::Popup::popupNamed(SwipeGuide::kTemplate), nullptr);
  EXPECT_FALSE(SwipeGuide::state().running);
  EXPECT_FALSE(mask->activeInHierarchy());
  EXPECT_TRUE(board->isFound(first));
  // Everything lifted is back in place: the keys under the wheel, the cells in the grid.
  EXPECT_EQ(game.keys().size(), board->keys.size());
  eng::Node* grid = game.node("valuePanl");
  ASSERT_NE(grid, nullptr);
  for (auto& cell : board->wordCells.front()) EXPECT_EQ(cell->node()->parent(), grid);

  game.restart();
  ASSERT_EQ(game::SharedState::state().level, 0);
  EXPECT_EQ(game::Popup::popupNamed(SwipeGuide::kTemplate), nullptr);
  EXPECT_FALSE(game::Popup::anyOpen());
}

class BoardGuideScenario : public GuideScenario {
 protected:
  // An English player on level index `level` with 300 coins; the guides in `seen` were seen.
  void startAt(int level, std::vector<std::string> seen) {
    game.beforeStart([level, seen](plat::Prefs& p) {
      p.SetInt("finishnum", level);
      p.SetInt("nowL", level);
      p.SetInt("huaciyd", 1);
      p.SetInt("havedicyd", 1);
      p.SetInt("Totalcoin", 300);
      for (const auto& key : seen) {
        if (key == "hintyd") p.SetInt(key, 1);
        else p.SetInt(key, -1);
      }
    });
    game.start("Game2", 0, 2.f);
    ASSERT_NE(game.board(), nullptr);
    ASSERT_EQ(game::SharedState::state().level, level);
  }
  int coins() const { return game.store().GetInt("Totalcoin"); }
  static int openCells(const PuzzleBoard* b) {
    int n = 0;
    for (auto& w : b->wordCells)
      for (auto& c : w) n += c->state != game::GridCell::kEmpty;
    return n;
  }
};

TEST_F(BoardGuideScenario, AWrongSwipeOpensTheBasicHintGuideAndItsHintIsFree) {
  startAt(2, {"mulhintLV", "buykeyyd4_6"});
  PuzzleBoard* b = game.board();
  std::string wrong;
  for (auto& k1 : b->keys)
    for (auto& k2 : b->keys)
      if (k1 != k2 && wrong.empty() && std::find(b->levelWords.begin(), b->levelWords.end(), k1->letter + k2->letter) == b->levelWords.end())
        wrong = k1->letter + k2->letter;
  ASSERT_TRUE(game.swipe(wrong));
  game.advance(1.f);
  ASSERT_NE(game::Popup::popupNamed(game::HintGuide::kTemplate), nullptr);
  EXPECT_EQ(game.store().GetInt("hintyd"), 1);
  eng::Node* hint = game.node("hintbtn");
  ASSERT_NE(hint, nullptr);
  eng::Node* price = hint->find("Price");
  ASSERT_NE(price, nullptr);
  EXPECT_FALSE(price->activeSelf()) << "the price hides under the free badge";
  ASSERT_TRUE(game.tap(hint));
  game.advance(1.5f);
  EXPECT_EQ(game::Popup::popupNamed(game::HintGuide::kTemplate), nullptr);
  EXPECT_EQ(coins(), 300);
  EXPECT_EQ(openCells(b), 1);
  EXPECT_TRUE(price->activeSelf());
  EXPECT_EQ(hint->parent(), game.node("Canvas"));
  // The next wrong swipe only shakes.
  ASSERT_TRUE(game.swipe(wrong));
  game.advance(1.f);
  EXPECT_FALSE(game::Popup::anyOpen());
}

TEST_F(BoardGuideScenario, TheMultiLetterGuideOnTheFirstOfferMakesItsUseFree) {
  startAt(40, {"hintyd", "buykeyyd4_6"});
  ASSERT_NE(game::Popup::popupNamed(game::HintGuide::kTemplate), nullptr);
  EXPECT_EQ(game::HintGuide::state().type, game::HintGuide::kMultiLetterHint);
  game::HintTools* tool = game::HintTools::current();
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->buttonShown());
  ASSERT_TRUE(game.tap(tool->button()));
  game.advance(2.f);
  EXPECT_EQ(game::Popup::popupNamed(game::HintGuide::kTemplate), nullptr);
  EXPECT_EQ(coins(), 300);
  EXPECT_GT(openCells(game.board()), 0);
  EXPECT_EQ(game.store().GetInt("mulhintLV"), 40);
  eng::Node* grid = game.node("valuePanl");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->parent(), game.node("valueP"));
}

TEST_F(BoardGuideScenario, TheBoughtKeysGuideBuysForNothingOnceFromItsStartLevel) {
  // The first decision stores the start level: 16 below it, else five levels later.
  startAt(20, {"hintyd", "mulhintLV"});
  EXPECT_EQ(game.store().GetInt("buykeyyd4_6"), 25);
  EXPECT_EQ(game::Popup::popupNamed(game::BoughtKeysGuide::kTemplate), nullptr);
  game.store().SetInt("nowL", 25);
  game.store().SetInt("finishnum", 25);
  game.restart();
  ASSERT_NE(game::Popup::popupNamed(game::BoughtKeysGuide::kTemplate), nullptr);
  EXPECT_EQ(game.store().GetInt("buykeyyd4_6"), -1);
  eng::Node* buy = game.node("buykeybtn");
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(game.tap(buy));
  game.advance(2.f);
  EXPECT_EQ(coins(), 300) << "the guided purchase is free";
  EXPECT_TRUE(game::WheelKey::state().letterCountsBought);
  EXPECT_EQ(game.store().GetInt("buykeynumlevel4_6"), 25);
  for (auto& k : game.board()->keys) EXPECT_TRUE(k->badgeShown) << k->letter;
  auto* guide = game::Popup::popupNamed(game::BoughtKeysGuide::kTemplate);
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(game.tap(guide->node()->find("thisbtn")));
  game.advance(1.f);
  EXPECT_FALSE(game::Popup::anyOpen());
  EXPECT_EQ(game.node("keypanl")->parent(), game.node("keyP"));
  game.restart();
  EXPECT_EQ(game::Popup::popupNamed(game::BoughtKeysGuide::kTemplate), nullptr);
}

TEST_F(GuideScenario, TheHelpPagesTurnByArrowsAndSwipesAndStayInsideTheirEnds) {
  game.start("Start2", 0, 3.f);
  game::openHelpPages();
  game.advance(0.5f);
  auto* help = dynamic_cast<game::HelpPages*>(game::Popup::popupNamed(game::HelpPages::kTemplate));
  ASSERT_NE(help, nullptr);
  eng::Node* strip = help->strip.lock().get();
  ASSERT_NE(strip, nullptr);
  auto settle = [&] { game.advance(0.6f); };
  EXPECT_FALSE(help->previousArrow.lock()->activeSelf());
  ASSERT_TRUE(game.tap(help->nextArrow.lock().get()));
  settle();
  EXPECT_EQ(help->page(), 1);
  EXPECT_FLOAT_EQ(strip->position.x, -800);
  ASSERT_TRUE(game.tap(help->nextArrow.lock().get()));
  settle();
  EXPECT_EQ(help->page(), 2);
  EXPECT_FALSE(help->nextArrow.lock()->activeSelf());
  // A swipe to the left on the last page keeps it, and the strip goes back into place.
  help->press(600);
  help->drag(450);
  help->release(450);
  settle();
  EXPECT_EQ(help->page(), 2);
  EXPECT_FLOAT_EQ(strip->position.x, -1600);
  // A swipe to the right goes one page back; a tap without moving stays.
  help->press(400);
  help->drag(560);
  help->release(560);
  settle();
  EXPECT_EQ(help->page(), 1);
  help->press(400);
  help->release(400);
  settle();
  EXPECT_EQ(help->page(), 1);
  EXPECT_FLOAT_EQ(strip->position.x, -800);
  game.back();
  game.advance(1.f);
  EXPECT_EQ(game::Popup::popupNamed(game::HelpPages::kTemplate), nullptr);
  EXPECT_FALSE(game::SharedState::dimmingMask()->activeInHierarchy());
}

TEST_F(GuideScenario, TheHelpPagesIgnoreAFingerForTheirFirstMoments) {
  struct Case {
    float after;  // seconds from the opening to the press
    bool follows;
  };
  game.start("Start2", 0, 3.f);
  for (const Case& c : {Case{0.1f, false}, Case{0.45f, true}}) {
    SCOPED_TRACE(c.after);
    game::openHelpPages();
    game.advance(c.after);
    auto* help = dynamic_cast<game::HelpPages*>(game::Popup::popupNamed(game::HelpPages::kTemplate));
    ASSERT_NE(help, nullptr);
    eng::Node* strip = help->strip.lock().get();
    ASSERT_NE(strip, nullptr);
    help->press(600);
    help->drag(450);
    EXPECT_FLOAT_EQ(strip->position.x, c.follows ? -150.f : 0.f);
    help->release(450);
    game.advance(0.6f);
    EXPECT_EQ(help->page(), c.follows ? 1 : 0);
    game.back();
    game.advance(1.f);
    ASSERT_EQ(game::Popup::popupNamed(game::HelpPages::kTemplate), nullptr);
  }
}

class SkipScenario : public GuideScenario {
 protected:
  static constexpr int kLevel = 120;
  // An English player on level 41 with `coins`, one wrong swipe short of the last count.
  void startOneShort(int coins) {
    game.start("Game2", 0, 0.1f);
    auto& p = game.store();
    p.SetInt("finishnum", kLevel);
    p.SetInt("nowL", kLevel);
    p.SetInt("huaciyd", 1);
    p.SetInt("hintyd", 1);
    p.SetInt("mulhintLV", -1);
    p.SetInt("buykeyyd4_6", -1);
    p.SetInt("havedicyd", 1);
    p.SetInt("Totalcoin", coins);
    game.restart();
    ASSERT_NE(game.board(), nullptr);
    ASSERT_EQ(game::SharedState::state().level, kLevel);
    const auto& thresholds = game::LevelSkip::state().thresholds;
    ASSERT_TRUE(game::LevelSkip::state().active) << "level " << kLevel + 1 << " letters " << game.board()->levelLetters;
    ASSERT_FALSE(thresholds.empty());
    game::LevelSkip::state().wrongSwipes = thresholds.back() - 1;
  }
  // Two wheel letters that are neither a grid word nor a bonus word.
  std::string wrongWord() const {
    PuzzleBoard* b = game.board();
    const auto bonus = game::boardHooks().bonusWords ? game::boardHooks().bonusWords().words : std::vector<std::string>{};
    for (std::size_t i = 0; i < b->keys.size(); ++i)
      for (std::size_t j = 0; j < b->keys.size(); ++j) {
        if (i == j) continue;
        const std::string w = b->keys[i]->letter + b->keys[j]->letter;
        if (std::find(b->levelWords.begin(), b->levelWords.end(), w) == b->levelWords.end() &&
            std::find(bonus.begin(), bonus.end(), w) == bonus.end())
          return w;
      }
    return {};
  }
  LevelSkipPopup* skip() const { return dynamic_cast<LevelSkipPopup*>(game::Popup::popupNamed(LevelSkipPopup::kTemplate)); }
  int coins() const { return game.store().GetInt("Totalcoin"); }
};

TEST_F(SkipScenario, TheLastWrongSwipeOpensTheSkipAndPayingOpensTheNextLevelOnce) {
  startOneShort(500);
  const std::string wrong = wrongWord();
  ASSERT_FALSE(wrong.empty());
  ASSERT_TRUE(game.swipe(wrong));
  game.advance(1.f);
  ASSERT_NE(skip(), nullptr) << "top " << game::Popup::topName().value_or("none") << " wrong swipes "
                             << game::LevelSkip::state().wrongSwipes << " word " << wrong;
  EXPECT_EQ(game.store().GetInt("skiplevelnum4_4"), game::LevelSkip::state().thresholds.back());
  eng::Node* buy = skip()->node()->find("buybtn");
  ASSERT_NE(buy, nullptr);
  const eng::NodeRef buyRef = buy->ref();
  ASSERT_TRUE(game.tap(buy));
  if (auto again = buyRef.lock()) game.tap(again.get());  // a second tap pays nothing more
  game.advance(2.f);
  EXPECT_EQ(coins(), 400);
  EXPECT_EQ(skip(), nullptr);
  EXPECT_EQ(game::SharedState::state().level, kLevel + 1);
  EXPECT_EQ(game.store().GetInt("nowL"), kLevel + 1);
  EXPECT_EQ(game.store().GetInt("finishnum"), kLevel + 1);
  EXPECT_FALSE(game.store().HasKey("skiplevelnum4_4"));
  EXPECT_FALSE(game::Popup::anyOpen()) << game::Popup::topName().value_or("");
  EXPECT_FALSE(game.board()->levelSolved);
  EXPECT_TRUE(game.board()->foundWords.empty());
}

TEST_F(SkipScenario, WithTooFewCoinsNothingIsSpentAndTheOfferStays) {
  startOneShort(30);
  ASSERT_TRUE(game.swipe(wrongWord()));
  game.advance(1.f);
  ASSERT_NE(skip(), nullptr);
  ASSERT_TRUE(game.tap(skip()->node()->find("buybtn")));
  game.advance(1.f);
  EXPECT_EQ(coins(), 30);
  EXPECT_EQ(game::SharedState::state().level, kLevel);
  EXPECT_NE(skip(), nullptr);
  // The close button lets the level go on.
  ASSERT_TRUE(game.tap(skip()->node()->find("guanbtn")));
  game.advance(1.f);
  EXPECT_EQ(skip(), nullptr);
  EXPECT_EQ(game::SharedState::state().level, kLevel);
}

}  // namespace
}  // namespace scenario
