// Quests and the dictionary played through the whole game: a ladder reached on the board,
// claimed in the quest panel and moved on, across a restart; the weekend quest counted over a
// weekend and claimed once; a meaning bought by tapping a word's cells, then free; the
// level-end dictionary paged and a meaning bought there; too few coins for each purchase; and
// no meanings outside English.
#include <gtest/gtest.h>
#include "core/stored_keys.h"

#include <algorithm>
#include <string>

#include "board/puzzle_board.h"
#include "core/shared_state.h"
#include "engine/date.h"
#include "platform/prefs.h"
#include "progress/level_complete_popup.h"
#include "progress/level_dictionary_panel.h"
#include "progress/meaning_panel.h"
#include "progress/meaning_purchase.h"
#include "progress/quest_button.h"
#include "progress/quest_model.h"
#include "progress/quest_panel.h"
#include "progress/quest_row.h"
#include "scenario_game.h"
#include "ui/popup.h"

namespace scenario {
namespace {

using game::PuzzleBoard;
using game::Quest;
using game::QuestModel;

class QuestDictionaryScenario : public ::testing::Test {
 protected:
  void TearDown() override { eng::date::clearFixedNow(); }

  // Starts on the board at English level `level` (every earlier level finished), `coins` coins.
  void startAt(int level, int coins, int lang = 0) {
    const std::string prefix = lang == 0 ? "" : game::SharedState::kLanguageNames[static_cast<std::size_t>(lang)];
    game.beforeStart([=](plat::Prefs& p) {
      p.SetInt(prefix + "finishnum", level);
      p.SetInt(lang == 0 ? "nowL" : prefix + "NowL", level);
      p.SetInt("huaciyd", 1);
      p.SetInt("hintyd", 1);  // the hint tools' guides were seen too
      p.SetInt("mulhintLV", -1);
      p.SetInt("buykeyyd4_6", -1);
      p.SetInt("havedicyd", 1);
      p.SetInt("Totalcoin", coins);
      // Today's seven-day box was already shown and opened.
      p.SetString(game::keys::kSevenDayShown, eng::date::toShortDate(eng::date::today()));
      p.SetString(game::keys::kSevenDayPaid, eng::date::toShortDate(eng::date::today()) + "|30|0");
    });
    game.start("Game2", lang, 2.f);
    ASSERT_NE(game.board(), nullptr);
    ASSERT_EQ(game::SharedState::state().level, level);
  }
  // Finds every word of the level on the board and waits for the level-complete popup.
  void solveLevel() {
    PuzzleBoard* b = game.board();
    ASSERT_NE(b, nullptr);
    const auto words = b->levelWords;
    for (const auto& w : words) {
      ASSERT_TRUE(game.swipe(w)) << w;
      game.advance(1.5f);
    }
    ASSERT_TRUE(game.runUntil([] { return game::LevelCompletePopup::current() && game::LevelCompletePopup::current()->nextUsable; }, 12));
  }
  void nextLevel() {
    ASSERT_TRUE(game.tap("nextbtn") || game.tap("next"));
    ASSERT_TRUE(game.runUntil([] { return !game::Popup::anyOpen(); }, 5));
    game.advance(2.5f);
  }
  game::QuestRow* row(Quest q) {
    auto* panel = dynamic_cast<game::QuestPanel*>(game::Popup::popupNamed(game::QuestPanel::kTemplate));
    if (!panel) return nullptr;
    for (auto* r : panel->rows)
      if (r->quest == q) return r;
    return nullptr;
  }
  bool openQuests() {
    if (!game.tap("Canvas/Taskbtn")) {
      ADD_FAILURE() << "no quest button to tap; open: " << top();
      return false;
    }
    game.advance(1.f);
    if (!game::Popup::popupNamed(game::QuestPanel::kTemplate)) {
      eng::Node* b = game.node("Canvas/Taskbtn");
      eng::Node* hit = game.engine().hitTest(eng::HeadlessRunner::centreOf(*b));
      ADD_FAILURE() << "the quest panel did not open; top popup '" << top() << "', the tap went to "
                    << (hit ? hit->name() : std::string("nothing"));
    }
    return game::Popup::popupNamed(game::QuestPanel::kTemplate) != nullptr;
  }
  static std::string text(eng::Node* n) { return n && n->text ? n->text->text : std::string{}; }
  static std::string text(const eng::NodeRef& r) { return text(r.lock().get()); }
  int coins() { return game.store().GetInt("Totalcoin"); }
  std::string top() const { return game::Popup::topName().value_or(""); }
  // The quest panel's claim guide, with or without a touch before it is due.
  void claimGuide(bool touchFirst);

