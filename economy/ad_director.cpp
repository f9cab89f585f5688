/*
 * Books videos and interstitials against the ad client's events and pays what the videos earn.
 * showVideo() opens a ticket; the shown report gives it a number, the earned report pays it
 * through pay(), and the dismissed report closes it, moving an unpaid one to the owed list for
 * lateRewardWait(). Interstitials start from afterLevel() or from a resume in onPause(), and
 * pauseKind carries what the following resume should do. init() must run first: without a client,
 * shows are turned down or skipped.
 */
#include "economy/ad_director.h"

#include <utility>

#include "config/player_strategy.h"
#include "config/strategy_values.h"
#include "core/saturating.h"
#include "core/statistics.h"
#include "core/stored_keys.h"
#include "core/stored_state.h"
#include "economy/ad_client.h"
#include "economy/coin_wallet.h"
#include "economy/interstitial_schedule.h"
#include "engine/date.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game {

namespace {

constexpr const char* kTag = "ads";
plat::Prefs& prefs() { return plat::Prefs::shared(); }
bool bought() { return prefs().GetInt(keys::kHighSales) != 0; }

void countAdDisplay() {
  StoredState::setCompleteAdDisplayCount(saturating::add(StoredState::completeAdDisplayCount(), 1));
}

void videosChanged() { RewardedVideo::availabilityChanged().raise(); }

}  // namespace

AdDirectorState& AdDirector::state() { return gameState<AdDirectorState>(); }

int AdDirector::secondsSinceStart() {
  auto* e = eng::Engine::get();
  return e ? static_cast<int>(e->unscaledTimePrecise()) : 0;
}

// FreeCoins ends up in Normal together with any other unlisted placement, so pay() has to look at
// the placement again before it pays coins.
RewardType AdDirector::rewardTypeOf(VideoPlacement placement) {
  switch (placement) {
    case VideoPlacement::WordMeaning: return RewardType::Explain;
    case VideoPlacement::LevelDouble: return RewardType::Chapter;
    case VideoPlacement::DailyDouble: return RewardType::DailyLevel;
    case VideoPlacement::SevenDayBox: return RewardType::DailySignIn;
    default: return RewardType::Normal;
  }
}

// --- start-up ---

void AdDirector::init(AdClient& client) {
  auto& s = state();
  if (s.started) return;
  s.started = true;
  // Set before initialize(), because onReady() uses it; the handlers are subscribed before that
  // call too, so that no early event is lost. Without the started guard a second call would
  // register each handler twice.
  client_ = &client;
  auto& ev = client.events();
  subscriptions_.emplace_back(ev.rewardLoaded, [this] { onVideoLoaded(); });
  showSubscriptions_.emplace_back(ev.rewardShown, [this](int show) { onVideoShown(show); });
  showSubscriptions_.emplace_back(ev.rewardEarned, [this](int show) { onVideoEarned(show); });
  showSubscriptions_.emplace_back(ev.rewardDismissed, [this](int show) { onVideoDismissed(show); });
  subscriptions_.emplace_back(ev.rewardClicked, [] {
    eng::log::info(kTag, "video clicked");
    Statistics::reportVideo(VideoReport::Skip);
  });
  showSubscriptions_.emplace_back(ev.interstitialShown, [this](int) { onInterstitialShown(); });
  subscriptions_.emplace_back(ev.interstitialClicked, [] {
    eng::log::info(kTag, "full-screen ad skipped by a click");
    Statistics::reportFullScreenClicked();
  });
  client.initialize(*this, [this] { onReady(); });
  startRoutine(bannerKeeper());
  RewardedVideo::install({[this](VideoPlacement p) { return videoAvailable(p); },
                          [this](VideoPlacement p, std::function<void()> r) { return showVideo(p, std::move(r)); }});
}

void AdDirector::onReady() {
  auto& s = state();
  s.ready = true;
  if (!bought()) {
    client_->showBanner(0, AdClient::kBottom);
    client_->loadInterstitial();
  }
  if (!s.videoLoaded && prefs().GetInt(keys::kFreeVideosWatched) < PlayerStrategy::state().freeVideoCap)
    client_->loadRewardVideo();
}

