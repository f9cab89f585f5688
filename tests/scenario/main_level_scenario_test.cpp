// Main levels played through the whole game: the board screen opened from a fresh or a kept
// data folder, words swiped across the wheel, bonus words, repeats and wrong words, hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_hooks.h"
#include "board/bonus_word_panel.h"
#include "board/bonus_word_entry.h"
#include "board/themed_main_board.h"
#include "board/puzzle_board.h"
#include "board/hint_attention.h"
#include "board/key_view.h"
#include "board/hint_breathe_look.h"
#include "core/shared_state.h"
#include "economy/hint_tools.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "scenario_game.h"
#include "ui/popup.h"

namespace scenario {
namespace {

using game::PuzzleBoard;
using game::GridCell;

class MainLevelScenario : public ::testing::Test {
 protected:
  // Starts the game on the board screen at level `level` of English as the frontier level
  // (every earlier level finished), with `coins` in the wallet.
  void startAt(int level, int coins = 0) {
    // A player who has played before: the first start makes the data folder, then the store
    // holds the progress and the game is started again.
    game.start("Game2", 0, 0.1f);
    auto& p = game.store();
    if (level > 0) {
      p.SetInt("finishnum", level);
      p.SetInt("nowL", level);
      p.SetInt("huaciyd", 1);
      // The guides of the hint tools were seen on earlier levels.
      p.SetInt("mulhintLV", -1);
      p.SetInt("buykeyyd4_6", -1);
    }
    p.SetInt("Totalcoin", coins);
    p.SetInt("Sound", 1);
    game.restart();
    ASSERT_NE(game.board(), nullptr);
    ASSERT_EQ(game::SharedState::state().level, level);
  }

  // Swipes `word` and lets its reveal finish.
  void play(const std::string& word, float after = 2.f) {
    ASSERT_TRUE(game.swipe(word)) << word;
    game.advance(after);
  }

  static int row(const PuzzleBoard* b, const std::string& w) {
    auto it = std::find(b->levelWords.begin(), b->levelWords.end(), w);
    return it == b->levelWords.end() ? -1 : static_cast<int>(it - b->levelWords.begin());
  }
  static bool solved(const PuzzleBoard* b, int r) {
    for (auto& c : b->wordCells[static_cast<std::size_t>(r)])
      if (c->state != GridCell::kSolved) return false;
    return true;
  }
  static std::string text(eng::Node* n) { return n && n->text ? n->text->text : std::string{}; }