  ScenarioGame game;
};

TEST_F(QuestDictionaryScenario, ALadderIsReachedClaimedAndMovedOn) {
  eng::date::setFixedNow({2026, 12, 23, 12, 0, 0});  // a Wednesday: no weekend quest
  startAt(29, 0);
  EXPECT_EQ(game.node("Canvas/weekGame"), nullptr);
  ASSERT_TRUE(openQuests());
  ASSERT_NE(row(Quest::Level), nullptr);
  EXPECT_EQ(QuestModel::goal(Quest::Level), 30);
  EXPECT_FALSE(row(Quest::Level)->claimable);
  game.back();
  game.advance(0.5f);
  solveLevel();  // the 30th level
  nextLevel();
  // The board's quest button glows: a quest can be claimed. Its red dot went with the first
  // opening of the panel.
  auto* button = game.node("Canvas/Taskbtn")->getBehaviour<game::QuestButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->glowing());
  EXPECT_TRUE(button->glow.lock()->activeSelf());
  EXPECT_FALSE(button->newsDot.lock()->activeSelf());
  ASSERT_TRUE(openQuests());
  game::QuestRow* level = row(Quest::Level);
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->claimable);
  EXPECT_EQ(text(level->barText), "30/30");
  ASSERT_TRUE(game.tap(level->claimButton.lock().get()));
  game.advance(0.05f);
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(game.store().GetInt("Reachlevel_4_9"), 80);
  // A second tap and the back key while the claim runs: nothing.
  game.tap(level->claimButton.lock().get());
  game.back();
  game.advance(0.05f);
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(top(), game::QuestPanel::kTemplate);
  game.advance(3.f);
  EXPECT_EQ(text(row(Quest::Level)->content), "Reach Level 80");
  EXPECT_EQ(text(row(Quest::Level)->barText), "30/80");
  // The row is back in full view with its next goal.
  eng::Node* levelRow = row(Quest::Level)->node();
  EXPECT_FLOAT_EQ(levelRow->group->alpha, 1.f);
  EXPECT_FLOAT_EQ(levelRow->scale.x, 1.f);
  game.back();
  game.advance(0.5f);
  EXPECT_FALSE(game::Popup::anyOpen());
  EXPECT_FALSE(button->glowing()) << "nothing left to claim";
  // After a restart the claim holds: the goal is 80 and nothing more to claim.
  game.restart();
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(QuestModel::goal(Quest::Level), 80);
  EXPECT_FALSE(QuestModel::claimable(Quest::Level));
}

// The first quest that can be claimed gets a pointing hand on its claim button two seconds
// after the panel opens; the panel stays until it is claimed, the row goes back into the list,
// and the guide never comes again. A touch before it is due means no guide.
TEST_F(QuestDictionaryScenario, TheFirstClaimIsShownByAHandOnce) { claimGuide(false); }
TEST_F(QuestDictionaryScenario, ATouchBeforeTheClaimGuideIsDueMeansNone) { claimGuide(true); }

