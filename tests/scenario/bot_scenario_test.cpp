// The bot drives a fresh install from the splash through 20 English levels with nothing but
// touches, and the store counts exactly those levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/date.h"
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
  EXPECT_EQ(game.store().GetInt(game::SharedState::finishedLevelsKey()), 20);
  EXPECT_EQ(game.store().GetInt(game::SharedState::currentLevelKey()), 20);
  // Levels 4, 9 and 19 end English packs 0, 1 and 2.
  EXPECT_EQ(r.packsFinished, 3);
  EXPECT_FALSE(r.languageFinished);
  // The mix of moves happened through the input layer (the seed makes it repeatable).
  EXPECT_GT(r.wrongSwipes, 0);
  EXPECT_GT(r.bonusSwipes, 0);
  EXPECT_GT(r.hints, 0);
  EXPECT_EQ(game.engine().scenes().currentName(), "Game2");
  EXPECT_EQ(game::SharedState::state().level, 20) << "the board shows the next frontier level";
}

TEST(BotScenario, LastLevelOfALanguageEndsOnTheStartScreen) {
  // Thai, with two levels left (the totals are the language's own).
  constexpr int kThai = 16;
  constexpr int kThaiLevels = 635;
  scenario::ScenarioGame game;
  game.beforeStart([](plat::Prefs& p) {
    p.SetInt(game::keys::kFinishedLevels[kThai], kThaiLevels - 2);
    p.SetInt(game::keys::kCurrentLevel[kThai], kThaiLevels - 2);
    // Today's seven-day box was already shown and opened.
    p.SetString(game::keys::kSevenDayShown, eng::date::toShortDate(eng::date::today()));
    p.SetString(game::keys::kSevenDayPaid, eng::date::toShortDate(eng::date::today()) + "|30|0");
    p.SetString(game::keys::kGiftDay, "01/01/2030");  // and no free gift is due
  });
  game.start("Splash", kThai, 0);
  game.advance(0.1f);  // the splash reads the level data on its first frames
  ASSERT_EQ(game::SharedState::levelCount(), kThaiLevels);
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

// The play driven from outside one frame at a time, as the window loop does it: the same
// levels, swipes and virtual time as run() for the same seed; asked for pictures, it names
// each moment once, in the order the game reaches them.
TEST(BotScenario, DrivenFrameByFrameItPlaysAsWhenItStepsItself) {
  app::BotReport own;
  {
    scenario::ScenarioGame game;
    game.start("Splash", 0, 0);
    app::BotConfig cfg;
    cfg.levels = 3;
    cfg.seed = 5;
    app::Bot bot(game.engine(), cfg);
    own = bot.run();
    ASSERT_FALSE(own.stalled) << own.stuck;
  }
  struct Case {
    const char* name;
    bool shots;
  };
  for (const Case c : {Case{"frames", false}, Case{"frames with pictures", true}}) {
    SCOPED_TRACE(c.name);
    scenario::ScenarioGame game;
    game.start("Splash", 0, 0);
    app::BotConfig cfg;
    cfg.levels = 3;
    cfg.seed = 5;
    cfg.shots = c.shots;
    app::Bot bot(game.engine(), cfg);
    std::vector<std::string> moments;
    int frames = 0;
    while (bot.frame()) {
      game.engine().step();
      if (std::string m = bot.takeShot(); !m.empty()) moments.push_back(m);
      ASSERT_LT(++frames, 200000) << "the bot never finished";
    }
    EXPECT_TRUE(bot.done());
    EXPECT_FALSE(bot.frame()) << "a finished bot stays finished";
    const app::BotReport& r = bot.report();
    ASSERT_FALSE(r.stalled) << r.stuck;
    EXPECT_EQ(r.levelsPlayed, 3);
    EXPECT_EQ(r.finishAfter, 3);
    if (!c.shots) {
      EXPECT_EQ(r.gridSwipes, own.gridSwipes);
      EXPECT_EQ(r.wrongSwipes, own.wrongSwipes);
      EXPECT_EQ(r.bonusSwipes, own.bonusSwipes);
      EXPECT_EQ(r.hints, own.hints);
      EXPECT_DOUBLE_EQ(r.virtualSeconds, own.virtualSeconds);
      EXPECT_TRUE(moments.empty());
    } else {
      EXPECT_EQ(moments, (std::vector<std::string>{"splash", "start", "board", "complete", "level2"}));
    }
  }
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
