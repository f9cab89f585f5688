// The frog on a frog level played through the whole game: its guide opens once, it rides on
// its cell, hops after a found word, is caught by a hint on its letter and by its word, keeps
// its payments across a restart in the middle of the level, and leaves with the last word.
// Every catch pays the strategy's coins exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/board_hooks.h"
#include "board/frog_event.h"
#include "board/frog_view.h"
#include "board/puzzle_board.h"
#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "platform/prefs.h"
#include "progress/level_complete_popup.h"
#include "progress/quest_model.h"
#include "progress/seven_day_box_popup.h"
#include "scenario_game.h"
#include "ui/popup.h"

namespace scenario {
namespace {

using game::FrogEvent;
using game::GridCell;
using game::PuzzleBoard;

constexpr int kFrogLevel = 11;  // level 12: a frog level of the packaged configuration

class FrogScenario : public ::testing::Test {
 protected:
  void SetUp() override { eng::date::setStartDay({2027, 1, 6, 10, 0, 0}); }  // a Wednesday
  void TearDown() override { eng::date::clearStartDay(); }

  void startOnFrogLevel() {
    game.beforeStart([](plat::Prefs& p) {
      p.SetInt("finishnum", kFrogLevel);
      p.SetInt("nowL", kFrogLevel);
      p.SetInt("huaciyd", 1);
      p.SetInt("havedicyd", 1);
      p.SetInt("Totalcoin", 0);
    });
    game.start("Game2", 0, 2.f);
  }
  int coins() const { return game.store().GetInt(game::keys::kTotalCoins); }
  static FrogEvent& frog() { return FrogEvent::state(); }
  eng::Node* frogNode() const { return game.node(game::FrogView::kNodeName); }
  eng::Node* frogCellNode() const {
    const GridCell* c = game.board()->cellAt(frog().cell.x, frog().cell.y);
    return c ? c->node() : nullptr;
  }
  bool frogCellHidden() const {
    const GridCell* c = game.board()->cellAt(frog().cell.x, frog().cell.y);
    return c && c->state == GridCell::kEmpty;
  }
  // An unfound word other than the frog's.
  std::string otherWord() const {
    const PuzzleBoard* b = game.board();
    for (int n = 0; n < static_cast<int>(b->levelWords.size()); ++n)
      if (n != frog().cell.x && !b->isFound(b->levelWords[static_cast<std::size_t>(n)])) return b->levelWords[static_cast<std::size_t>(n)];
    return {};
  }