void QuestDictionaryScenario::claimGuide(bool touchFirst) {
  eng::date::setFixedNow({2026, 12, 23, 12, 0, 0});  // a Wednesday: no weekend quest
  {
    startAt(29, 0);
    ASSERT_TRUE(openQuests());  // the level quest's goal: 30
    game.back();
    game.advance(0.5f);
    solveLevel();  // the 30th level: the level quest can be claimed
    nextLevel();
    EXPECT_FALSE(game.store().HasKey("questrewardyd4_9"));
    ASSERT_TRUE(openQuests());
    auto* panel = dynamic_cast<game::QuestPanel*>(game::Popup::popupNamed(game::QuestPanel::kTemplate));
    ASSERT_NE(panel, nullptr);
    game::QuestRow* level = nullptr;  // the first row that can be claimed
    for (auto* r : panel->rows)
      if (!level && r->claimable) level = r;
    ASSERT_NE(level, nullptr) << "a quest to claim";
    const int reward = level->coins;
    ASSERT_GT(reward, 0);
    eng::Node* grid = level->node()->parent();
    if (touchFirst) game.tap("TaskPanl");  // on the panel, not on a button
    game.advance(game::QuestPanel::kGuideDelay);
    EXPECT_TRUE(game.store().HasKey("questrewardyd4_9"));
    if (touchFirst) {
      EXPECT_FALSE(panel->guideShown());
      EXPECT_EQ(game.node("RewardYd"), nullptr);
      return;
    }
    ASSERT_TRUE(panel->guideShown());
    eng::Node* guide = game.node("RewardYd");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(level->node()->parent(), guide) << "the row is lifted above the guide's dimming";
    eng::Node* hand = guide->find("hand");
    ASSERT_NE(hand, nullptr);
    const eng::Vec2 handAt = hand->worldPosition(), buttonAt = level->claimButton.lock()->worldPosition();
    EXPECT_NEAR(handAt.x, buttonAt.x, 1.f);
    EXPECT_NEAR(handAt.y, buttonAt.y, 1.f);
    // Only the claim ends it: the back key and a tap beside the row do nothing.
    game.back();
    game.tap("RewardYd");
    game.advance(0.5f);
    EXPECT_EQ(top(), game::QuestPanel::kTemplate);
    EXPECT_TRUE(panel->guideShown());
    EXPECT_EQ(coins(), 0);
    ASSERT_TRUE(game.tap(level->claimButton.lock().get()));
    game.advance(0.05f);
    EXPECT_EQ(coins(), reward);
    EXPECT_FALSE(panel->guideShown());
    EXPECT_EQ(game.node("RewardYd"), nullptr);
    EXPECT_EQ(level->node()->parent(), grid);
    game.advance(3.f);
    game.back();
    game.advance(0.5f);
    EXPECT_FALSE(game::Popup::anyOpen()) << "the panel closes again once the claim has run";
  }
}

TEST_F(QuestDictionaryScenario, TheWeekendQuestIsCountedOverAWeekendAndClaimedOnce) {
  eng::date::setFixedNow({2026, 12, 26, 10, 0, 0});  // Saturday
  startAt(100, 0);
  EXPECT_EQ(QuestModel::weekendGoal(), 50);
  // The board's weekend widget drops into view at the level's start (progress 0 of 50).
  eng::Node* widget = game.node("Canvas/weekGame");
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(game.store().GetInt("weekquestlevlel4_9"), 100);
  solveLevel();
  nextLevel();
  solveLevel();
  nextLevel();
  EXPECT_EQ(QuestModel::weekendProgress(), 2);
  // Sunday, after a restart: the same weekend, its progress kept.
  eng::date::setFixedNow({2026, 12, 27, 10, 0, 0});
  game.restart();
  EXPECT_EQ(QuestModel::weekendProgress(), 2);
  // 48 more levels (the store as the board leaves it), then the claim.
  game.store().SetInt("finishnum", 150);
  ASSERT_TRUE(openQuests());
  game::QuestRow* weekend = row(Quest::Weekend);
  ASSERT_NE(weekend, nullptr);
  auto* panel = dynamic_cast<game::QuestPanel*>(game::Popup::popupNamed(game::QuestPanel::kTemplate));
  EXPECT_EQ(panel->rows.front(), weekend) << "the weekend row comes first";
  ASSERT_TRUE(weekend->claimable);
  const int before = coins();  // the levels played paid a few coins too
  ASSERT_TRUE(game.tap(weekend->claimButton.lock().get()));
  game.advance(3.f);
  EXPECT_EQ(coins(), before + 100);
  EXPECT_EQ(row(Quest::Weekend), nullptr) << "the claimed weekend row folds away";
  game.back();
  game.advance(0.5f);
  game.restart();
  EXPECT_FALSE(QuestModel::claimable(Quest::Weekend));
  EXPECT_EQ(QuestModel::claim(Quest::Weekend, nullptr), -1);
  EXPECT_EQ(coins(), before + 100);
}

