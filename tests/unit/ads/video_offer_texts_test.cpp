// The texts of the free-coin video offers (the countdown, the watch button, the description)
// and the word-meaning video's reward, which pays for the waiting word once.
#include <gtest/gtest.h>

#include <string>

#include "config/player_strategy.h"
#include "core/shared_state.h"
#include "economy/free_coins_button.h"
#include "economy/free_coins_popup.h"
#include "economy/video_hint_popup.h"
#include "progress/meaning_video_offer.h"

namespace game {
namespace {

TEST(VideoOfferTexts, TheWaitReadsAsMinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  const Case cases[] = {{0, "00:00"}, {9, "00:09"}, {61, "01:01"}, {3599, "59:59"}, {3600, "60:00"},
                        {6000, "100:00"}, {-5, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(FreeCoinsButton::clockText(c.seconds), c.text) << c.seconds;
}

TEST(VideoOfferTexts, TheFreeCoinsPopupTellsTheWaitUntilTheVideoIsDue) {
  PlayerStrategy::state().freeVideoCoins = 35;
  struct Case {
    int secondsLeft;
    const char* caption;
    const char* description;
  };
  const Case cases[] = {
      {0, "Get It", "Watch a video to get 35 coins for free!"},
      {-1, "Get It", "Watch a video to get 35 coins for free!"},
      {75, "01:15", "Next free video in 01:15"},
      {3600, "60:00", "Next free video in 60:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FreeCoinsPopup::watchCaption(c.secondsLeft), c.caption) << c.secondsLeft;
    EXPECT_EQ(FreeCoinsPopup::description(c.secondsLeft), c.description) << c.secondsLeft;
  }
  // The video hint popup: the offer, then the wait while it runs (0 still counts as waiting).
  EXPECT_EQ(VideoHintPopup::message(-1), "Watch a video to get 35 coins for free!");
  EXPECT_EQ(VideoHintPopup::message(0), "Watch a video to get 35 coins for free! Next free video in 00:00");
  EXPECT_EQ(VideoHintPopup::message(90), "Watch a video to get 35 coins for free! Next free video in 01:30");
}

TEST(VideoOfferTexts, TheMeaningOfferQuotesTheWord) {
  EXPECT_EQ(MeaningVideoOffer::offerText("CAT"), "Look up the meanings of \"CAT\" for free by watching videos!");
}

TEST(MeaningVideoReward, PaysForTheWaitingWordOnceAndNothingWithoutOne) {
  auto& shared = SharedState::state();
  shared.wordToExplain.clear();
  EXPECT_FALSE(MeaningVideoOffer::videoPaid());  // a late reward after the word was forgotten
  shared.wordToExplain = "ZQX";
  shared.wordToExplainCells = {};
  EXPECT_TRUE(MeaningVideoOffer::videoPaid());
  EXPECT_EQ(MeaningVideoOffer::state().word, "ZQX");  // the follow-up shows this word
  EXPECT_TRUE(shared.wordToExplain.empty());
  EXPECT_FALSE(MeaningVideoOffer::videoPaid());  // a repeated reward pays nothing more
}

}  // namespace
}  // namespace game
