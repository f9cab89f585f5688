// The ad layer in the whole game, on the stand-in ad library: the interstitial after a level
// and the game going on after it, and every rewarded offer paid exactly once, with the library
// set to always fill, never fill, fail while showing, call back twice, call back late, and a
// video closed early.
#include <gtest/gtest.h>

#include <string>

#include "board/puzzle_board.h"
#include "config/player_strategy.h"
#include "core/rewarded_video.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "core/stored_state.h"
#include "economy/ad_director.h"
#include "economy/free_coins_button.h"
#include "platform/prefs.h"
#include "progress/level_complete_popup.h"
#include "scenario_game.h"
#include "ui/ad_card_screen.h"
#include "ui/popup.h"

namespace scenario {
namespace {

using game::AdCardScreen;
using game::LevelCompletePopup;
using game::RewardedVideo;
using game::VideoPlacement;

class AdScenario : public ::testing::Test {
 protected:
  // English level `level` as the frontier level, with the ads set so; the ads are ready.
  void startAt(int level, plat::AdServiceSettings ads, int coins = 0) {
    ads.seed = 11;
    game.withAds(ads);
    game.start("Game2", 0, 0.1f);
    auto& p = game.store();
    p.SetInt("finishnum", level);
    p.SetInt("nowL", level);
    p.SetInt("huaciyd", 1);
    p.SetInt("hintyd", 1);  // the hint tools' guides were seen too
    p.SetInt("mulhintLV", -1);
    p.SetInt("buykeyyd4_6", -1);
    p.SetInt("Totalcoin", coins);
    game.restart("Game2", 3.f);
    ASSERT_NE(game.board(), nullptr);
    ASSERT_EQ(game::SharedState::state().level, level);
    ASSERT_TRUE(game::AdDirector::state().ready);
  }
  // Spells every word of the level on the board.
  void solve() {
    game::PuzzleBoard* b = game.board();
    ASSERT_NE(b, nullptr);
    const auto words = b->levelWords;
    for (const auto& w : words) {
      ASSERT_TRUE(game.swipe(w)) << w;
      game.advance(1.5f);
    }
    ASSERT_TRUE(b->levelSolved);
  }
  static bool cardOpen() { return AdCardScreen::openCard() != nullptr; }
  // Lets the card's countdown run out and presses its close button.
  void watchToTheEnd() {
    ASSERT_TRUE(cardOpen());
    ASSERT_TRUE(game.runUntil([] { return AdCardScreen::openCard() && AdCardScreen::openCard()->over; }, 30.f));
    ASSERT_TRUE(game.tap("closebtn"));
    game.advance(0.2f);
    EXPECT_FALSE(cardOpen());
  }
  // The level-complete popup's video button, once its block has popped in.
  bool tapDoubleVideo() {
    if (!game.runUntil([] { return LevelCompolete(); }, 8.f)) return false;
    return game.tap("VedioBtn") || game.tap("ButtonWeekVedioBtn");
  }
  static bool LevelCompolete() {
    LevelCompletePopup* p = LevelCompletePopup::current();
    return p && p->nextUsable;
  }
  int coins() const { return game.store().GetInt("Totalcoin"); }
  int adDisplays() const { return game.store().GetInt(game::keys::kCompletedAdDisplayCount); }

