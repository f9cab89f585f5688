// The bot drives a fresh install from the splash through 20 English levels with nothing but
// touches, and the store counts exactly those levels.
#include <gtest/gtest.h>

#include "app/bot.h"
#include "core/share_class.h"
#include "platform/prefs.h"
#include "scenario_game.h"

namespace {

TEST(BotScenario, PlaysTwentyEnglishLevelsFromTheSplash) {
  scenario::ScenarioGame game;
  game.start("Splash", 0, 0);
  app::BotConfig cfg;
  cfg.levels = 20;
  cfg.seed = 3;
  app::Bot bot(game.engine(), cfg);
  const app::BotReport r = bot.run();
  ASSERT_FALSE(r.stalled) << r.stuck;
  EXPECT_EQ(r.levelsPlayed, 20);
  EXPECT_EQ(r.finishBefore, 0);
  EXPECT_EQ(r.finishAfter, 20);
  EXPECT_EQ(game.store().GetInt(game::ShareClass::FINISHNUM()), 20);
  EXPECT_EQ(game.store().GetInt(game::ShareClass::NOWL()), 20);
  // Levels 4, 9 and 19 end English packs 0, 1 and 2.
  EXPECT_EQ(r.packsFinished, 3);
  EXPECT_FALSE(r.languageFinished);
  // The mix of moves happened through the input layer (the seed makes it repeatable).
  EXPECT_GT(r.wrongSwipes, 0);
  EXPECT_GT(r.bonusSwipes, 0);
  EXPECT_GT(r.hints, 0);
  EXPECT_EQ(game.engine().scenes().currentName(), "Game2");
  EXPECT_EQ(game::ShareClass::guan, 20) << "the board shows the next frontier level";
}

TEST(BotScenario, LastLevelOfALanguageEndsOnTheStartScreen) {
  // Thai, with two levels left (the totals are the language's own).
  constexpr int kThai = 16;
  constexpr int kThaiLevels = 635;
  scenario::ScenarioGame game;
  game.beforeStart([](plat::Prefs& p) {
    p.SetInt(game::ShareClass::FinishnumArr[kThai], kThaiLevels - 2);
    p.SetInt(game::ShareClass::NowlArr[kThai], kThaiLevels - 2);
  });
  game.start("Splash", kThai, 0);
  game.advance(0.1f);  // the splash reads the level data on its first frames
  ASSERT_EQ(game::ShareClass::Guannum(), kThaiLevels);
  const int total = kThaiLevels;
  app::BotConfig cfg;
  cfg.levels = 5;
  app::Bot bot(game.engine(), cfg);
  const app::BotReport r = bot.run();
  ASSERT_FALSE(r.stalled) << r.stuck;
  EXPECT_EQ(r.levelsPlayed, 2) << "only two levels were left";
  EXPECT_TRUE(r.languageFinished);
  EXPECT_EQ(r.finishAfter, total);
  EXPECT_EQ(r.popupsClosed, 1) << "the all-levels notice";
  EXPECT_EQ(game.engine().scenes().currentName(), "Start2");
}

TEST(BotScenario, SaysWhereItIsStuckWhenNothingMoves) {
  // The development board scene has no start screen to reach.
  scenario::ScenarioGame game;
  game.start("Dev", 0, 0);
  app::BotConfig cfg;
  cfg.levels = 1;
  cfg.stallSeconds = 5;
  app::Bot bot(game.engine(), cfg);
  const app::BotReport r = bot.run();
  EXPECT_TRUE(r.stalled);
  EXPECT_EQ(r.levelsPlayed, 0);
  EXPECT_NE(r.stuck.find("scene 'Dev'"), std::string::npos) << r.stuck;
  EXPECT_NE(r.stuck.find("the start screen's Play button"), std::string::npos) << r.stuck;
  EXPECT_GE(r.virtualSeconds, 5.0);
  EXPECT_LT(r.virtualSeconds, 6.0);
}

}  // namespace
