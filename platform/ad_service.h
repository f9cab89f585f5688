// The stand-in for the maker's closed ad library (banner, interstitial, rewarded video,
// mediation start-up, the configuration-update listener). It behaves like a real ad network:
// it runs on its own service thread (the thread every ad call is posted to, and the thread it
// calls its listeners on), loads take time, fill or fail to fill at a set rate, a show may be
// refused or break off while showing, and it loads again by itself after every show. What it
// shows is visible: it asks its AdScreen (through the main-thread queue, never directly) to put
// a full-screen card with a countdown, or a banner strip, on screen, and the card tells it back
// through cardClosed() whether the countdown ran out.
//
// Time: the service runs on the game's virtual clock, which the main thread hands it once a
// frame (advanceClock). In lockstep mode (the default) advanceClock also waits, at most half a
// second, until the service thread has done everything due by then, so a headless run or a
// test sees the same callbacks in the same frames every time.
//
// Calls marked "service thread" must run inside a task given to runOnUiThread(); elsewhere
// they log a line and do nothing (answering false).
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ad_screen.h"
#include "platform/main_thread_queue.h"
#include "platform/service_thread.h"

namespace plat {

// The knobs of the stand-in (build.settings defaults, command-line options, tests).
struct AdServiceSettings {
  double loadSeconds = 1.0;         // a load of any kind takes this long
  double fillRate = 1.0;            // share of loads that fill (0 = never, 1 = always)
  double showFailureRate = 0.0;     // share of show calls refused (the show answers false)
  double breakOffRate = 0.0;        // share of shown ads that fail half-way, without reward
  double mediationSeconds = 0.5;    // mediation reports ready this long after it is asked; < 0 never
  double configUpdateSeconds = -1;  // >= 0: a configuration update is pending and arrives then
  float interstitialSeconds = 3;    // countdown of the stand-in interstitial card
  float rewardedSeconds = 5;        // countdown of the stand-in video card
  bool repeatCallbacks = false;     // every listener callback is delivered twice
  double lateRewardSeconds = 0;     // > 0: the reward comes this long after the dismiss
  std::uint32_t seed = 0;           // 0 = a random seed
  bool lockstep = true;             // advanceClock waits for the service thread (see above)
};

// Listener callbacks the game hands to a load; called on the service thread. `ad` names one
// show (the library's ad object): the reward and the close of a show carry the number its
// onShow carried, so a late or repeated report can be told from one of a later show.
struct AdListener {
  std::function<void()> onSuccess;            // loaded
  std::function<void()> onFailure;            // not filled, or broke off while showing
  std::function<void(int ad, const std::string& source, const std::string& id)> onShow;
  std::function<void(int ad)> onFinishWithReward;   // rewarded video watched to the end
  std::function<void()> onClick;
  std::function<void(int ad)> onDismiss;            // closed
};

class AdService {
 public:
  static constexpr int kBannerTop = 1;
  static constexpr int kBannerBottom = 2;

  AdService(AdServiceSettings settings, MainThreadQueue& mainQueue, std::shared_ptr<AdScreen> screen);
  ~AdService();  // stops the service thread; tasks not yet run are dropped
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  const AdServiceSettings& settings() const { return settings_; }

  // --- threads and time (any thread unless stated) ---
  // Runs `task` on the service thread (the stand-in's "UI thread"), in posting order.
  void runOnUiThread(std::function<void()> task);
  bool onServiceThread() const;
  // Main thread, once a frame: the game's virtual time (never goes back).
  void advanceClock(double now);
  double clock() const;
  // Waits at most `seconds` (real time) until the service thread has nothing due; true when idle.
  bool waitIdle(double seconds);

  // --- start-up (any thread: they only take note) ---
  void initialize(const std::string& domain, const std::string& localConfig);
  bool initialized() const;
  // The listener of the library's own settings update; with a pending update it is called (on
  // the service thread) at configUpdateSeconds.
  void setOnConfigCenterUpdateListener(std::function<void()> listener);
  bool checkConfigUpdate() const;
  void addTestDevice(const std::string& id);
  void setAdjustEnabled(bool on);
  void setFirebaseEnabled(bool on);
  void setPreferedBannerSize(int size);

  // --- service thread ---
  void setMediationInitListener(std::function<void()> listener);
  void onCreate();
  void onStart();
  void onResume();
  void onPause();
  void onStop();
  void onDestroy();
  // The interstitial object ("inter"); false when the name is unknown.
  bool createInterstitial(const std::string& name);
  void loadInterstitial(AdListener listener);
  bool isInterstitialLoaded();
  bool showInterstitial(const std::string& name, int placeId);
  void loadRewarded(AdListener listener);
  bool isRewardedLoaded();
  bool showRewarded();
  void createBanner(const std::string& name, int size);
  void setBannerPosition(int position);
  void loadBanner(AdListener listener);
  void setBannerVisible(bool visible);
  void destroyBanner();

  // --- the card (main thread): the show `token` was closed; `countdownOver` when it ran out ---
  void cardClosed(int token, bool countdownOver);

  // What happened so far (any thread; for tests and the log).
  struct Counts {
    int interstitialLoads = 0, rewardedLoads = 0, bannerLoads = 0;
    int interstitialShows = 0, rewardedShows = 0, refusedShows = 0, brokenOff = 0;
    int rewardsSent = 0, createCalls = 0, lifecycleCalls = 0, testDevices = 0;
    int mediationRequests = 0;
  };
  Counts counts() const;

 private:
  struct Slot {
    bool created = false, loading = false, loaded = false;
    AdListener listener;
  };
  struct Show {
    int token = 0;
    AdKind kind = AdKind::Interstitial;
    AdListener listener;
    bool over = false;
  };
  void at(double when, std::function<void()> task) { worker_.at(when, std::move(task)); }  // at virtual time `when`
  bool onThread(const char* what) const;
  bool roll(double rate);
  void emit(const std::function<void()>& callback);
  void load(Slot& slot, AdKind kind);
  bool show(Slot& slot, AdKind kind);
  void finishShow(int token, bool countdownOver);
  void breakOff(int token);
  void toScreen(std::function<void(AdScreen&)> call);

  const AdServiceSettings settings_;
  MainThreadQueue& mainQueue_;
  std::weak_ptr<AdScreen> screen_;

  mutable std::mutex mutex_;
  // Noted from any thread (under mutex_).
  bool initialized_ = false;
  std::function<void()> configListener_;
  Counts counts_;

  // Service-thread state.
  std::mt19937 random_;
  Slot interstitial_, rewarded_, banner_;
  int bannerPosition_ = kBannerBottom;
  bool bannerVisible_ = true;
  int lastToken_ = 0;
  std::optional<Show> showing_;
  bool mediationAsked_ = false;

  ServiceThread worker_;  // last: starts once everything above exists
};

}  // namespace plat
