// The ad client over the stand-in library: its start order and waits, its polled answers and
// its bounded blocking calls, on a headless engine whose frames step the library's clock and
// drain the main-thread queue, as the game does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "economy/ad_client.h"
#include "engine/behaviour.h"
#include "engine/headless/headless_runner.h"
#include "platform/ad_service.h"
#include "platform/main_thread_queue.h"

namespace {

class NoScreen : public plat::AdScreen {
 public:
  std::atomic<int> cards{0};
  void showCard(int, plat::AdKind, float) override { cards += 1; }
  void removeCard(int) override {}
  void showBanner(bool) override {}
  void hideBanner() override {}
};

struct Owner : eng::Behaviour {};

class AdClientTest : public ::testing::Test {
 protected:
  void make(plat::AdServiceSettings s) {
    s.seed = 3;
    library = std::make_unique<plat::AdService>(s, queue, screen);
    client = std::make_unique<game::AdClient>(*library, queue, game::AdClientSettings{"test.invalid", {"a", "b"}});
    owner = runner.engine().persistentRoot()->addChild("owner")->addBehaviour<Owner>();
  }
  void SetUp() override {
    // Each frame, as the game: the library's clock moves on, then what it posted runs.
    runner.engine().addEndOfFrameHook([this] {
      if (library) library->advanceClock(runner.engine().unscaledTimePrecise());
      queue.drain();
    });
  }
  void TearDown() override {
    if (owner) owner->node()->destroy();
    owner = nullptr;
    runner.stepFrames(1);
    client.reset();
    library.reset();
    queue.clear();
  }
  // Game time at which the client said it is ready (-1 = not within `limit` seconds).
  float readyAt(float limit) {
    float at = -1;
    client->initialize(*owner, [&] { at = runner.engine().time(); });
    runner.runUntil([&] { return at >= 0; }, limit);
    return at;
  }

  eng::HeadlessRunner runner;
  plat::MainThreadQueue queue;
  std::shared_ptr<NoScreen> screen = std::make_shared<NoScreen>();
  std::unique_ptr<plat::AdService> library;
  std::unique_ptr<game::AdClient> client;
  Owner* owner = nullptr;
};

TEST_F(AdClientTest, ReadyWhenMediationReportsOrAtTheTimeOuts) {
  struct Case {
    double mediation, update;
    float earliest, latest;
  };
  const Case cases[] = {
      {1.0, -1, 0.95f, 1.2f},   // no update pending: mediation after about 1 s
      {-1, -1, 2.95f, 3.2f},    // mediation never reports: 3 s
      {-1, 10.0, 5.95f, 6.2f},  // an update pending that never comes in time: 6 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mediation);
    TearDown();
    plat::AdServiceSettings s;
    s.mediationSeconds = c.mediation;
    s.configUpdateSeconds = c.update;
    make(s);
    const float start = runner.engine().time();
    const float at = readyAt(10.f) - start;
    EXPECT_GE(at, c.earliest);
    EXPECT_LE(at, c.latest);
    EXPECT_TRUE(client->adsCreated());
    EXPECT_EQ(library->counts().testDevices, 2);
  }
}

TEST_F(AdClientTest, APendingUpdateStartsAdCreationWhenItArrivesAndOnlyOnce) {
  plat::AdServiceSettings s;
  s.mediationSeconds = 0.5;
  s.configUpdateSeconds = 2.0;
  make(s);
  bool ready = false;
  client->initialize(*owner, [&] { ready = true; });
  runner.advance(1.9f);
  EXPECT_FALSE(client->adsCreated());
  runner.runUntil([&] { return ready; }, 3.f);
  EXPECT_TRUE(client->adsCreated());
  EXPECT_GE(runner.engine().time(), 2.4f);  // created at 2 s, mediation half a second later
  runner.advance(5.f);                       // past the 3-s time-out of the wait
  EXPECT_EQ(library->counts().mediationRequests, 1);
}

TEST_F(AdClientTest, AShowBeforeTheAdsExistAnswersFalseWithoutAskingTheLibrary) {
  make({});
  int answer = -1;
  owner->startRoutine(client->showRewardAd([&](bool shown) { answer = shown ? 1 : 0; }));
  EXPECT_EQ(answer, 0);
  EXPECT_FALSE(client->isRewardLoaded());
  runner.stepFrames(2);
  EXPECT_EQ(library->counts().rewardedShows, 0);
}

TEST_F(AdClientTest, LoadedQuestionsAndShowsAnswerThroughPolledRoutines) {
  make({});
  ASSERT_GE(readyAt(5.f), 0.f);
  // Without an answer wanted the question ends at once.
  eng::RoutineHandle h = owner->startRoutine(client->isInterstitialLoaded(1, nullptr));
  EXPECT_FALSE(h.running());
  client->loadInterstitial();
  client->loadRewardVideo();
  runner.advance(1.2f);
  int loaded = -1, shown = -1;
  owner->startRoutine(client->isInterstitialLoaded(1, [&](bool l) { loaded = l; }));
  runner.runUntil([&] { return loaded >= 0; }, 1.f);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(client->isRewardLoaded());
  owner->startRoutine(client->showInterstitial(0, [&](bool s) { shown = s; }));
  runner.runUntil([&] { return shown >= 0; }, 1.f);
  EXPECT_EQ(shown, 1);
  // The card comes through the main-thread queue, so it may show a frame after the answer.
  runner.runUntil([&] { return screen->cards.load() > 0; }, 0.1f);
  EXPECT_EQ(screen->cards.load(), 1);
}

TEST_F(AdClientTest, ListenerEventsAreRaisedOnTheMainThread) {
  make({});
  ASSERT_GE(readyAt(5.f), 0.f);
  std::thread::id raisedOn;
  eng::Subscription<> sub(client->events().rewardLoaded, [&] { raisedOn = std::this_thread::get_id(); });
  client->loadRewardVideo();
  runner.advance(1.2f);
  EXPECT_EQ(raisedOn, std::this_thread::get_id());
}

TEST_F(AdClientTest, AStalledLibraryThreadNeverHoldsTheMainThreadLongerThanItsLimit) {
  make({});
  ASSERT_GE(readyAt(5.f), 0.f);
  std::atomic<bool> release{false};
  library->runOnUiThread([&] {
    // Stalls, but never without a limit of its own.
    for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  EXPECT_FALSE(client->isRewardLoaded());  // gave up after its limit, answering no
  release = true;
  library->waitIdle(5.0);
}

}  // namespace
