// The game's one client of the ad library: starts it in its fixed order (test devices, the
// library itself, reporting switches, the settings-update listener), waits frame by frame and
// at most a few seconds for it to be ready, posts every ad call to the library's own thread,
// and turns the library's answers into routines the main thread polls once a frame. The
// library's listener callbacks come on its thread and are only posted to the main-thread queue;
// the client's events are raised when the main thread drains it. No wait is without a limit:
// polled answers give up after 2 s of game time, the two blocking calls (isRewardLoaded,
// cleanUp) after 2 s of real time, answering false.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "platform/ad_service.h"
#include "platform/main_thread_queue.h"

namespace game {

// Identifiers handed to the library (settings).
struct AdClientSettings {
  std::string domain;
  std::vector<std::string> testDevices;
  std::string bannerUnit, interstitialUnit, rewardedUnit;                  // ad-network units
  std::string mediationBannerUnit, mediationInterstitialUnit, mediationRewardedUnit;
};

class AdClient {
 public:
  // Banner sizes and positions of the library.
  static constexpr int kBannerAdaptive = 6;
  static constexpr int kTop = plat::AdService::kBannerTop;
  static constexpr int kBottom = plat::AdService::kBannerBottom;
  // Longest poll of an answer (game seconds) and longest blocking wait (real seconds).
  static constexpr float kAnswerLimit = 2.f;
  static constexpr double kBlockLimit = 2.0;

  // Listener events, raised on the main thread; those of a show carry its number.
  struct Events {
    eng::Event<> interstitialLoaded, interstitialFailed, interstitialClicked;
    eng::Event<int> interstitialShown, interstitialDismissed;
    eng::Event<> rewardLoaded, rewardFailed, rewardClicked;
    eng::Event<int> rewardShown, rewardEarned, rewardDismissed;
    eng::Event<> bannerLoaded, bannerFailed;
  };

  AdClient(plat::AdService& library, plat::MainThreadQueue& mainQueue, AdClientSettings settings);
  ~AdClient();
  AdClient(const AdClient&) = delete;
  AdClient& operator=(const AdClient&) = delete;

  Events& events() { return shared_->events; }

  // Starts the library and the waiting routine on `owner`; `ready` is called once, when the
  // ads are created and mediation reported, or at the latest 3 s (6 s with a pending settings
  // update) after the first frame.
  void initialize(eng::Behaviour& owner, std::function<void()> ready);
  bool adsCreated() const { return shared_->created.load(); }
  bool mediationReady() const { return shared_->mediation.load(); }
  bool ready() const { return readyCalled_; }

  void showBanner(int placeId, int position);
  void setBannerVisibility(bool show);
  void forceUpdateBannerPosition(int position);
  void loadInterstitial();
  // Routines: `answer` gets whether an interstitial is loaded / was shown (false after 2 s
  // without an answer). Without an answer the loaded question ends at once.
  eng::Routine isInterstitialLoaded(int placeId, std::function<void(bool)> answer);
  eng::Routine showInterstitial(int placeId, std::function<void(bool)> answer);
  void loadRewardVideo();
  // Asks the library on its thread and waits for the answer (at most kBlockLimit).
  bool isRewardLoaded();
  eng::Routine showRewardAd(std::function<void(bool)> answer);
  // Destroys the banner and ends the library's life cycle (waits at most kBlockLimit).
  void cleanUp();

  // The ad configuration text handed to the library.
  static std::string localConfig(const AdClientSettings& settings);

 private:
  struct Shared {
    Events events;
    std::atomic<bool> created{false}, mediation{false}, interstitial{false}, banner{false};
  };
  // A listener whose callbacks post `event` of the shared part to the main-thread queue.
  std::function<void()> poster(eng::Event<> Events::* event);
  std::function<void(int)> poster(eng::Event<int> Events::* event);
  plat::AdListener interstitialListener();
  plat::AdListener rewardedListener();
  plat::AdListener bannerListener();
  void createAds();
  eng::Routine waitForStart(float timeout);
  void callReady();
  eng::Routine pollAnswer(std::shared_ptr<std::atomic<int>> result, std::function<void(bool)> answer);

  plat::AdService& library_;
  plat::MainThreadQueue& queue_;
  AdClientSettings settings_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::function<void()> ready_;
  bool readyCalled_ = false;
  bool creating_ = false;
};

}  // namespace game