eng::Routine AdDirector::bannerKeeper() {
  for (;;) {
    co_await eng::wait(kBannerKeeperSeconds);
    if (client_ && state().ready) client_->forceUpdateBannerPosition(AdClient::kBottom);
  }
}

void AdDirector::setBannerVisible(bool show) {
  if (client_ && state().ready) client_->setBannerVisibility(show);
}

// --- rewarded videos ---

bool AdDirector::hasVideo(bool ignoreCap) const {
  const auto& s = state();
  if (!s.videoLoaded) return false;
  return ignoreCap || prefs().GetInt(keys::kFreeVideosWatched) < PlayerStrategy::state().freeVideoCap;
}

bool AdDirector::videoAvailable(VideoPlacement) const {
  // Every offer asks with the cap, so reaching it ends all videos.
  return client_ && !state().ticket.open && hasVideo(false);
}

bool AdDirector::showVideo(VideoPlacement placement, std::function<void()> onReward) {
  if (!videoAvailable(placement)) return false;
  auto& s = state();
  Statistics::reportVideo(VideoReport::Click);
  SharedState::adButtonClicked();
  s.videoLoaded = false;
  s.pauseKind = 1;  // coming back from the video shows no return interstitial
  // Booked before the routine starts, so that reports of the show find an open ticket. Ids count
  // from 1; show -1 means that no number was reported yet.
  s.ticket = AdDirectorState::Ticket{++s.lastTicket, placement, std::move(onReward), -1, true, false};
  SharedState::state().pendingReward = rewardTypeOf(placement);
  const std::uint64_t id = s.ticket.id;
  startRoutine(client_->showRewardAd([this, id](bool shown) {
    auto& st = state();
    // The id tells this show from a later one: an answer for a ticket already closed or replaced
    // changes nothing. A positive answer is ignored as well, since the shown event books the show.
    if (shown || st.ticket.id != id || !st.ticket.open) return;
    eng::log::info(kTag, "the video could not be shown; nothing is paid");
    st.pauseKind = 0;
    forget(st.ticket);
    closeTicket();
    // The library still holds its video when a show was refused.
    st.videoLoaded = client_->isRewardLoaded();
    // closeTicket() has raised this already, but before videoLoaded was refreshed, so offers must
    // ask again now.
    videosChanged();
  }));
  videosChanged();
  return true;
}

void AdDirector::onVideoLoaded() {
  state().videoLoaded = true;
  eng::log::info(kTag, "激励视频加载完成");
  SharedState::rewardVideoSucceeded();
  videosChanged();
}

void AdDirector::onVideoShown(int show) {
  auto& t = state().ticket;
  if (!t.open || t.show >= 0) return;  // a repeated report counts once
  t.show = show;
  countAdDisplay();
}

// Matches by show number, first the open ticket, then the owed ones. If show 7 is open, its first
// report pays; a second finds paid set and no owed entry, and ends in the log. A ticket without a
// shown report still holds -1, so a reported number does not match it.
void AdDirector::onVideoEarned(int show) {
  auto& s = state();
  if (s.ticket.open && s.ticket.show == show && !s.ticket.paid) {
    eng::log::info(kTag, "激励回调");
    pay(s.ticket);
    return;
  }
  for (auto it = s.owed.begin(); it != s.owed.end(); ++it) {
    if (it->show != show) continue;
    eng::log::info(kTag, "激励回调 (late)");
    // Taken out of the list before paying, because the reward callback may run code that changes
    // the list and would leave the iterator invalid.
    AdDirectorState::Ticket late = std::move(*it);
    s.owed.erase(it);
    pay(late);
    return;
  }
  eng::log::info(kTag, "a reward report for no open or owed video; ignored");
}

void AdDirector::onVideoDismissed(int show) {
  auto& s = state();
  // A close without a show report still ends the open video, under the number the close
  // carries (a late reward of that show then still pays).
  if (s.ticket.open && s.ticket.show < 0) s.ticket.show = show;
  if (!s.ticket.open || s.ticket.show != show) return;
  if (!s.ticket.paid) {
    // Owed for a while: its reward may still be reported.
    s.owed.push_back(s.ticket);
    startRoutine(lateRewardWait(s.ticket.id));
  }
  // Comes after the copy into owed: it clears onReward, which a late payment still needs.
  closeTicket();
}

