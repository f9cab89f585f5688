// The bot's report counts the stored levels of the language it plays, whichever language the
// store holds most progress in: before and after are read with that language's keys.
#include <gtest/gtest.h>

#include "app/bot.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "scenario_game.h"

namespace {

TEST(BotLanguageScenario, BeforeAndAfterAreTheFiguresOfTheLanguagePlayed) {
  struct Stored {
    int language, finished;
  };
  const Stored stored[] = {{0, 7}, {1, 3}, {16, 600}};
  for (const Stored& played : stored) {
    SCOPED_TRACE(played.language);
    scenario::ScenarioGame game;
    game.beforeStart([&](plat::Prefs& p) {
      for (const Stored& s : stored) {
        p.SetInt(game::keys::kFinishedLevels[static_cast<std::size_t>(s.language)], s.finished);
        p.SetInt(game::keys::kCurrentLevel[static_cast<std::size_t>(s.language)], s.finished);
      }
    });
    game.start("Splash", played.language, 0);
    app::BotConfig cfg;
    cfg.levels = 1;
    app::Bot bot(game.engine(), cfg);
    const app::BotReport r = bot.run();
    ASSERT_FALSE(r.stalled) << r.stuck;
    ASSERT_EQ(game::SharedState::currentLanguage(), played.language);
    EXPECT_EQ(r.finishBefore, played.finished);
    EXPECT_EQ(r.finishAfter, played.finished + 1);
    EXPECT_EQ(game.store().GetInt(game::keys::kFinishedLevels[0]), played.language == 0 ? 8 : 7)
        << "English is only touched when English is played";
  }
}

}  // namespace
