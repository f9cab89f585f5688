// The free gift and the seven-day box on the same day: once the gift has opened on the start
// screen, the day's first finished level does not bring the box as well; the box comes at the
// first finished level after the next ten-minute check (the check is run here directly:
// headless runs have no reminder service). Without a gift the box comes at once.
#include <gtest/gtest.h>

#include <vector>

#include "board/puzzle_board.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "engine/node.h"
#include "platform/prefs.h"
#include "progress/gift_popup.h"
#include "progress/level_complete_popup.h"
#include "progress/seven_day_box.h"
#include "progress/seven_day_box_popup.h"
#include "level_steps.h"
#include "scenario_game.h"
#include "shell/reminder_service.h"
#include "ui/popup.h"

namespace scenario {
namespace {

class GiftBoxHoldScenario : public ::testing::Test {
 protected:
  void SetUp() override { eng::date::setStartDay({2026, 12, 10, 0, 0, 0}); }
  void TearDown() override { eng::date::clearStartDay(); }
  static bool giftShown() { return game::Popup::popupNamed(game::GiftPopup::kTemplate) != nullptr; }
  static bool boxShown() { return game::Popup::popupNamed(game::SevenDayBoxPopup::kTemplate) != nullptr; }
  // Solves the level on the board and presses Next.
  void finishLevel() { scenario::finishLevel(game, 2.f); }

  ScenarioGame game;
};

TEST_F(GiftBoxHoldScenario, TheBoxWaitsForTheNextCheckAfterTheGiftOpened) {
  struct Case {
    const char* name;
    const char* giftDay;
    bool gift;
  };
  for (const Case& c : {Case{"gift due today", "12/10/2026", true}, Case{"no gift", "01/01/2030", false}}) {
    SCOPED_TRACE(c.name);
    game.beforeStart([&c](plat::Prefs& p) {
      p.SetString(game::keys::kInstallDate, "12/01/2026");
      p.SetString(game::keys::kSevenDayShown, "12/09/2026");  // shown yesterday: due today
      p.SetString(game::keys::kGiftDay, c.giftDay);
      p.SetInt("finishnum", 3);
      p.SetInt("nowL", 3);
      for (const char* key : {"huaciyd", "hintyd", "havedicyd", "NewLevelsNoticed_5_3"}) p.SetInt(key, 1);
      p.SetInt(game::keys::kOfferRunsToday, 5);  // not the day's second run
    });
    game.start("Start2", 0, 3.f);
    EXPECT_EQ(giftShown(), c.gift);
    EXPECT_FALSE(boxShown());
    if (c.gift) {
      ASSERT_TRUE(game.tap("giftiamge"));
      ASSERT_TRUE(game.runUntil([] { return !giftShown(); }, 4));
    }
    ASSERT_TRUE(game.tap("playBtn"));
    ASSERT_TRUE(game.runUntil([&] { return game.board() != nullptr; }, 6));
    game.advance(2.f);
    finishLevel();
    EXPECT_EQ(boxShown(), !c.gift);
    if (c.gift) {
      // The ten-minute check; the next finished level brings the box.
      EXPECT_TRUE(game::SevenDayBox::held());
      game::ReminderService::refresh();
      EXPECT_FALSE(game::SevenDayBox::held());
      finishLevel();
      EXPECT_TRUE(boxShown());
    }
    game.quit();
  }
}

}  // namespace
}  // namespace scenario