eng::Routine AdDirector::lateRewardWait(std::uint64_t id) {
  // If the reward came during the wait, the entry is gone and the search below ends without
  // effect.
  co_await eng::wait(kLateRewardWait);
  auto& owed = state().owed;
  for (auto it = owed.begin(); it != owed.end(); ++it) {
    if (it->id != id) continue;
    eng::log::info(kTag, "video closed without its reward; nothing is paid");
    AdDirectorState::Ticket gone = std::move(*it);
    owed.erase(it);
    forget(gone);
    co_return;
  }
}

void AdDirector::closeTicket() {
  auto& s = state();
  s.ticket.open = false;
  s.ticket.onReward = nullptr;
  SharedState::state().pendingReward = RewardType::Normal;
  videosChanged();
}

void AdDirector::forget(const AdDirectorState::Ticket& ticket) {
  // A word meaning waiting for its video is dropped with it.
  if (ticket.placement != VideoPlacement::WordMeaning) return;
  SharedState::state().wordToExplain.clear();
  SharedState::state().wordToExplainCells.clear();
}

void AdDirector::pay(AdDirectorState::Ticket& ticket) {
  auto& s = state();
  // Marked before the callback or other outside code runs, so a reward report raised from within
  // cannot pay the ticket again.
  ticket.paid = true;
  s.rewardsPaid += 1;
  eng::log::info(kTag, "video watched to the end: reward paid");
  Statistics::reportVideo(VideoReport::Watch);
  std::function<void()> reward = std::move(ticket.onReward);
  ticket.onReward = nullptr;
  switch (rewardTypeOf(ticket.placement)) {
    case RewardType::DailyLevel:
    case RewardType::DailySignIn:
      SharedState::rewardVideo();
      break;
    case RewardType::Normal:
      if (ticket.placement == VideoPlacement::FreeCoins) freeCoinPayout();
      break;
    default:
      break;
  }
  if (reward) reward();
}

void AdDirector::freeCoinPayout() {
  auto& p = prefs();
  // Widened to 64 bits before multiplying, so a large number of minutes cannot overflow int; 30
  // minutes give 1800 seconds.
  const auto next = eng::date::addSeconds(eng::date::now(), static_cast<std::int64_t>(PlayerStrategy::state().freeVideoMinutes) * 60);
  p.SetString(keys::kFreeVideoTime, eng::date::toDateTime(next));
  p.SetInt(keys::kFreeVideosWatched, saturating::add(p.GetInt(keys::kFreeVideosWatched), 1));
  // Either the popup opens or the coins are granted, not both. The watched count has been raised
  // in either case, and hasVideo() compares it with the cap.
  if (auto& open = state().openFreeCoinReward)
    open();
  else
    CoinWallet::changeCoins(PlayerStrategy::state().freeVideoCoins);
}

// --- interstitials ---

void AdDirector::onInterstitialShown() {
  auto& s = state();
  if (!s.interstitialShowing) return;  // a repeated report counts once
  s.interstitialShowing = false;
  s.coverOnScreen = false;
  countAdDisplay();
  eng::log::info(kTag, "full-screen ad shown");
  Statistics::reportFullScreenShown();
  StrategyValues::state().adTime = secondsSinceStart();
}

void AdDirector::afterLevel() { startRoutine(afterLevelRoutine()); }

// interstitialClosed() opens the level-complete flow: it is called here when no ad is due or
// shown, and otherwise from onPause() on the way back from the ad.
eng::Routine AdDirector::afterLevelRoutine() {
  const int g = SharedState::state().level;
  auto& m = StrategyValues::current();
  const bool due = client_ && state().ready && InterstitialSchedule::due(g, secondsSinceStart(), m.reviewPromptType());
  if (!due) {
    SharedState::interstitialClosed();
    co_return;
  }
  // Set before the show, because the resume after the ad can arrive while this routine still waits
  // for its answer.
  state().pauseKind = 2;
  state().interstitialShowing = true;
  bool shown = false;
  co_await client_->showInterstitial(0, [&shown](bool answer) { shown = answer; });
  state().interstitialShownAfterLevel = shown;
  if (!shown) {
    // Nothing showed: the flow opens now, and the next return is a normal one.
    state().pauseKind = 0;
    state().interstitialShowing = false;
    SharedState::interstitialClosed();
  }
}

