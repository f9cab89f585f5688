// The guides and the level skip in the whole game: the swipe guide on the very first level
// (the first word closes it, it never comes back), the skip offered after the wrong swipes the
// strategy sets and, paid once, opening the next level; with too few coins nothing is spent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/board_hooks.h"
#include "board/puzzle_board.h"
#include "board/swipe_guide.h"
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
