// The stand-in ad library on its own thread: loads, fills, shows, the card's answer, reloads,
// and every way a show can go wrong. Its clock is stepped by hand; lockstep makes each step
// wait until the library has done what was due.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ad_service.h"
#include "platform/main_thread_queue.h"

namespace {

// The screen side: records what the library asked to show (on the main thread).
class RecordingScreen : public plat::AdScreen {
 public:
  std::vector<std::string> calls;
  int lastToken = 0;
  void showCard(int token, plat::AdKind kind, float) override {
    lastToken = token;
    calls.push_back(kind == plat::AdKind::Rewarded ? "video card" : "interstitial card");
  }
  void removeCard(int) override { calls.push_back("card removed"); }
  void showBanner(bool top) override { calls.push_back(top ? "banner top" : "banner bottom"); }
  void hideBanner() override { calls.push_back("banner hidden"); }
};

// Listener calls as they arrive (on the library's thread), with the thread they came on.
struct Log {
  std::mutex m;
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  std::vector<int> ads;  // the show numbers of show, reward and dismiss reports
  void add(const std::string& e, int ad) {
    {
      std::lock_guard lock(m);
      ads.push_back(ad);
    }
    add(e);
  }
  void add(const std::string& e) {
    std::lock_guard lock(m);
    events.push_back(e);
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> take() {
    std::lock_guard lock(m);
    auto out = events;
    events.clear();
    return out;
  }
};

plat::AdListener listenerFor(Log& log) {
  plat::AdListener l;
  l.onSuccess = [&log] { log.add("loaded"); };
  l.onFailure = [&log] { log.add("failed"); };
  l.onShow = [&log](int ad, const std::string&, const std::string&) { log.add("shown", ad); };
  l.onFinishWithReward = [&log](int ad) { log.add("reward", ad); };
  l.onDismiss = [&log](int ad) { log.add("dismissed", ad); };
  return l;
}

class AdServiceTest : public ::testing::Test {
 protected:
  void make(plat::AdServiceSettings s) {
    s.seed = 7;
    screen = std::make_shared<RecordingScreen>();
    service = std::make_unique<plat::AdService>(s, queue, screen);
  }
  // Runs `task` on the library's thread and waits for it (bounded).
  template <class F>
  auto onLibrary(F task) {
    auto result = std::make_shared<std::atomic<int>>(-1);
    service->runOnUiThread([task, result] {
      if constexpr (std::is_same_v<decltype(task()), bool>)
        *result = task() ? 1 : 0;
      else {
        task();
        *result = 1;
      }
    });
    EXPECT_TRUE(service->waitIdle(2.0));
    return result->load();
  }
  void at(double t) {
    service->advanceClock(t);
    queue.drain();
  }

  plat::MainThreadQueue queue;
  std::shared_ptr<RecordingScreen> screen;
  std::unique_ptr<plat::AdService> service;
  Log log;
};

TEST_F(AdServiceTest, AlwaysFillLoadsAfterItsTimeShowsACardAndPaysOnlyWhenTheCountdownRanOut) {
  plat::AdServiceSettings s;
  s.loadSeconds = 1.0;
  make(s);
  onLibrary([&] { service->loadRewarded(listenerFor(log)); });
  at(0.9);
  EXPECT_TRUE(log.take().empty());
  EXPECT_EQ(onLibrary([&] { return service->isRewardedLoaded(); }), 0);
  at(1.0);
  EXPECT_EQ(log.take(), std::vector<std::string>{"loaded"});
  EXPECT_EQ(onLibrary([&] { return service->showRewarded(); }), 1);
  queue.drain();
  EXPECT_EQ(screen->calls, std::vector<std::string>{"video card"});
  EXPECT_EQ(log.take(), std::vector<std::string>{"shown"});
  // A second show while one runs, and a show with nothing loaded, are refused.
  EXPECT_EQ(onLibrary([&] { return service->showRewarded(); }), 0);
  service->cardClosed(screen->lastToken, true);
  at(1.5);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"reward", "dismissed"}));
  // It loads the next one by itself; a repeated close of the same card does nothing.
  service->cardClosed(screen->lastToken, true);
  at(2.5);
  EXPECT_EQ(log.take(), std::vector<std::string>{"loaded"});
  EXPECT_EQ(service->counts().rewardsSent, 1);
  // The show, its reward and its close carry the same show number.
  EXPECT_EQ(log.ads, (std::vector<int>{screen->lastToken, screen->lastToken, screen->lastToken}));
  // Every listener call came on the library's thread, never this one.
  for (auto id : log.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(AdServiceTest, ACardClosedBeforeItsCountdownRanOutIsDismissedWithoutReward) {
  make({});
  onLibrary([&] { service->loadRewarded(listenerFor(log)); });
  at(1.0);
  onLibrary([&] { return service->showRewarded(); });
  queue.drain();
  log.take();
  service->cardClosed(screen->lastToken, false);
  at(1.1);
  EXPECT_EQ(log.take(), std::vector<std::string>{"dismissed"});
  EXPECT_EQ(service->counts().rewardsSent, 0);
}

TEST_F(AdServiceTest, NeverFillReportsFailuresKeepsTryingAndNeverShows) {
  plat::AdServiceSettings s;
  s.fillRate = 0;
  make(s);
  onLibrary([&] { service->createInterstitial("inter"); });
  onLibrary([&] { service->loadInterstitial(listenerFor(log)); });
  at(1.0);
  EXPECT_EQ(log.take(), std::vector<std::string>{"failed"});
  EXPECT_EQ(onLibrary([&] { return service->showInterstitial("inter", 0); }), 0);
  at(20.0);
  EXPECT_GE(service->counts().interstitialLoads, 2);  // tried again
  EXPECT_TRUE(screen->calls.empty());
}

TEST_F(AdServiceTest, AShowThatBreaksOffRemovesItsCardAndPaysNothing) {
  plat::AdServiceSettings s;
  s.breakOffRate = 1;
  s.rewardedSeconds = 4;
  make(s);
  onLibrary([&] { service->loadRewarded(listenerFor(log)); });
  at(1.0);
  EXPECT_EQ(onLibrary([&] { return service->showRewarded(); }), 1);
  at(3.0);  // half-way through the countdown
  EXPECT_EQ(log.take(), (std::vector<std::string>{"loaded", "shown", "failed", "dismissed"}));
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"video card", "card removed"}));
  // The player's close of the gone card earns nothing.
  service->cardClosed(screen->lastToken, true);
  at(3.1);
  EXPECT_TRUE(log.take().empty());
  EXPECT_EQ(service->counts().rewardsSent, 0);
}