  ScenarioGame game;
};

TEST_F(AdScenario, AnInterstitialAfterALevelThenTheLevelCompleteFlowAndTheNextLevel) {
  startAt(4, {});  // the packaged document: every 4th level index below 20
  solve();
  ASSERT_TRUE(game.runUntil(cardOpen, 5.f));
  // While the ad shows, the level-complete popup waits.
  EXPECT_EQ(LevelCompletePopup::current(), nullptr);
  EXPECT_EQ(adDisplays(), 1);
  watchToTheEnd();
  ASSERT_TRUE(game.runUntil([] { return LevelCompolete(); }, 8.f));
  // The game goes on: Next leads to the following level.
  const bool tapped = game.tap("nextbtn") || game.tap("next");
  ASSERT_TRUE(tapped);
  ASSERT_TRUE(game.runUntil([] { return game::SharedState::state().level == 5 && !LevelCompletePopup::current(); }, 8.f));
  EXPECT_EQ(game.store().GetInt("finishnum"), 5);
  EXPECT_EQ(game::AdDirector::state().pauseKind, 0);
}

TEST_F(AdScenario, NeverFillOpensTheLevelCompleteFlowAtOnceAndOffersNoVideo) {
  plat::AdServiceSettings s;
  s.fillRate = 0;
  startAt(4, s);
  EXPECT_FALSE(RewardedVideo::available());
  solve();
  ASSERT_TRUE(game.runUntil([] { return LevelCompletePopup::current() != nullptr; }, 5.f));
  EXPECT_FALSE(cardOpen());
  ASSERT_TRUE(game.runUntil([] { return LevelCompolete(); }, 8.f));
  EXPECT_EQ(LevelCompletePopup::current()->videoLayout, 0);
  EXPECT_FALSE(game.tap("VedioBtn") || game.tap("ButtonWeekVedioBtn"));
  EXPECT_EQ(adDisplays(), 0);
  // Nothing later opens a second flow.
  ASSERT_TRUE(game.tap("nextbtn"));
  ASSERT_TRUE(game.runUntil([] { return game::SharedState::state().level == 5 && !LevelCompletePopup::current(); }, 8.f));
  game.engine().setPaused(true);
  game.engine().setPaused(false);
  game.advance(3.f);
  EXPECT_EQ(LevelCompletePopup::current(), nullptr);
}

TEST_F(AdScenario, TheDoubleBonusVideoPaysOnceForEachWayItCanEnd) {
  struct Case {
    const char* name;
    bool repeat = false;
    double late = 0;
    double breakOff = 0;
    bool closeEarly = false;
    bool paid = true;
    bool nextBeforeReward = false;  // the player leaves the popup before the late reward comes
  };
  const Case cases[] = {
      {"watched to the end"},
      {"callbacks twice", true},
      {"reward reported late", false, 1.5},
      {"reward reported long after the close", false, 12.0},
      {"reward reported after the popup closed", false, 12.0, 0, false, true, true},
      {"fails while showing", false, 0, 1.0, false, false},
      {"closed early", false, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::AdServiceSettings s;
    s.repeatCallbacks = c.repeat;
    s.lateRewardSeconds = c.late;
    s.breakOffRate = c.breakOff;
    startAt(0, s, 100);
    solve();
    ASSERT_TRUE(tapDoubleVideo());
    const int bonus = game::SharedState::state().doubleBonusCoins;
    ASSERT_GT(bonus, 0);
    ASSERT_TRUE(cardOpen());
    EXPECT_FALSE(RewardedVideo::available());  // one video at a time
    const int before = coins();
    if (c.closeEarly) {
      game.advance(1.f);
      game.back();
      game.advance(0.2f);
      EXPECT_FALSE(cardOpen());
    } else if (c.breakOff > 0) {
      ASSERT_TRUE(game.runUntil([] { return !cardOpen(); }, 10.f));
    } else {
      watchToTheEnd();
    }
    if (c.nextBeforeReward) {
      game.advance(0.5f);
      ASSERT_NE(LevelCompletePopup::current(), nullptr);
      LevelCompletePopup::current()->next();
      ASSERT_TRUE(game.runUntil([] { return LevelCompletePopup::current() == nullptr; }, 5.f));
      EXPECT_EQ(coins(), before);  // not yet
    }
    // Long enough for a late reward, or for an unpaid video to be forgotten.
    game.advance(c.paid ? static_cast<float>(c.late) + 3.f : game::AdDirector::kLateRewardWait + 1.f);
    EXPECT_EQ(coins(), before + (c.paid ? bonus : 0));
    EXPECT_TRUE(game::AdDirector::state().owed.empty());
    EXPECT_EQ(game::AdDirector::state().rewardsPaid, c.paid ? 1 : 0);
    EXPECT_FALSE(game::AdDirector::state().ticket.open);
    // A paid double bonus moves the popup on by itself; an unpaid one leaves it to the player.
    if (c.paid) {
      EXPECT_EQ(LevelCompletePopup::current(), nullptr);
      if (c.nextBeforeReward) {
        EXPECT_EQ(game::SharedState::state().level, 1);  // the next level stays
      }
    } else {
      ASSERT_NE(LevelCompletePopup::current(), nullptr);
      EXPECT_TRUE(game.tap("next") || game.tap("nextbtn"));
    }
    EXPECT_EQ(game::SharedState::state().pendingReward, game::RewardType::Normal);
    game.quit();
  }
}

TEST_F(AdScenario, EveryRewardedOfferPaysOnceEvenWhenCallbacksRepeatOrItsScreenClosed) {
  const VideoPlacement placements[] = {VideoPlacement::WordMeaning, VideoPlacement::DailyDouble,
                                       VideoPlacement::SevenDayBox, VideoPlacement::RateReward,
                                       VideoPlacement::Hint,        VideoPlacement::FreeCoins};
  plat::AdServiceSettings s;
  s.repeatCallbacks = true;
  startAt(1, s);
  int signalled = 0;
  eng::Subscription<> daily(game::SharedState::state().onRewardVideo, [&] { signalled += 1; });
  for (VideoPlacement p : placements) {
    SCOPED_TRACE(static_cast<int>(p));
    ASSERT_TRUE(game.runUntil([p] { return RewardedVideo::available(p); }, 5.f));
    int paid = 0;
    ASSERT_TRUE(RewardedVideo::show(p, [&paid] { paid += 1; }));
    EXPECT_FALSE(RewardedVideo::show(p, [&paid] { paid += 100; }));  // one at a time
    game.advance(0.1f);
    watchToTheEnd();
    game.advance(3.f);
    EXPECT_EQ(paid, 1);
  }
  EXPECT_EQ(signalled, 2);  // the daily finish and the seven-day box pay themselves on the signal
  // The free-coin video booked its wait and its count and opened the reward popup, which pays once.
  EXPECT_EQ(game.store().GetInt(game::keys::kFreeVideosWatched), 1);
  EXPECT_FALSE(game.store().GetString(game::keys::kFreeVideoTime).empty());
  ASSERT_TRUE(game.runUntil([] { return game::Popup::popupNamed("jianglipanl") != nullptr; }, 3.f));
  const int before = coins();
  game.advance(0.5f);
  ASSERT_TRUE(game.tap("collectbtn"));
  game.tap("collectbtn");
  game.back();
  game.advance(3.f);
  EXPECT_EQ(coins(), before + game::PlayerStrategy::state().freeVideoCoins);
  EXPECT_EQ(game::Popup::popupNamed("jianglipanl"), nullptr);
  EXPECT_EQ(adDisplays(), 6);
}

TEST_F(AdScenario, ALateRewardPaysItsOwnVideoNotTheOneShowingWhenItArrives) {
  plat::AdServiceSettings s;
  s.lateRewardSeconds = 8;
  s.loadSeconds = 0.5;
  s.rewardedSeconds = 20;  // the second video is still counting down when the late reward comes
  startAt(1, s);
  int first = 0, second = 0;
  ASSERT_TRUE(game.runUntil([] { return RewardedVideo::available(); }, 5.f));
  ASSERT_TRUE(RewardedVideo::show(VideoPlacement::Hint, [&] { first += 1; }));
  game.advance(0.1f);
  watchToTheEnd();
  // The next video starts before the first one's reward is reported.
  ASSERT_TRUE(game.runUntil([] { return RewardedVideo::available(); }, 3.f));
  ASSERT_TRUE(RewardedVideo::show(VideoPlacement::Hint, [&] { second += 1; }));
  game.advance(0.1f);
  ASSERT_TRUE(cardOpen());
  ASSERT_TRUE(game.runUntil([&] { return first > 0; }, 10.f));
  EXPECT_TRUE(cardOpen());  // it came while the second video was showing
  EXPECT_EQ(second, 0);
  // Closed early, the second video earns nothing, however long one waits.
  game.back();
  game.advance(game::AdDirector::kLateRewardWait + 1.f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(AdScenario, ComingBackFromAVideoShowsNoInterstitialButTheNextReturnDoes) {
  startAt(1, {});
  ASSERT_TRUE(game.runUntil([] { return RewardedVideo::available(); }, 5.f));
  ASSERT_TRUE(RewardedVideo::show(VideoPlacement::Hint, nullptr));
  game.advance(0.1f);
  watchToTheEnd();
  game.advance(3.f);
  EXPECT_FALSE(cardOpen());
  EXPECT_EQ(game.node(game::AdDirector::kCoverTemplate), nullptr);
  // A plain trip to the background: the cover for 2 s, then the interstitial.
  game.engine().setPaused(true);
  game.engine().setPaused(false);
  game.advance(0.5f);
  EXPECT_NE(game.node(game::AdDirector::kCoverTemplate), nullptr);
  ASSERT_TRUE(game.runUntil(cardOpen, 3.f));
  EXPECT_EQ(game.node(game::AdDirector::kCoverTemplate), nullptr);
  watchToTheEnd();
  EXPECT_EQ(game::AdDirector::state().pauseKind, 0);
}

TEST_F(AdScenario, TheAdButtonPlaysAFreeCoinVideoThenWaitsForTheNext) {
  startAt(1, {}, 10);
  eng::Node* button = game.node(game::FreeCoinsButton::kNodeName);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(game.runUntil([button] { return button->scale.x > 0.5f; }, 5.f));
  ASSERT_TRUE(game.tap(game::FreeCoinsButton::kNodeName));
  game.advance(0.1f);
  watchToTheEnd();
  ASSERT_TRUE(game.runUntil([] { return game::Popup::popupNamed("jianglipanl") != nullptr; }, 3.f));
  game.advance(0.5f);
  game.back();  // the back key collects as well
  game.advance(3.f);
  EXPECT_EQ(coins(), 10 + game::PlayerStrategy::state().freeVideoCoins);
  // Now the button counts down to the next free video; a press opens the free-coins popup,
  // which tells the wait, and starts no video.
  auto* b = button->getBehaviour<game::FreeCoinsButton>();
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->secondsLeft, 0);
  EXPECT_LE(b->secondsLeft, game::PlayerStrategy::state().freeVideoMinutes * 60);
  game.tap(game::FreeCoinsButton::kNodeName);
  game.advance(0.5f);
  EXPECT_FALSE(cardOpen());
  EXPECT_NE(game::Popup::popupNamed("VideoWatch"), nullptr);
}

TEST_F(AdScenario, WithoutTheAdLayerNoVideoIsOffered) {
  game.start("Game2", 0, 2.f);
  EXPECT_FALSE(RewardedVideo::hasProvider());
  EXPECT_FALSE(RewardedVideo::available());
  EXPECT_FALSE(RewardedVideo::show(VideoPlacement::FreeCoins, [] {}));
}

}  // namespace
}  // namespace scenario