TEST_F(QuestDictionaryScenario, AMeaningBoughtOnTheBoardIsFreeAfterwards) {
  startAt(0, 0);
  PuzzleBoard* b = game.board();
  eng::Node* firstCell = b->wordCells[0][0]->node();
  // Too few coins: nothing bought, the prompt says so.
  ASSERT_TRUE(game.tap(firstCell));
  game.advance(0.5f);
  ASSERT_EQ(top(), "DictionaryBuy");
  ASSERT_TRUE(game.tap("buybtn"));
  game.advance(0.5f);
  EXPECT_EQ(top(), "DictionaryBuy");
  auto* prompt = dynamic_cast<game::MeaningPurchase*>(game::Popup::popupNamed("DictionaryBuy"));
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->shortText.lock()->activeSelf());
  EXPECT_EQ(game.store().GetString("en_wordbuy"), "");
  game.back();
  game.advance(0.5f);
  // With coins: bought, the panel shows the meaning.
  game.store().SetInt("Totalcoin", 200);
  ASSERT_TRUE(game.tap(firstCell));
  game.advance(0.5f);
  ASSERT_TRUE(game.tap("buybtn"));
  game.advance(0.5f);
  EXPECT_EQ(top(), "DictionaryPanl");
  const int after = coins();
  EXPECT_LT(after, 200);
  EXPECT_EQ(game.store().GetString("en_wordbuy"), "," + b->levelWords[0]);
  auto* meaning = dynamic_cast<game::MeaningPanel*>(game::Popup::popupNamed("DictionaryPanl"));
  ASSERT_NE(meaning, nullptr);
  EXPECT_GT(meaning->content.lock()->childCount(), 0);
  game.back();
  game.advance(0.5f);
  // Again: the meaning at once, nothing charged; the board plays on.
  ASSERT_TRUE(game.tap(firstCell));
  game.advance(0.5f);
  EXPECT_EQ(top(), "DictionaryPanl");
  EXPECT_EQ(coins(), after);
  game.back();
  game.advance(0.5f);
  EXPECT_FALSE(game::Popup::anyOpen());
}

TEST_F(QuestDictionaryScenario, TheLevelEndDictionaryIsPagedAndSellsMeanings) {
  startAt(0, 19);
  solveLevel();
  ASSERT_TRUE(game.tap("LevelDictionaryButton"));
  game.advance(0.5f);
  auto* panel = dynamic_cast<game::LevelDictionaryPanel*>(game::Popup::popupNamed(game::LevelDictionaryPanel::kTemplate));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->pages.size(), 2u);
  EXPECT_EQ(text(panel->pageLabel), "1/2");
  EXPECT_EQ(panel->pages[0].word, "WAS") << "the last word found first";
  ASSERT_TRUE(game.tap("rightbtn"));
  game.advance(0.5f);
  EXPECT_EQ(text(panel->pageLabel), "2/2");
  // 19 coins: not enough.
  ASSERT_TRUE(game.tap(panel->pages[1].buyButton.lock().get()));
  game.advance(0.2f);
  EXPECT_EQ(coins(), 19);
  EXPECT_TRUE(panel->pages[1].shortText.lock()->activeSelf());
  // 20 coins: bought, shown with its examples.
  game.store().SetInt("Totalcoin", 20);
  ASSERT_TRUE(game.tap(panel->pages[1].buyButton.lock().get()));
  game.advance(0.5f);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(game.store().GetString("en_wordbuy"), ",SAW");
  EXPECT_TRUE(panel->pages[1].meaningArea.lock()->activeSelf());
  // Closed: back to the level-complete popup, which goes on to the next level.
  game.back();
  game.advance(0.5f);
  EXPECT_EQ(top(), "finishpanl");
  nextLevel();
  EXPECT_EQ(game.store().GetInt("finishnum"), 1);
}

TEST_F(QuestDictionaryScenario, NoMeaningsOutsideEnglish) {
  startAt(0, 200, 1);
  PuzzleBoard* b = game.board();
  ASSERT_TRUE(game.tap(b->wordCells[0][0]->node()));
  game.advance(0.5f);
  EXPECT_FALSE(game::Popup::anyOpen());
  EXPECT_EQ(coins(), 200);
  EXPECT_FALSE(game.node("Taskbtn")->activeSelf()) << "no quests either";
}

}  // namespace
}  // namespace scenario
