/*
 * Connects the game's main thread with an ad library that works on its own UI thread. Requests go
 * out through runOnUiThread; callbacks come back through the main-thread queue and are raised
 * there as events. The Shared block holds the events and the readiness flags, and callbacks keep
 * only a weak pointer to it, so a late one finds nothing once the client is gone. initialize()
 * must come first: it leads to createAds(), which sets the flags that the load and show calls
 * check. Yes-or-no questions are answered through a shared result that is polled each frame or, in
 * isRewardLoaded(), waited for.
 */
#include "economy/ad_client.h"

#include <chrono>
#include <future>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"

namespace game {

namespace {
constexpr const char* kTag = "ads";
}

// The library and the queue are held by reference and captured as raw pointers in tasks, so both
// must outlive the client and any task still waiting to run.
AdClient::AdClient(plat::AdService& library, plat::MainThreadQueue& mainQueue, AdClientSettings settings)
    : library_(library), queue_(mainQueue), settings_(std::move(settings)) {}

// Ends no ads by itself; cleanUp() is a separate call.
AdClient::~AdClient() = default;

std::string AdClient::localConfig(const AdClientSettings& s) {
  using nlohmann::json;
  // Each placement lists the mediation unit first and the Google unit second. The names "banner"
  // and "inter" must match those passed to createBanner, createInterstitial and showInterstitial.
  json banner = {{"type", "priority"},
                 {"ad", json::array({{{"type", "maxwrap"}, {"id", s.mediationBannerUnit}, {"valid", 30}},
                                     {{"type", "google"}, {"id", s.bannerUnit}, {"valid", 30}}})}};
  auto pair = [](const std::string& mediation, const std::string& unit) {
    return json{{"type", "priority"},
                {"ad", json::array({{{"type", "max"}, {"id", mediation}}, {{"type", "google"}, {"id", unit}}})}};
  };
  json config = {{"ad",
                  {{"banner", banner},
                   {"inter", pair(s.mediationInterstitialUnit, s.interstitialUnit)},
                   {"_rewarded", pair(s.mediationRewardedUnit, s.rewardedUnit)}}}};
  return config.dump();
}

// Turns a member pointer to an event into a callback for the library. The weak pointer is locked
// inside the posted task, on the main thread, so an event whose client has died in the meantime is
// dropped.
std::function<void()> AdClient::poster(eng::Event<> Events::* event) {
  std::weak_ptr<Shared> weak = shared_;
  plat::MainThreadQueue* queue = &queue_;
  // Runs on the library's thread: it only posts; the event is raised on the main thread.
  return [weak, queue, event] {
    queue->post([weak, event] {
      if (auto s = weak.lock()) (s->events.*event).raise();
    });
  };
}

std::function<void(int)> AdClient::poster(eng::Event<int> Events::* event) {
  std::weak_ptr<Shared> weak = shared_;
  plat::MainThreadQueue* queue = &queue_;
  return [weak, queue, event](int ad) {
    queue->post([weak, event, ad] {
      if (auto s = weak.lock()) (s->events.*event).raise(ad);
    });
  };
}

plat::AdListener AdClient::interstitialListener() {
  plat::AdListener l;
  l.onSuccess = poster(&Events::interstitialLoaded);
  l.onFailure = poster(&Events::interstitialFailed);
  auto shown = poster(&Events::interstitialShown);
  // The library passes two more texts with this callback; the adapter drops them, since the event
  // carries only the number.
  l.onShow = [shown](int ad, const std::string&, const std::string&) { shown(ad); };
  l.onClick = poster(&Events::interstitialClicked);
  l.onDismiss = poster(&Events::interstitialDismissed);
  return l;
}

plat::AdListener AdClient::rewardedListener() {
  plat::AdListener l;
  l.onSuccess = poster(&Events::rewardLoaded);
  l.onFailure = poster(&Events::rewardFailed);
  auto shown = poster(&Events::rewardShown);
  l.onShow = [shown](int ad, const std::string&, const std::string&) { shown(ad); };
  l.onFinishWithReward = poster(&Events::rewardEarned);
  l.onClick = poster(&Events::rewardClicked);
  l.onDismiss = poster(&Events::rewardDismissed);
  return l;
}

plat::AdListener AdClient::bannerListener() {
  plat::AdListener l;
  l.onSuccess = poster(&Events::bannerLoaded);
  l.onFailure = poster(&Events::bannerFailed);
  return l;
}

// --- start-up ---

void AdClient::initialize(eng::Behaviour& owner, std::function<void()> ready) {
  ready_ = std::move(ready);
  // Test devices are registered before the library is initialised.
  for (const auto& id : settings_.testDevices) library_.addTestDevice(id);
  const std::string config = localConfig(settings_);
  eng::log::info(kTag, "ad configuration: " + config);
  library_.initialize(settings_.domain, config);
  library_.setAdjustEnabled(true);
  library_.setFirebaseEnabled(true);
  // A settings update of the library starts the ads as soon as it arrives.
  std::weak_ptr<Shared> weak = shared_;
  plat::MainThreadQueue* queue = &queue_;
  AdClient* self = this;
  // Registered before checkConfigUpdate(), so that an update arriving at once is not missed. The
  // raw self pointer is used only after the weak pointer has shown that the client still exists.
  library_.setOnConfigCenterUpdateListener([weak, queue, self] {
    queue->post([weak, self] {
      if (!weak.lock()) return;
      eng::log::info(kTag, "call initial Admanager in callback");
      self->createAds();
    });
  });
  // With an update pending, creation waits up to 3 seconds for it and the whole start gives up
  // after 6; otherwise the limits are 0 and 3.
  const bool pending = library_.checkConfigUpdate();
  owner.startRoutine(waitForStart(pending ? 3.f : 0.f));
}

void AdClient::createAds() {
  eng::log::info(kTag, "Enter initialAdManager");
  // Both the update callback and waitForStart() can get here; the first one creates the ads and
  // later calls do nothing.
  if (creating_) return;
  creating_ = true;
  library_.setPreferedBannerSize(kBannerAdaptive);
  std::weak_ptr<Shared> weak = shared_;
  plat::MainThreadQueue* queue = &queue_;
  plat::AdService* library = &library_;
  library_.runOnUiThread([weak, queue, library] {
    auto s = weak.lock();
    if (!s) return;
    // Set before onCreate(), so that mediation finishing early is still noticed.
    library->setMediationInitListener([weak, queue] {
      queue->post([weak] {
        if (auto shared = weak.lock()) {
          eng::log::info(kTag, "max finished");
          shared->mediation = true;
        }
      });
    });
    library->onCreate();
    s->interstitial = library->createInterstitial("inter");
    library->createBanner("banner", 2);
    s->banner = true;
    library->onStart();
    library->onResume();
    // Set last, so that waitForStart() does not see the ads as created while the interstitial and
    // banner are still being set up.
    s->created = true;
  });
}

// Checks once per frame until the ads are created and mediation has reported, or the final limit
// has passed. The first pass adds no time, so a timeout of 0 starts creation on the first later
// pass with a positive frame time.
eng::Routine AdClient::waitForStart(float timeout) {
  float elapsed = 0;
  bool first = true;
  bool startedHere = false;
  const float finalTimeout = timeout + 3.f;
  for (;;) {
    if (!first) {
      if (auto* e = eng::Engine::get()) elapsed += e->deltaTime();
    }
    first = false;
    if (!startedHere && elapsed > timeout) {
      startedHere = true;
      if (!creating_) eng::log::info(kTag, "timeout for wait config update");
      createAds();
    }
    if (elapsed > finalTimeout) {
      eng::log::info(kTag, "final timeout for wait initialAdManager");
      // Ends the wait without the library's word, so that a silent ad network cannot hold up the
      // game's start. The interstitial and banner flags are left as they are, so those calls stay
      // closed until createAds() has done its work.
      shared_->created = true;
      shared_->mediation = true;
      callReady();
      co_return;
    }
    if (shared_->created && shared_->mediation) {
      callReady();
      co_return;
    }
    co_await eng::nextFrame();
  }
}

void AdClient::callReady() {
  // The ready callback runs at most once.
  if (readyCalled_) return;
  readyCalled_ = true;
  if (ready_) ready_();
}

// --- operations ---

void AdClient::showBanner(int, int position) {
  if (!shared_->banner) return;
  std::weak_ptr<Shared> weak = shared_;
  plat::AdService* library = &library_;
  // The listener is built here and copied into the task, which sets the position before it loads
  // the banner.
  auto listener = bannerListener();
  library_.runOnUiThread([library, position, listener] {
    library->setBannerPosition(position);
    library->loadBanner(listener);
  });
}

void AdClient::setBannerVisibility(bool show) {
  if (!shared_->banner) return;
  plat::AdService* library = &library_;
  library_.runOnUiThread([library, show] { library->setBannerVisible(show); });
}

void AdClient::forceUpdateBannerPosition(int position) {
  if (!shared_->banner) return;
  plat::AdService* library = &library_;
  library_.runOnUiThread([library, position] { library->setBannerPosition(position); });
}

void AdClient::loadInterstitial() {
  if (!shared_->interstitial) return;
  plat::AdService* library = &library_;
  auto listener = interstitialListener();
  library_.runOnUiThread([library, listener] { library->loadInterstitial(listener); });
}

// Waits for a UI-thread task to replace -1 with 0 or 1. Both arguments are taken by value because
// the coroutine outlives its caller; the shared result also stays valid for a task that finishes
// after the limit.
eng::Routine AdClient::pollAnswer(std::shared_ptr<std::atomic<int>> result, std::function<void(bool)> answer) {
  float waited = 0;
  while (result->load() < 0 && waited <= kAnswerLimit) {
    co_await eng::nextFrame();
    if (auto* e = eng::Engine::get()) waited += e->deltaTime();
  }
  // Read again after the loop, so an answer that came during the last frame still counts.
  const int value = result->load();
  if (value < 0) eng::log::warn(kTag, "the ad library did not answer in time; counted as no");
  if (answer) answer(value == 1);
}

eng::Routine AdClient::isInterstitialLoaded(int, std::function<void(bool)> answer) {
  if (!shared_->interstitial) {
    eng::log::warn(kTag, "initial error");
    if (answer) answer(false);
    co_return;
  }
  auto result = std::make_shared<std::atomic<int>>(-1);
  plat::AdService* library = &library_;
  library_.runOnUiThread([library, result] { *result = library->isInterstitialLoaded() ? 1 : 0; });
  // With nobody to tell, there is no reason to poll.
  if (!answer) co_return;
  co_await pollAnswer(result, std::move(answer));
}

eng::Routine AdClient::showInterstitial(int placeId, std::function<void(bool)> answer) {
  if (!shared_->interstitial) {
    eng::log::warn(kTag, "initial error");
    if (answer) answer(false);
    co_return;
  }
  auto result = std::make_shared<std::atomic<int>>(-1);
  plat::AdService* library = &library_;
  library_.runOnUiThread([library, result, placeId] { *result = library->showInterstitial("inter", placeId) ? 1 : 0; });
  // The ad is requested even without an answer callback; only the waiting is left out.
  if (!answer) co_return;
  co_await pollAnswer(result, std::move(answer));
}

void AdClient::loadRewardVideo() {
  // Rewarded calls depend on the created flag, as there is no separate flag for the rewarded ad.
  if (!shared_->created) return;
  plat::AdService* library = &library_;
  auto listener = rewardedListener();
  library_.runOnUiThread([library, listener] { library->loadRewarded(listener); });
}

// Blocks the calling thread until the UI thread replies or kBlockLimit seconds have passed. False
// can therefore mean no video, ads not created yet or no reply in time. The task shares ownership
// of the promise, so a late reply still has somewhere to go.
bool AdClient::isRewardLoaded() {
  if (!shared_->created) return false;
  auto promise = std::make_shared<std::promise<bool>>();
  std::future<bool> future = promise->get_future();
  plat::AdService* library = &library_;
  library_.runOnUiThread([library, promise] { promise->set_value(library->isRewardedLoaded()); });
  if (future.wait_for(std::chrono::duration<double>(kBlockLimit)) != std::future_status::ready) {
    eng::log::warn(kTag, "the ad library did not say in time whether a video is loaded; counted as no");
    return false;
  }
  return future.get();
}

// A yes here is just the library's result for the show call; the reward itself is reported through
// the rewardEarned event.
eng::Routine AdClient::showRewardAd(std::function<void(bool)> answer) {
  if (!shared_->created) {
    if (answer) answer(false);
    co_return;
  }
  auto result = std::make_shared<std::atomic<int>>(-1);
  plat::AdService* library = &library_;
  library_.runOnUiThread([library, result] { *result = library->showRewarded() ? 1 : 0; });
  if (!answer) co_return;
  co_await pollAnswer(result, std::move(answer));
}

// Takes the library down in the reverse order of its start in createAds(): pause, stop, destroy.
// The caller blocks until this is done, but no longer than kBlockLimit seconds; after that the
// task may still be running and using the library.
void AdClient::cleanUp() {
  auto promise = std::make_shared<std::promise<void>>();
  std::future<void> future = promise->get_future();
  plat::AdService* library = &library_;
  library_.runOnUiThread([library, promise] {
    library->destroyBanner();
    library->onPause();
    library->onStop();
    library->onDestroy();
    // Fulfilled last, so that a wait that ends in time means every step before it has run.
    promise->set_value();
  });
  if (future.wait_for(std::chrono::duration<double>(kBlockLimit)) != std::future_status::ready)
    eng::log::warn(kTag, "the ad library did not finish its clean-up in time");
}

}  // namespace game