  ScenarioGame game;
};

TEST_F(FrogScenario, AFrogLevelPlayedToItsEndPaysEveryCatchOnce) {
  startOnFrogLevel();
  PuzzleBoard* b = game.board();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(game::SharedState::state().level, kFrogLevel);
  const int perCatch = game::StrategyValues::current().ufoCoins();
  ASSERT_GT(perCatch, 0);
  EXPECT_EQ(b->specialWordRow, -1);  // the frog takes the special word's place

  // The guide opens on the first frog level and stores that it did.
  EXPECT_EQ(game::Popup::topName().value_or(""), "Frogyd");
  EXPECT_EQ(game.store().GetInt(game::keys::kFrogGuide), 1);
  ASSERT_TRUE(game.tap("okbtn"));
  game.advance(1.f);
  EXPECT_FALSE(game::Popup::anyOpen());

  // The frog rides on a hidden cell.
  ASSERT_TRUE(frog().playing);
  ASSERT_NE(frogNode(), nullptr);
  EXPECT_EQ(frogNode()->parent(), frogCellNode());
  EXPECT_TRUE(frogCellHidden());
  int caught = 0;

  // A hint on its letter catches it; it comes back onto another hidden cell.
  const game::GridPoint hinted = frog().cell;
  game::boardHooks().revealLetter(*b, hinted.x, hinted.y);
  ++caught;
  game.advance(2.f);
  EXPECT_EQ(coins(), caught * perCatch);
  EXPECT_NE(frog().cell, hinted);
  EXPECT_TRUE(frogCellHidden());
  EXPECT_EQ(frogNode()->parent(), frogCellNode());

  // A word that does not hold it: it hops on, and nothing is paid.
  const game::GridPoint before = frog().cell;
  const std::string other = otherWord();
  ASSERT_FALSE(other.empty());
  ASSERT_TRUE(game.swipe(other));
  game.advance(2.f);
  EXPECT_NE(frog().cell, before);
  EXPECT_EQ(coins(), caught * perCatch);
  EXPECT_EQ(frogNode()->parent(), frogCellNode());

  // Its own word catches it.
  if (b->wordsLeft() > 1) {
    ASSERT_TRUE(game.swipe(b->levelWords[static_cast<std::size_t>(frog().cell.x)]));
    ++caught;
    game.advance(2.f);
    EXPECT_EQ(coins(), caught * perCatch);
  }

  // Quit in the middle of the level: what was paid stays paid, and nothing pays again.
  game.restart();
  b = game.board();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(coins(), caught * perCatch);
  EXPECT_FALSE(game::Popup::anyOpen()) << game::Popup::topName().value_or("");  // the guide is not shown twice
  ASSERT_TRUE(frog().playing);
  EXPECT_TRUE(frogCellHidden());
  EXPECT_EQ(frog().caught.size(), 0u);

  // The rest of the level: its word pays, another does not, the last word always does.
  while (b->wordsLeft() > 0) {
    const bool last = b->wordsLeft() == 1;
    const std::string word = last ? b->levelWords[static_cast<std::size_t>(frog().cell.x)] : otherWord();
    SCOPED_TRACE(word);
    ASSERT_FALSE(word.empty());
    ASSERT_TRUE(game.swipe(word));
    if (last) ++caught;
    game.advance(0.1f);
    EXPECT_EQ(coins(), caught * perCatch);
    if (!last) game.advance(1.9f);
  }
  EXPECT_FALSE(frog().playing);
  game.advance(1.f);
  EXPECT_EQ(frogNode(), nullptr);  // gone after the puff
  EXPECT_EQ(game.store().GetInt("CatchFrogTotal_4_9"), game::QuestModel::offered() ? caught : 0);
  EXPECT_GE(caught, 2);
}

TEST_F(FrogScenario, QuittingRightAfterTheLastCatchPaysNothingMore) {
  // The last word's catch is paid as the word is found; the game ends before the level's end
  // is shown. On the next start nothing is paid again for that frog.
  startOnFrogLevel();
  ASSERT_EQ(game::Popup::topName().value_or(""), "Frogyd");
  game.back();  // the back key closes the guide as its buttons do
  game.advance(1.f);
  ASSERT_FALSE(game::Popup::anyOpen());
  PuzzleBoard* b = game.board();
  const int perCatch = game::StrategyValues::current().ufoCoins();
  int caught = 0;
  while (b->wordsLeft() > 0) {
    const bool last = b->wordsLeft() == 1;
    const bool onFrog = last || b->levelWords.size() == 1;
    const std::string word = last ? b->levelWords[static_cast<std::size_t>(frog().cell.x)] : otherWord();
    ASSERT_FALSE(word.empty());
    ASSERT_TRUE(game.swipe(word));
    if (onFrog) ++caught;
    if (!last) game.advance(2.f);
  }
  EXPECT_EQ(coins(), caught * perCatch);
  game.restart();
  ASSERT_NE(game.board(), nullptr);
  game.advance(3.f);
  EXPECT_EQ(coins(), caught * perCatch);
  EXPECT_FALSE(frog().playing && game::SharedState::state().level == kFrogLevel);
}

TEST_F(FrogScenario, TheGuideWaitsForTheSevenDayBoxThatTheLevelBeforeOpened) {
  // The day's first finished level opens the seven-day box as Next sets up the frog level:
  // the box comes first, and the frog's guide opens once it is closed.
  eng::date::setStartDay({2026, 12, 2, 10, 0, 0});  // a Wednesday
  game.beforeStart([](plat::Prefs& p) {
    p.SetString(game::keys::kInstallDate, "12/01/2026");
    p.SetInt("finishnum", kFrogLevel - 1);
    p.SetInt("nowL", kFrogLevel - 1);
    p.SetInt("huaciyd", 1);
    p.SetInt("havedicyd", 1);
  });
  game.start("Game2", 0, 2.f);
  for (const auto& w : game.board()->levelWords) {
    ASSERT_TRUE(game.swipe(w)) << w;
    game.advance(1.5f);
  }
  auto nextUsable = [] { return game::LevelCompletePopup::current() && game::LevelCompletePopup::current()->nextUsable; };
  ASSERT_TRUE(game.runUntil(nextUsable, 12));
  eng::Node* popup = game::LevelCompletePopup::current()->node();
  eng::Node* next = nullptr;
  for (const char* path : {"nextbtn", "nextbtnAndRewardbtn/next", "weakNext/next"})
    if (eng::Node* n = popup->findPath(path); n && n->activeInHierarchy()) next = n;
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(game.tap(next));
  game.advance(1.5f);

  ASSERT_EQ(game::SharedState::state().level, kFrogLevel);
  EXPECT_NE(game::Popup::popupNamed(game::SevenDayBoxPopup::kTemplate), nullptr);
  EXPECT_EQ(game::Popup::popupNamed("Frogyd"), nullptr);
  EXPECT_TRUE(frog().guideDue);
  EXPECT_FALSE(game.store().HasKey(game::keys::kFrogGuide));

  EXPECT_TRUE(game.tap("giftboxIm"));
  game.tap("giftboxIm");
  game.advance(1.f);
  EXPECT_TRUE(game.tap("guanbtn"));
  ASSERT_TRUE(game.runUntil([] { return game::Popup::popupNamed(game::SevenDayBoxPopup::kTemplate) == nullptr; }, 3));
  game.advance(0.5f);
  EXPECT_EQ(game::Popup::topName().value_or(""), "Frogyd");
  EXPECT_EQ(game.store().GetInt(game::keys::kFrogGuide), 1);
}

}  // namespace
}  // namespace scenario