void AdDirector::onPause(bool paused) {
  auto& s = state();
  // While the cover is up an interstitial is already on its way, so a further resume must not
  // start a second one.
  if (paused || s.coverOnScreen || !client_ || bought()) return;
  if (s.returnAdSuppressed && s.returnAdSuppressed()) return;
  if (s.pauseKind != 0) {
    const bool afterLevelAd = s.pauseKind == 2;
    s.pauseKind = 0;
    if (afterLevelAd) SharedState::interstitialClosed();
    return;
  }
  if (s.firstFocus) {
    s.firstFocus = false;
    return;
  }
  // Negative slack blocks the ad. The library is asked before the cover appears, so that players
  // do not wait behind it when no ad is loaded.
  if (!s.ready || InterstitialSchedule::slackSeconds(secondsSinceStart()) < 0) return;
  startRoutine(client_->isInterstitialLoaded(1, [this](bool loaded) {
    if (loaded) startRoutine(coverThenInterstitial());
  }));
}

eng::Routine AdDirector::coverThenInterstitial() {
  co_await eng::nextFrame();
  auto& s = state();
  // A weak reference, since the canvas may be destroyed during the wait; lock() then gives nothing
  // to destroy.
  eng::NodeRef cover;
  if (auto* e = eng::Engine::get()) {
    eng::Node* canvas = e->findNode("Canvas");
    eng::Node* parent = canvas ? canvas : e->persistentRoot();
    eng::NodePtr c = parent->addChild(kCoverTemplate);
    c->anchor = {0.5f, 0.5f};
    c->size = {eng::Engine::kCanvasWidth * 2, eng::Engine::kCanvasHeight * 2};
    c->setImage("Sprites/mask");
    c->color = eng::Color{0.05f, 0.07f, 0.15f, 0.92f};
    c->pointer.emplace();
    eng::NodePtr text = c->addChild("text");
    text->size = {900, 120};
    text->setText(e->strings().GetStringByKey("AdComing", "Ad"), 64).bold = true;
    text->color = eng::Color{1, 1, 1, 1};
    cover = c->ref();
  }
  s.coverOnScreen = true;
  co_await eng::wait(kCoverSeconds);
  if (auto c = cover.lock()) c->destroy();
  // The cover always goes with its wait, whether or not the ad then shows.
  s.coverOnScreen = false;
  showReturnInterstitial();
}

void AdDirector::showReturnInterstitial() {
  auto& s = state();
  // Another show may have set pauseKind during the two seconds of cover; this interstitial is then
  // dropped.
  if (s.pauseKind != 0) {
    s.pauseKind = 0;
    return;
  }
  s.pauseKind = 1;
  s.interstitialShowing = true;
  // Only a refused show is cleaned up here. After a real one the resume clears pauseKind and
  // onInterstitialShown() clears interstitialShowing.
  startRoutine(client_->showInterstitial(1, [](bool shown) {
    if (shown) return;
    state().pauseKind = 0;
    state().interstitialShowing = false;
  }));
}

// --- helpers ---

eng::Routine AdDirector::later(float seconds, std::function<void()> task) {
  co_await eng::wait(seconds);
  if (task) task();
}

void AdDirector::runLater(float seconds, std::function<void()> task) { startRoutine(later(seconds, std::move(task))); }

void AdDirector::onDestroy() {
  // The handlers and the RewardedVideo callbacks capture this object, so they go first: events
  // still queued for the main thread then find no subscriber. The client is not owned here, only
  // shut down and forgotten.
  subscriptions_.clear();
  showSubscriptions_.clear();
  RewardedVideo::uninstall();
  if (client_) client_->cleanUp();
  client_ = nullptr;
}

}  // namespace game
