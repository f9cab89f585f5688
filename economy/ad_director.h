// The one object that decides when ads show and what a watched video pays: the banner at the
// bottom for players who never bought anything, the interstitial after a finished level (by
// InterstitialSchedule) and on return to the game (after a 2-second cover), and rewarded videos
// through RewardedVideo (core/rewarded_video.h), which it provides. It lives on the persistent
// root for the whole run and acts on the ad client's events, which arrive on the main thread.
//
// Rewarded videos are booked as tickets: one is open from the start of a video until it closes,
// and learns the library's number of its show when the show is reported. A reward is paid the
// first time the library reports it for that show number, and never again; a reward report for
// any other show is ignored, so a repeated report, or one of an earlier video, pays nothing. A
// video that closes without its reward stays owed for a while (kLateRewardWait): a reward
// reported late for that show still pays, once; after the wait it is forgotten (and a pending
// word meaning with it). Only one ticket is open at a time.
//
// What the next return from the background means (pauseKind): 0 a normal return, 1 return from
// an ad or an outside page (show nothing), 2 return from the interstitial after a level (open
// the level-complete flow). The stand-in's card brackets every show with a pause and a resume.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/game_state.h"
#include "core/rewarded_video.h"
#include "core/shared_state.h"
#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/event.h"
#include "engine/node.h"

namespace game {

class AdClient;

// The ad layer's state (a part of the game state).
struct AdDirectorState {
  int pauseKind = 0;
  bool interstitialShownAfterLevel = false;  // loadflag
  bool videoLoaded = false;                  // hascash
  bool coverOnScreen = false;
  bool firstFocus = false;       // the desktop reports no resume at start, so nothing to skip
  bool interstitialShowing = false;  // an interstitial show was asked and not yet counted
  bool started = false;          // init() ran
  bool ready = false;            // the client reported ready
  // The open video ticket.
  struct Ticket {
    std::uint64_t id = 0;
    VideoPlacement placement = VideoPlacement::FreeCoins;
    std::function<void()> onReward;
    int show = -1;  // the library's number of the show, once reported
    bool open = false, paid = false;
  } ticket;
  // Videos closed without their reward, still owed a late one (oldest first).
  std::vector<Ticket> owed;
  std::uint64_t lastTicket = 0;
  int rewardsPaid = 0;           // for the log and tests
  // Opens the free-coins reward popup after a free-coin video (the default grants the coins).
  std::function<void()> openFreeCoinReward;
  // True while no return-to-game interstitial may show (the offerwall's content is open).
  std::function<bool()> returnAdSuppressed;
};

class AdDirector : public eng::Behaviour, public eng::Current<AdDirector> {
 public:
  static constexpr const char* kNodeName = "AD";
  static constexpr const char* kCoverTemplate = "ADcover";
  static constexpr float kCoverSeconds = 2.f;
  static constexpr float kLateRewardWait = 60.f;
  static constexpr float kBannerKeeperSeconds = 10.f;
  static constexpr float kChapterCloseDelay = 1.6f;

  static AdDirectorState& state();

  // Starts the client and the background routines (once; the strategy set-up calls it).
  void init(AdClient& client);
  AdClient* client() const { return client_; }

  // A video is loaded; with ignoreCap false also fewer free-coin videos watched than the cap.
  bool hasVideo(bool ignoreCap) const;
  // A video may be offered now (see RewardedVideo::available).
  bool videoAvailable(VideoPlacement placement) const;
  // Starts a video for `placement`; false when none may start.
  bool showVideo(VideoPlacement placement, std::function<void()> onReward);
  // The interstitial after a level (or at once the level-complete flow when none is due).
  void afterLevel();
  // Show or hide the banner (after a purchase, the restore popup).
  void setBannerVisible(bool show);
  // Runs `task` `seconds` later, owned by this object.
  void runLater(float seconds, std::function<void()> task);

  // Whole seconds of game time since the start.
  static int secondsSinceStart();
  // The reward type a placement books (ShareClass.RewardType of the original flow).
  static RewardType rewardTypeOf(VideoPlacement placement);

  void onPause(bool paused) override;
  void onDestroy() override;

 private:
  void onReady();
  void onVideoLoaded();
  void onVideoShown(int show);
  void onVideoEarned(int show);
  void onVideoDismissed(int show);
  void onInterstitialShown();
  void pay(AdDirectorState::Ticket& ticket);
  void closeTicket();
  void forget(const AdDirectorState::Ticket& ticket);
  void freeCoinPayout();
  eng::Routine afterLevelRoutine();
  eng::Routine bannerKeeper();
  eng::Routine coverThenInterstitial();
  eng::Routine lateRewardWait(std::uint64_t ticket);
  eng::Routine later(float seconds, std::function<void()> task);
  void showReturnInterstitial();

  AdClient* client_ = nullptr;
  std::vector<eng::Subscription<>> subscriptions_;
  std::vector<eng::Subscription<int>> showSubscriptions_;
};

}  // namespace game