  ScenarioGame game;
};

TEST_F(MainLevelScenario, FirstLevelFromItsOpeningToItsLastWord) {
  startAt(0);
  PuzzleBoard* b = game.board();
  EXPECT_EQ(text(game.node("title")), "Level 1");
  EXPECT_EQ(b->levelWords, (std::vector<std::string>{"SAW", "WAS"}));
  // Three keys on the wheel, each on its own place, every cell empty.
  auto keys = game.keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_NE(keys[0]->node()->position, keys[1]->node()->position);
  for (auto& w : b->wordCells)
    for (auto& c : w) EXPECT_EQ(c->state, GridCell::kEmpty);
  // The nine side elements have slid into place.
  auto* control = dynamic_cast<game::ThemedMainBoard*>(b);
  ASSERT_NE(control, nullptr);
  for (std::size_t i = 0; i < control->slidingParts.size(); ++i)
    if (auto n = control->slidingParts[i].lock()) {
      EXPECT_FLOAT_EQ(n->position.x, game::ThemedMainBoard::kSlideX[i]) << i;
    }

  game.clearSounds();
  play("SAW");
  EXPECT_TRUE(solved(b, row(b, "SAW")));
  EXPECT_FALSE(solved(b, row(b, "WAS")));
  EXPECT_GE(game.soundCount(5), 1);  // accepted
  EXPECT_GE(game.soundCount(4), 1);  // letters landed
  EXPECT_EQ(game.store().GetString("FinishWord"), "SAW;,000,");  // SAW found, nothing of WAS open
  EXPECT_FALSE(b->levelSolved);

  ASSERT_TRUE(game.swipe("WAS"));
  EXPECT_TRUE(b->levelSolved);
  // The keys' outro hands over to the level's end.
  ASSERT_TRUE(game.runUntil([&] { return control->outroDone(); }, 5.f));
  EXPECT_TRUE(solved(b, row(b, "WAS")));
  for (auto* k : game.keys()) EXPECT_LT(k->node()->scale.x, 0.1f);
  game.advance(0.5f);
  EXPECT_EQ(game.store().GetInt("finishnum"), 1);
  EXPECT_EQ(game.store().GetInt("nowL"), 1);
  EXPECT_FALSE(game.store().HasKey("FinishWord"));
  EXPECT_TRUE(b->completionStarted);  // the level-complete flow was asked to open
}

TEST_F(MainLevelScenario, LeftLevelIsRestoredWithItsBonusWords) {
  startAt(5);
  PuzzleBoard* b = game.board();
  ASSERT_EQ(b->levelWords, (std::vector<std::string>{"HIS", "SIT", "THIS"}));
  for (const char* w : {"HIS", "ITS", "SIT", "HITS"}) play(w, 1.5f);
  ASSERT_NE(game::BonusWordPanel::current(), nullptr);
  EXPECT_EQ(game::BonusWordPanel::current()->foundBonusWords.size(), 2u);

  game.restart();
  b = game.board();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(game::SharedState::state().level, 5);
  EXPECT_EQ(b->foundWords, (std::vector<std::string>{"HIS", "SIT"}));
  EXPECT_TRUE(solved(b, row(b, "HIS")));
  EXPECT_TRUE(solved(b, row(b, "SIT")));
  EXPECT_FALSE(solved(b, row(b, "THIS")));
  ASSERT_NE(game::BonusWordPanel::current(), nullptr);
  EXPECT_EQ(game::BonusWordPanel::current()->shownWords(), (std::vector<std::string>{"ITS", "HITS"}));
  EXPECT_EQ(game::BonusWordEntry::state().listed, 2);
  EXPECT_EQ(game::BonusWordPanel::current()->countText(), "2");
  // A restored bonus word is a repeat now.
  game.clearSounds();
  play("ITS", 0.5f);
  EXPECT_EQ(game.soundCount(9), 0);
  EXPECT_EQ(game.soundCount(8), 1);
}

TEST_F(MainLevelScenario, FoundWordSpelledAgainShakesItsCellsAndKeepsTheCombo) {
  startAt(0);
  PuzzleBoard* b = game.board();
  play("SAW", 1.f);
  ASSERT_TRUE(game::SharedState::state().comboRunning);
  const int wrongBefore = game::HintAttention::state().wrongAttempts;
  game.clearSounds();
  ASSERT_TRUE(game.swipe("SAW"));
  EXPECT_EQ(game.soundCount(8), 1);
  EXPECT_EQ(game::HintAttention::state().wrongAttempts, wrongBefore + 1);
  // Mid-shake every cell of the word stands off its place, and comes back afterwards.
  game.advance(0.05f);
  for (auto& c : b->wordCells[static_cast<std::size_t>(row(b, "SAW"))])
    EXPECT_NE(c->node()->position.x, c->layoutPosition.x);
  game.advance(0.6f);
  for (auto& c : b->wordCells[static_cast<std::size_t>(row(b, "SAW"))])
    EXPECT_FLOAT_EQ(c->node()->position.x, c->layoutPosition.x);
  EXPECT_TRUE(game::SharedState::state().comboRunning);
  EXPECT_EQ(b->foundWords.size(), 1u);
  EXPECT_EQ(game.soundCount(7), 0);  // no wrong-word shake of the display
}

TEST_F(MainLevelScenario, FiveWrongSwipesShakeTheHintButton) {
  startAt(0);
  auto* look = game.node("hintbtn")->getBehaviour<game::HintBreatheLook>();
  ASSERT_NE(look, nullptr);
  const int before = look->shakes();
  const char* wrong[] = {"ASW", "SWA", "WSA", "AWS"};
  for (const char* w : wrong) play(w, 0.6f);
  EXPECT_EQ(game::HintAttention::state().wrongAttempts, 4);
  EXPECT_EQ(look->shakes(), before);
  EXPECT_GE(game.soundCount(7), 4);  // each one shook the display
  play("ASW", 0.6f);
  EXPECT_EQ(look->shakes(), before + 1);
  // A found word resets the count.
  play("SAW", 0.6f);
  EXPECT_EQ(game::HintAttention::state().wrongAttempts, 0);
}

TEST_F(MainLevelScenario, HintWithTooFewCoinsGoesToTheShopAndSpendsNothing) {
  startAt(0, 10);
  int shopOpened = 0;
  game::boardHooks().openShop = [&] {
    ++shopOpened;
    return true;
  };
  PuzzleBoard* b = game.board();
  game.clearSounds();
  ASSERT_TRUE(game.tap("hintbtn"));
  game.advance(1.f);
  EXPECT_EQ(shopOpened, 1);
  EXPECT_EQ(game.store().GetInt("Totalcoin"), 10);
  EXPECT_FALSE(game.store().HasKey("hintyd"));
  for (auto& w : b->wordCells)
    for (auto& c : w) EXPECT_EQ(c->state, GridCell::kEmpty);
  EXPECT_EQ(game.soundCount(10), 0);

  // With enough coins the same tap pays and opens the first letter of the first word.
  game.store().SetInt("Totalcoin", 100);
  ASSERT_TRUE(game.tap("hintbtn"));
  game.advance(1.5f);
  EXPECT_EQ(shopOpened, 1);
  EXPECT_LT(game.store().GetInt("Totalcoin"), 100);
  EXPECT_EQ(b->wordCells[0][0]->state, GridCell::kHinted);
}

TEST_F(MainLevelScenario, MultiLetterHintOpensEveryOccurrenceAndCompletesFullWords) {
  startAt(32, 5000);
  PuzzleBoard* b = game.board();
  ASSERT_EQ(b->levelWords, (std::vector<std::string>{"NET", "TEN", "NEXT"}));
  game::HintTools* tool = game::HintTools::current();
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->buttonShown());
  const std::string letter = tool->chosenLetter;
  ASSERT_FALSE(letter.empty());
  // Basic hints open the first two letters of every word first.
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(game.tap("hintbtn"));
    game.advance(0.8f);
  }
  // Which words the letter will fill up.
  std::vector<bool> becomesFull;
  for (std::size_t w = 0; w < b->levelWords.size(); ++w) {
    const std::u32string word = plat::text::toU32(b->levelWords[w]);
    bool full = true;
    for (std::size_t i = 0; i < word.size(); ++i)
      full = full && (b->wordCells[w][i]->state != GridCell::kEmpty || plat::text::toUtf8(word[i]) == letter);
    becomesFull.push_back(full);
  }
  ASSERT_TRUE(std::find(becomesFull.begin(), becomesFull.end(), true) != becomesFull.end())
      << "letter " << letter << " completes no word here";
  const int coins = game.store().GetInt("Totalcoin");
  ASSERT_TRUE(game.tap(tool->button()->name()));
  game.advance(3.f);
  EXPECT_LE(game.store().GetInt("Totalcoin"), coins);
  for (std::size_t w = 0; w < b->levelWords.size(); ++w) {
    const std::u32string word = plat::text::toU32(b->levelWords[w]);
    for (std::size_t i = 0; i < word.size(); ++i)
      if (plat::text::toUtf8(word[i]) == letter) {
        EXPECT_NE(b->wordCells[w][i]->state, GridCell::kEmpty) << b->levelWords[w] << " " << i;
      }
    EXPECT_EQ(b->isFound(b->levelWords[w]), static_cast<bool>(becomesFull[w])) << b->levelWords[w];
    if (becomesFull[w]) {
      EXPECT_TRUE(solved(b, static_cast<int>(w))) << b->levelWords[w];
    }
  }
}

}  // namespace
}  // namespace scenario
