// The one way a screen offers a rewarded video ("watch a video for ..."), for every screen of
// every layer above core. The ad layer installs the provider at start-up; until then (and in
// a build or test without ads) available() is false and show() starts nothing, so a screen
// hides its video button while no provider exists.
//
//   // a popup with a "watch a video" button:
//   button->setActive(RewardedVideo::available());
//   changed_ = eng::Subscription<>(RewardedVideo::availabilityChanged(), [this] { refreshButton(); });
//   ...
//   if (!RewardedVideo::show(VideoPlacement::SevenDayBox, [] { CoinWallet::grant(amount, nullptr); })) return;
//
// The promise of show(placement, onReward):
// - onReward runs on the main thread, at most once, and only when the player watched that
//   video to its end. A video closed early, one that failed while showing, a repeated or late
//   "reward" callback of the ad library, or one for an earlier video pays nothing more.
// - onReward runs even when the screen that offered the video has closed meanwhile (the player
//   did earn it): it must not touch the offering popup except through a weak reference
//   (eng::NodeRef) that it checks first.
// - show() answers false (and onReward is dropped) when no video can start now.
// - While a video runs, available() is false, and another show() answers false.
// availabilityChanged() is raised (main thread) when a video loaded, started or ended, so an
// offering screen can re-check available().
#pragma once
#include <functional>

#include "core/game_state.h"
#include "engine/event.h"

namespace game {

// Where a video is offered; it decides what the ad layer books besides the caller's reward.
enum class VideoPlacement {
  FreeCoins,      // the ad button and the free-coins popups: the ad layer pays the free coins itself
  WordMeaning,    // unlock a word's meaning
  LevelDouble,    // the level-complete popup's double bonus
  DailyDouble,    // the daily finish's double reward
  SevenDayBox,    // the seven-day box's second payment
  RateReward,     // the rate-for-coins popup
  Hint,           // a hint for a video
};

class RewardedVideo {
 public:
  RewardedVideo() = delete;

  // True when a video of `placement` may be offered now (a provider exists, a video is loaded,
  // the free-video cap is not reached, no video is running).
  static bool available(VideoPlacement placement = VideoPlacement::FreeCoins);
  // Starts a video; see the promise above. False when none could start.
  static bool show(VideoPlacement placement, std::function<void()> onReward);
  // Raised on the main thread whenever available() may have changed.
  static eng::Event<>& availabilityChanged();

  // --- for the ad layer ---
  struct Provider {
    std::function<bool(VideoPlacement)> available;
    std::function<bool(VideoPlacement, std::function<void()>)> show;
  };
  static void install(Provider provider);
  static bool hasProvider();
  static void uninstall();
};

}  // namespace game
