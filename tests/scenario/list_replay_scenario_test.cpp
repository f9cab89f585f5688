// The pack list and the level list in the whole game: with every English level played, Play on
// the start screen opens the pack list (every pack finished, scrolled to the end); the wheel
// brings the first pack back, its level list shows every level passed, and a finished level
// chosen there is played again on the board. The replay pays nothing (no coins, no leaves),
// leaves the finish count where it was, and Next goes on to the following level. A level in
// progress left for the level list keeps its found words through a replay of an earlier one.
#include <gtest/gtest.h>

#include <string>

#include "board/puzzle_board.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "engine/input.h"
#include "engine/node.h"
#include "platform/prefs.h"
#include "progress/level_complete_popup.h"
#include "progress/word_tree.h"
#include "scenario_game.h"
#include "shell/level_list.h"
#include "shell/pack_list.h"
#include "ui/popup.h"

namespace scenario {
namespace {

class ListReplayScenario : public ::testing::Test {
 protected:
  void SetUp() override { eng::date::setStartDay({2027, 1, 5, 0, 0, 0}); }  // a Tuesday
  void TearDown() override { eng::date::clearStartDay(); }
  std::string scene() const { return game.engine().scenes().currentName(); }
  int coins() const { return game.store().GetInt(game::keys::kTotalCoins); }
  int finished() const { return game.store().GetInt(game::SharedState::finishedLevelsKey()); }
  // Rolls the list back to its top with the mouse wheel over it.
  void wheelToTop() {
    eng::Node* area = game.node("rectS");
    ASSERT_TRUE(area && area->scroll);
    game.engine().input().pushWheel({eng::HeadlessRunner::centreOf(*area), 1000.f});
    game.advance(0.1f);
    ASSERT_FLOAT_EQ(area->scroll->offset, 0.f);
  }
  bool waitForScene(const std::string& name) {
    return game.runUntil([&] { return scene() == name; }, 3.f);
  }
  ScenarioGame game;
};

TEST_F(ListReplayScenario, AFinishedLevelChosenFromTheListsIsReplayedForNothing) {
  game.beforeStart([](plat::Prefs& p) {
    p.SetString(game::keys::kInstallDate, "12/01/2026");
    p.SetInt("huaciyd", 1);
    p.SetInt("havedicyd", 1);
    p.SetInt(game::keys::kTotalCoins, 300);
  });
  game.start("Start2", 0, 3.f);
  // Every level of the language played (its total is known once the level data is read).
  const int total = game::SharedState::levelCount();
  ASSERT_GT(total, 10);
  game.store().SetInt("finishnum", total);
  game.store().SetInt("nowL", total);
  ASSERT_EQ(finished(), total);
  while (game::Popup::anyOpen()) {
    game.back();
    game.advance(0.6f);
  }
  const int coinsBefore = coins();
  const int leavesBefore = game::WordTree::storedLeafTotal();

  ASSERT_TRUE(game.tap("playBtn"));
  ASSERT_TRUE(waitForScene(game::PackList::kSceneName)) << "every level played: the pack list";
  game.advance(1.f);
  eng::Node* area = game.node("rectS");
  ASSERT_NE(area, nullptr);
  EXPECT_FLOAT_EQ(area->scroll->offset, area->scroll->maxOffset) << "the current pack is past the last: the list's end";
  EXPECT_NE(game.node("pack0")->find("finish"), nullptr);

  wheelToTop();
  ASSERT_TRUE(game.tap(game.node("pack0")->find("gbtn")));
  ASSERT_TRUE(waitForScene(game::LevelList::kSceneName));
  game.advance(1.f);
  for (int level = 0; level < 5; ++level) EXPECT_NE(game.node("level" + std::to_string(level))->find("PassedIm"), nullptr) << level;

  ASSERT_TRUE(game.tap(game.node("level1")->find("card")));
  ASSERT_TRUE(waitForScene("Game2"));
  game.advance(2.f);
  ASSERT_NE(game.board(), nullptr);
  EXPECT_EQ(game::SharedState::state().level, 1);
  const auto words = game.board()->levelWords;
  ASSERT_FALSE(words.empty());
  for (const auto& w : words) {
    ASSERT_TRUE(game.swipe(w)) << w;
    game.advance(1.5f);
  }
  ASSERT_TRUE(game.runUntil([] { return game::LevelCompletePopup::current() && game::LevelCompletePopup::current()->nextUsable; }, 12))
      << "top popup " << game::Popup::topName().value_or("none");
  eng::Node* popup = game::LevelCompletePopup::current()->node();
  EXPECT_TRUE(popup->find("AgainText")->activeInHierarchy()) << "the replay notice";
  EXPECT_EQ(coins(), coinsBefore) << "a replayed level pays no coins";
  EXPECT_EQ(game::WordTree::storedLeafTotal(), leavesBefore) << "nor leaves";
  EXPECT_EQ(finished(), total) << "the finish count stays";

  eng::Node* next = nullptr;
  for (const char* path : {"nextbtn", "nextbtnAndRewardbtn/next", "weakNext/next"})
    if (eng::Node* b = popup->findPath(path); b && b->activeInHierarchy()) next = b;
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(game.tap(next));
  game.advance(2.f);
  EXPECT_EQ(game::SharedState::state().level, 2) << "Next goes on to the following level";
  EXPECT_EQ(scene(), "Game2");
  EXPECT_EQ(coins(), coinsBefore);
  EXPECT_EQ(finished(), total);
}

TEST_F(ListReplayScenario, TheLevelInProgressKeepsItsWordsThroughAReplay) {
  game.beforeStart([](plat::Prefs& p) {
    p.SetString(game::keys::kInstallDate, "12/01/2026");
    p.SetInt("huaciyd", 1);
    p.SetInt("havedicyd", 1);
    p.SetInt(game::keys::kTotalCoins, 300);
    p.SetInt("finishnum", 12);  // pack 2 (levels 10 to 19): 10 and 11 passed
    p.SetInt("nowL", 12);
  });
  game.start("Game2", 0, 2.f);
  ASSERT_NE(game.board(), nullptr);
  ASSERT_EQ(game::SharedState::state().level, 12);
  const std::string kept = game.board()->levelWords.front();
  ASSERT_TRUE(game.swipe(kept));
  game.advance(1.5f);
  const std::string& savedKey = game::SharedState::foundWordsKey();
  const std::string saved = game.store().GetString(savedKey);
  ASSERT_NE(saved.find(kept), std::string::npos);

  // The level list, as the pause menu opens it, and level 11 played again to its end.
  game.engine().scenes().load(game::LevelList::kSceneName);
  game.advance(1.5f);
  ASSERT_EQ(scene(), game::LevelList::kSceneName);
  wheelToTop();  // it opens at level 13, with level 11 above the view
  ASSERT_TRUE(game.tap(game.node("level10")->find("card")));
  ASSERT_TRUE(waitForScene("Game2"));
  game.advance(2.f);
  ASSERT_EQ(game::SharedState::state().level, 10);
  const auto words = game.board()->levelWords;
  for (const auto& w : words) {
    ASSERT_TRUE(game.swipe(w)) << w;
    game.advance(1.5f);
    EXPECT_EQ(game.store().GetString(savedKey), saved) << "the replay writes nothing over it";
  }
  ASSERT_TRUE(game.runUntil([] { return game::LevelCompletePopup::current() && game::LevelCompletePopup::current()->nextUsable; }, 12));
  EXPECT_EQ(game.store().GetString(savedKey), saved);
  EXPECT_EQ(finished(), 12);

  // Back to level 13 from the list: its word is there again.
  game.engine().scenes().load(game::LevelList::kSceneName);
  game.advance(1.5f);
  ASSERT_TRUE(game.tap(game.node("level12")->find("card")));
  ASSERT_TRUE(waitForScene("Game2"));
  game.advance(2.f);
  ASSERT_EQ(game::SharedState::state().level, 12);
  EXPECT_TRUE(game.board()->isFound(kept)) << "the word found before the replay";
  EXPECT_EQ(finished(), 12);
}

}  // namespace
}  // namespace scenario
