// The reminder worker under ThreadSanitizer: reminders scheduled, cancelled and closed from
// several threads while the worker delivers them (to a bus that is not there).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "platform/desktop_notifier.h"

namespace {

using namespace std::chrono_literals;

TEST(DesktopNotifierThreads, SchedulingFromManyThreadsWhileTheWorkerRuns) {
  eng::log::setQuiet(true);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/wordgame-test-bus", 1);
  {
    plat::DesktopNotifier notifier("Word Wheel");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&notifier, t] {
        for (int i = 0; i < 200; ++i) {
          notifier.schedule({i % 7, (i + t) % 2 == 0, "Word Wheel", "text", "PLAY", std::chrono::milliseconds(i % 3)});
          if (i % 17 == 0) notifier.cancelPending(t % 2 == 0);
          if (i % 23 == 0) notifier.closeShownBanners();
          (void)notifier.pending();
        }
      });
    for (auto& th : threads) th.join();
    EXPECT_TRUE(notifier.waitIdle(10s));
    EXPECT_TRUE(notifier.serviceMissing());
    EXPECT_EQ(notifier.delivered(), 0);
  }
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  eng::log::setQuiet(false);
}

}  // namespace
