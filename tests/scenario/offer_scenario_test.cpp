// The special offer in the whole game on the game clock: on the install day no offer runs
// until the 4th level is finished; then the badge on the board shows the window's countdown,
// its button opens the offer of the day, whose buy button asks the store (a stand-in that
// records) for today's pack once; the badge counts the window down and hides when it is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/puzzle_board.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "economy/daily_offer_popup.h"
#include "economy/offer_badge.h"
#include "economy/special_offer.h"
#include "economy/store_hooks.h"
#include "engine/date.h"
#include "engine/node.h"
#include "platform/prefs.h"
#include "progress/level_complete_popup.h"
#include "level_steps.h"
#include "scenario_game.h"
#include "ui/popup.h"

namespace scenario {
namespace {

class OfferScenario : public ::testing::Test {
 protected:
  void TearDown() override { eng::date::clearStartDay(); }
  // Solves the level on the board and presses Next.
  void finishLevel() { scenario::finishLevel(game, 1.5f); }
  ScenarioGame game;
  std::vector<int> bought;
};

TEST_F(OfferScenario, TheOfferOpensOnItsScheduleAndIsBoughtOnce) {
  eng::date::setStartDay({2027, 1, 6, 0, 0, 0});  // a Wednesday, the install day
  game.beforeStart([](plat::Prefs& p) {
    p.SetString(game::keys::kInstallDate, "01/06/2027");
    p.SetString(game::keys::kGiftDay, "01/01/2030");  // no free gift here
    p.SetInt("finishnum", 3);
    p.SetInt("nowL", 3);
    p.SetInt("huaciyd", 1);
    p.SetInt("havedicyd", 1);
    p.SetInt(game::keys::kTotalCoins, 1000);
  });
  game.start("Game2", 0, 2.f);
  game::storeHooks().buyPack = [this](int index) { bought.push_back(index); };
  game::OfferBadge* badge = game::OfferBadge::current();
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->shown()) << "no offer on the install day before the 4th level";
  EXPECT_FALSE(game.store().HasKey(game::keys::kOfferWindowStart));

  finishLevel();
  // The day's first level opened the seven-day box; it is closed first.
  if (game::Popup::popupNamed("box7")) {
    ASSERT_TRUE(game.tap("giftboxIm"));
    game.advance(1.f);
    ASSERT_TRUE(game.tap("guanbtn"));
    game.advance(1.f);
  }
  // The finished level looked at the offer again: the first window runs.
  EXPECT_TRUE(game.store().HasKey(game::keys::kOfferWindowStart));
  badge = game::OfferBadge::current();
  ASSERT_NE(badge, nullptr);
  ASSERT_TRUE(badge->shown());
  const std::string shown = badge->countdown();
  EXPECT_TRUE(shown.starts_with("59:") || shown == "60:00") << shown;
  const std::string name = game::SpecialOffer::todayPopup();
  ASSERT_TRUE(game.tap("Imagetran"));
  ASSERT_TRUE(game.runUntil([&] { return game::Popup::popupNamed(name) != nullptr; }, 2))
      << "top popup " << game::Popup::topName().value_or("none");
  game.advance(0.5f);  // popped in

  eng::Node* buy = game.node("buybtn");
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(buy->activeInHierarchy());
  ASSERT_TRUE(game.tap(buy));
  game.tap(buy);
  EXPECT_TRUE(game.runUntil([&] { return game::Popup::popupNamed(name) == nullptr; }, 2));
  EXPECT_EQ(bought, std::vector<int>{game::SpecialOffer::todayPackIndex()});

  // The badge's button opens the offer again; the window runs out and the badge goes.
  ASSERT_TRUE(game.tap("Imagetran"));
  EXPECT_TRUE(game.runUntil([&] { return game::Popup::popupNamed(name) != nullptr; }, 2));
  game.back();
  EXPECT_TRUE(game.runUntil([&] { return game::Popup::popupNamed(name) == nullptr; }, 2));
  EXPECT_TRUE(game.runUntil([&] { return !game::OfferBadge::current()->shown(); }, 3700));
  EXPECT_EQ(bought.size(), 1u);
}

TEST_F(OfferScenario, TheNewLevelsNoticePlaysTheFirstNewLevelOnce) {
  eng::date::setStartDay({2027, 1, 6, 0, 0, 0});
  // Every one of the 5 English levels there were is finished; the game now has more.
  game.beforeStart([](plat::Prefs& p) {
    p.SetString(game::keys::kInstallDate, "12/01/2026");
    p.SetString(game::keys::kGiftDay, "01/01/2030");  // no free gift here
    p.SetString("date", "01/06/2027");
    p.SetInt("finishnum", 5);
    p.SetInt("nowL", 2);
    p.SetInt(game::keys::kMaxEnglishLevels, 5);
    p.SetInt("huaciyd", 1);
  });
  game.start("Start2", 0, 3.f);
  ASSERT_NE(game::Popup::popupNamed("NewLevelsTanChuang"), nullptr) << game::Popup::topName().value_or("none");
  EXPECT_EQ(game.store().GetInt(game::keys::kNewLevelsNoticed), 1);
  ASSERT_TRUE(game.tap("playbtn"));
  ASSERT_TRUE(game.runUntil([&] { return game.board() != nullptr; }, 6));
  game.advance(1.f);
  EXPECT_EQ(game::SharedState::state().level, 5) << "the first of the new levels";
  game.restart("Start2", 3.f);
  EXPECT_EQ(game::Popup::popupNamed("NewLevelsTanChuang"), nullptr) << "once";
}

}  // namespace
}  // namespace scenario
