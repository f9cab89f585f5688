/*
 * Simulates ad loading and showing as timed tasks on a service thread. A load marks its slot as
 * loading, then after a delay either fills it or reports failure and schedules another try. A show
 * empties the slot, takes a new token and asks the screen for a card; the close of that card, or a
 * break-off half-way, ends the show and starts the next load. Slots, the current show and the
 * random generator belong to the service thread and need no lock, while the counters and the
 * started flag are shared under the mutex.
 */
#include "platform/ad_service.h"

#include <chrono>

#include "engine/log.h"

namespace plat {

namespace {
constexpr const char* kTag = "ads";
// A load that did not fill is tried again after this many load times (at least 5 s).
constexpr double kRetryLoads = 5.0;
}  // namespace

// The screen is kept as a weak pointer, so the service does not prolong its life. A seed other
// than 0 makes the rolls repeatable.
AdService::AdService(AdServiceSettings settings, MainThreadQueue& mainQueue, std::shared_ptr<AdScreen> screen)
    : settings_(settings), mainQueue_(mainQueue), screen_(screen),
      random_(settings.seed != 0 ? settings.seed : std::random_device{}()) {}

// Queued tasks capture `this` and references to the slots, so the worker stops before any member
// is destroyed.
AdService::~AdService() { worker_.stop(); }

// --- threads and time ---

void AdService::runOnUiThread(std::function<void()> task) { worker_.post(std::move(task)); }

bool AdService::onServiceThread() const { return worker_.onThread(); }

void AdService::advanceClock(double now) {
  worker_.advanceClock(now);
  // The wait is in real time, unlike `now`, so a slow service task delays the frame by half a
  // second at most.
  if (settings_.lockstep) waitIdle(0.5);
}

double AdService::clock() const { return worker_.clock(); }

bool AdService::waitIdle(double seconds) { return worker_.waitIdle(seconds); }

bool AdService::onThread(const char* what) const {
  if (onServiceThread()) return true;
  eng::log::warn(kTag, std::string("stand-in ad library: ") + what + " called off its thread; ignored");
  return false;
}

// Rates at or beyond the ends are answered without drawing a number, so a setting of 0 or 1 does
// not shift the random sequence that the other rolls see.
bool AdService::roll(double rate) {
  if (rate <= 0) return false;
  if (rate >= 1) return true;
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

// Runs listeners with the mutex released: the mutex is not recursive, and a listener that asked
// for counts() under it would deadlock.
void AdService::emit(const std::function<void()>& callback) {
  if (!callback) return;
  callback();
  if (settings_.repeatCallbacks) callback();
}

// The task captures the weak pointer rather than `this`, and locks it only when it runs; a screen
// destroyed in the meantime just turns the call into nothing.
void AdService::toScreen(std::function<void(AdScreen&)> call) {
  std::weak_ptr<AdScreen> screen = screen_;
  mainQueue_.post([screen, call = std::move(call)] {
    if (auto s = screen.lock()) call(*s);
  });
}


// --- start-up ---

void AdService::initialize(const std::string& domain, const std::string& localConfig) {
  std::lock_guard lock(mutex_);
  initialized_ = true;
  eng::log::info(kTag, "stand-in ad library started for '" + domain + "' (" + std::to_string(localConfig.size()) +
                           " bytes of ad configuration)");
}

bool AdService::initialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

// The due time is a point on the virtual clock, not a delay: with configUpdateSeconds = 3 the
// listener is due at clock 3, however early it was registered.
void AdService::setOnConfigCenterUpdateListener(std::function<void()> listener) {
  if (settings_.configUpdateSeconds < 0 || !listener) return;
  runOnUiThread([this, listener = std::move(listener)] {
    at(settings_.configUpdateSeconds, [this, listener] { emit(listener); });
  });
}

bool AdService::checkConfigUpdate() const { return settings_.configUpdateSeconds >= 0; }

void AdService::addTestDevice(const std::string&) {
  std::lock_guard lock(mutex_);
  counts_.testDevices += 1;
}
void AdService::setAdjustEnabled(bool) {}
void AdService::setFirebaseEnabled(bool) {}
void AdService::setPreferedBannerSize(int) {}

// --- service thread ---

void AdService::setMediationInitListener(std::function<void()> listener) {
  if (!onThread("setMediationInitListener") || mediationAsked_) return;
  // Set before the listener is looked at, so a first call with an empty listener also uses up the
  // one request.
  mediationAsked_ = true;
  {
    std::lock_guard lock(mutex_);
    counts_.mediationRequests += 1;
  }
  if (settings_.mediationSeconds < 0 || !listener) return;
  at(clock() + settings_.mediationSeconds, [this, listener = std::move(listener)] { emit(listener); });
}

void AdService::onCreate() {
  if (!onThread("onCreate")) return;
  std::lock_guard lock(mutex_);
  counts_.lifecycleCalls += 1;
}
void AdService::onStart() { onCreate(); }
void AdService::onResume() { onCreate(); }
void AdService::onPause() { onCreate(); }
void AdService::onStop() { onCreate(); }
// onCreate() serves here as the lifecycle counter; it has released the mutex by the time the
// banner is torn down.
void AdService::onDestroy() {
  if (!onThread("onDestroy")) return;
  onCreate();
  destroyBanner();
}

bool AdService::createInterstitial(const std::string& name) {
  if (!onThread("getInterstitialAd") || name != "inter") return false;
  interstitial_.created = true;
  std::lock_guard lock(mutex_);
  counts_.createCalls += 1;
  return true;
}

// A slot that is loading or already filled is left alone, so explicit loads, retries and the
// reload after a show can overlap without starting a second load.
void AdService::load(Slot& slot, AdKind kind) {
  if (slot.loading || slot.loaded) return;
  slot.loading = true;
  {
    std::lock_guard lock(mutex_);
    (kind == AdKind::Interstitial ? counts_.interstitialLoads : counts_.rewardedLoads) += 1;
  }
  at(clock() + settings_.loadSeconds, [this, &slot, kind] {
    slot.loading = false;
    if (roll(settings_.fillRate)) {
      slot.loaded = true;
      emit(slot.listener.onSuccess);
      return;
    }
    // The listener hears of each failed try, not just the first. The pause is five load times but
    // at least 5 s: a load time of 0.5 gives 5 s, one of 2 gives 10 s.
    emit(slot.listener.onFailure);
    // A real network keeps trying; so does the stand-in, after a pause.
    const double retry = std::max(5.0, settings_.loadSeconds * kRetryLoads);
    at(clock() + retry, [this, &slot, kind] { load(slot, kind); });
  });
}

void AdService::loadInterstitial(AdListener listener) {
  if (!onThread("interstitial load") || !interstitial_.created) return;
  // Replaced even when no new load starts, so an ad already loading or loaded reports to the
  // newest listener.
  interstitial_.listener = std::move(listener);
  load(interstitial_, AdKind::Interstitial);
}

bool AdService::isInterstitialLoaded() { return onThread("isLoaded") && interstitial_.loaded; }

// One show at a time across both kinds. A refused show leaves the slot loaded, so the caller can
// try again without a new load.
bool AdService::show(Slot& slot, AdKind kind) {
  if (!slot.loaded || showing_) return false;
  if (roll(settings_.showFailureRate)) {
    std::lock_guard lock(mutex_);
    counts_.refusedShows += 1;
    return false;
  }
  slot.loaded = false;
  const int token = ++lastToken_;
  // The show keeps its own copy of the listener; a later load call that replaces the slot's
  // listener does not redirect the reports of this show.
  showing_ = Show{token, kind, slot.listener, false};
  {
    std::lock_guard lock(mutex_);
    (kind == AdKind::Interstitial ? counts_.interstitialShows : counts_.rewardedShows) += 1;
  }
  if (slot.listener.onShow) {
    auto onShow = slot.listener.onShow;
    // Wrapped so that a repeated delivery carries the same token.
    emit([onShow, kind, token] { onShow(token, "stand-in", kind == AdKind::Interstitial ? "inter" : "rewarded"); });
  }
  const float seconds = kind == AdKind::Interstitial ? settings_.interstitialSeconds : settings_.rewardedSeconds;
  toScreen([token, kind, seconds](AdScreen& s) { s.showCard(token, kind, seconds); });
  // Half the countdown: a 5 s video breaks off 2.5 s after the show. If the card was closed
  // earlier, the token no longer matches and breakOff() does nothing.
  if (roll(settings_.breakOffRate)) at(clock() + seconds * 0.5, [this, token] { breakOff(token); });
  return true;
}

bool AdService::showInterstitial(const std::string& name, int) {
  if (!onThread("showInterAd") || name != "inter") return false;
  return show(interstitial_, AdKind::Interstitial);
}

void AdService::loadRewarded(AdListener listener) {
  if (!onThread("loadRewardAd")) return;
  rewarded_.listener = std::move(listener);
  rewarded_.created = true;
  load(rewarded_, AdKind::Rewarded);
}

bool AdService::isRewardedLoaded() { return onThread("isRewardAdLoaded") && rewarded_.loaded; }

bool AdService::showRewarded() { return onThread("showReward") && show(rewarded_, AdKind::Rewarded); }

void AdService::finishShow(int token, bool countdownOver) {
  // A close that arrives after a break-off, or twice, finds no show with its token and is dropped,
  // so a show is ended and rewarded once.
  if (!showing_ || showing_->token != token || showing_->over) return;
  Show done = *showing_;
  showing_.reset();
  const bool reward = done.kind == AdKind::Rewarded && countdownOver;
  if (reward) {
    std::lock_guard lock(mutex_);
    // Counted at the close, even when the reward is delivered later, and once even when callbacks
    // are repeated.
    counts_.rewardsSent += 1;
  }
  auto earned = [done] {
    if (done.listener.onFinishWithReward) done.listener.onFinishWithReward(done.token);
  };
  auto dismissed = [done] {
    if (done.listener.onDismiss) done.listener.onDismiss(done.token);
  };
  // With lateRewardSeconds = 2, a close at clock 10 sends the dismiss at 10 and the reward at 12,
  // both with the same token; the next load does not wait for it.
  if (reward && settings_.lateRewardSeconds > 0) {
    emit(dismissed);
    at(clock() + settings_.lateRewardSeconds, [this, earned] { emit(earned); });
  } else {
    if (reward) emit(earned);
    emit(dismissed);
  }
  // The library loads the next one by itself.
  load(done.kind == AdKind::Interstitial ? interstitial_ : rewarded_, done.kind);
}

void AdService::breakOff(int token) {
  if (!showing_ || showing_->token != token) return;
  Show done = *showing_;
  // Cleared before the listeners run, so a close still on its way from the card is ignored.
  showing_.reset();
  {
    std::lock_guard lock(mutex_);
    counts_.brokenOff += 1;
  }
  eng::log::info(kTag, "stand-in ad broke off while showing");
  toScreen([token](AdScreen& s) { s.removeCard(token); });
  emit(done.listener.onFailure);
  emit([done] {
    if (done.listener.onDismiss) done.listener.onDismiss(done.token);
  });
  load(done.kind == AdKind::Interstitial ? interstitial_ : rewarded_, done.kind);
}

void AdService::cardClosed(int token, bool countdownOver) {
  // The card reports from the main thread, but the show state may only be touched on the service
  // thread.
  runOnUiThread([this, token, countdownOver] { finishShow(token, countdownOver); });
}

void AdService::createBanner(const std::string& name, int) {
  if (!onThread("banner view") || name != "banner") return;
  banner_.created = true;
}

void AdService::setBannerPosition(int position) {
  if (!onThread("setPosition")) return;
  // Any value other than kBannerTop means bottom.
  bannerPosition_ = position == kBannerTop ? kBannerTop : kBannerBottom;
  if (banner_.loaded && bannerVisible_) {
    const bool top = bannerPosition_ == kBannerTop;
    toScreen([top](AdScreen& s) { s.showBanner(top); });
  }
}

void AdService::loadBanner(AdListener listener) {
  if (!onThread("banner load") || !banner_.created || banner_.loading || banner_.loaded) return;
  banner_.listener = std::move(listener);
  banner_.loading = true;
  {
    std::lock_guard lock(mutex_);
    counts_.bannerLoads += 1;
  }
  at(clock() + settings_.loadSeconds, [this] {
    banner_.loading = false;
    // The banner was destroyed while loading: the result is dropped without a callback.
    if (!banner_.created) return;
    if (!roll(settings_.fillRate)) {
      emit(banner_.listener.onFailure);
      // The banner's next try.
      const double retry = std::max(5.0, settings_.loadSeconds * kRetryLoads);
      // Goes through loadBanner() again with a copy of the current listener; a banner destroyed
      // during the pause ends the retries.
      at(clock() + retry, [this] {
        if (banner_.created) loadBanner(banner_.listener);
      });
      return;
    }
    banner_.loaded = true;
    emit(banner_.listener.onSuccess);
    if (bannerVisible_) {
      const bool top = bannerPosition_ == kBannerTop;
      toScreen([top](AdScreen& s) { s.showBanner(top); });
    }
  });
}

void AdService::setBannerVisible(bool visible) {
  if (!onThread("setVisibility")) return;
  // Remembered even before a banner is loaded; the load then decides by it whether to show the
  // strip.
  bannerVisible_ = visible;
  if (!banner_.loaded) return;
  const bool top = bannerPosition_ == kBannerTop;
  if (visible)
    toScreen([top](AdScreen& s) { s.showBanner(top); });
  else
    toScreen([](AdScreen& s) { s.hideBanner(); });
}

void AdService::destroyBanner() {
  if (!onThread("banner destroy")) return;
  const bool wasShown = banner_.loaded;
  // Clearing `created` also stops pending retries. Position and visibility live outside the slot
  // and carry over to the next banner.
  banner_ = Slot{};
  if (wasShown) toScreen([](AdScreen& s) { s.hideBanner(); });
}

AdService::Counts AdService::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

}  // namespace plat