TEST_F(AdServiceTest, RepeatedCallbacksArriveTwiceAndLateRewardsAfterTheDismiss) {
  struct Case {
    bool repeat;
    double late;
    std::vector<std::string> afterClose;
  };
  const Case cases[] = {
      {true, 0, {"reward", "reward", "dismissed", "dismissed"}},
      {false, 2.0, {"dismissed"}},
  };
  for (const Case& c : cases) {
    plat::AdServiceSettings s;
    s.repeatCallbacks = c.repeat;
    s.lateRewardSeconds = c.late;
    make(s);
    log.take();
    onLibrary([&] { service->loadRewarded(listenerFor(log)); });
    at(1.0);
    onLibrary([&] { return service->showRewarded(); });
    queue.drain();
    log.take();
    service->cardClosed(screen->lastToken, true);
    at(1.5);
    EXPECT_EQ(log.take(), c.afterClose);
    if (c.late > 0) {
      at(3.6);  // the next video loaded at 2.5 s, the late reward came at 3.5 s
      EXPECT_EQ(log.take(), (std::vector<std::string>{"loaded", "reward"}));
    }
  }
}

TEST_F(AdServiceTest, ARefusedShowAnswersFalseAndKeepsTheAdLoaded) {
  plat::AdServiceSettings s;
  s.showFailureRate = 1;
  make(s);
  onLibrary([&] { service->loadRewarded(listenerFor(log)); });
  at(1.0);
  EXPECT_EQ(onLibrary([&] { return service->showRewarded(); }), 0);
  EXPECT_EQ(onLibrary([&] { return service->isRewardedLoaded(); }), 1);
  EXPECT_EQ(service->counts().refusedShows, 1);
}

TEST_F(AdServiceTest, CallsOffTheLibrarysThreadAreRefused) {
  make({});
  EXPECT_FALSE(service->createInterstitial("inter"));
  EXPECT_FALSE(service->showRewarded());
  EXPECT_EQ(onLibrary([&] { return service->createInterstitial("other"); }), 0);
}

TEST_F(AdServiceTest, TheBannerShowsAfterItsLoadMovesAndHides) {
  make({});
  onLibrary([&] {
    service->createBanner("banner", 2);
    service->setBannerPosition(plat::AdService::kBannerBottom);
    service->loadBanner(listenerFor(log));
  });
  at(1.0);
  onLibrary([&] { service->setBannerPosition(plat::AdService::kBannerTop); });
  onLibrary([&] { service->setBannerVisible(false); });
  queue.drain();
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"banner bottom", "banner top", "banner hidden"}));
}

TEST_F(AdServiceTest, MediationAndThePendingSettingsUpdateReportAtTheirTimes) {
  plat::AdServiceSettings s;
  s.mediationSeconds = 1.0;
  s.configUpdateSeconds = 2.0;
  make(s);
  EXPECT_TRUE(service->checkConfigUpdate());
  service->setOnConfigCenterUpdateListener([this] { log.add("settings update"); });
  onLibrary([&] { service->setMediationInitListener([this] { log.add("mediation"); }); });
  at(1.0);
  EXPECT_EQ(log.take(), std::vector<std::string>{"mediation"});
  at(2.0);
  EXPECT_EQ(log.take(), std::vector<std::string>{"settings update"});
}

TEST_F(AdServiceTest, StoppingWithWorkQueuedEndsTheThreadWithoutRunningIt) {
  make({});
  std::atomic<int> ran{0};
  service->runOnUiThread([&] {
    service->loadRewarded(listenerFor(log));
    ran += 1;
  });
  service->waitIdle(2.0);
  service.reset();  // a load still pending at virtual time 1 s
  EXPECT_EQ(ran.load(), 1);
  EXPECT_TRUE(log.take().empty());
}

}  // namespace
