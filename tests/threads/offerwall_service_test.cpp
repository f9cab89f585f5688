// The stand-in offerwall on its own thread: every answer reaches the main thread through the
// queue, a visit credits the server, a spend is booked once per id however often and from
// whichever thread it is asked, and the server's state outlives the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/main_thread_queue.h"
#include "platform/offerwall_service.h"

namespace {

namespace fs = std::filesystem;

// Drives the offerwall service with a clock moved by hand and checks the answers it sends back.
// The harness owns the queue, the clock and the list of answers: its listener turns an answer into
// a line of text, and step moves the clock and drains the queue. A test builds a service over its
// own server file, asks for something, steps, and compares the lines. The harness has to outlive
// the service, because the callbacks hold its address.
struct Harness {
  plat::MainThreadQueue queue;
  std::vector<std::string> calls;  // main thread only
  std::thread::id mainThread = std::this_thread::get_id();
  // Stays true once set, so one check at the end covers the whole run.
  bool offMain = false;
  double now = 0;

  plat::OfferwallListener listener() {
    auto note = [this](std::string what) {
      if (std::this_thread::get_id() != mainThread) offMain = true;
      calls.push_back(std::move(what));
    };
    plat::OfferwallListener l;
    l.onConnectSuccess = [note] { note("connected"); };
    l.onContentReady = [note] { note("ready"); };
    l.onContentDismiss = [note] { note("dismissed"); };
    l.onBalance = [note](const std::string&, int b) { note("balance " + std::to_string(b)); };
    l.onBalanceFailure = [note](const std::string&) { note("balance failed"); };
    l.onSpend = [note](const std::string& id, const std::string&, int b) { note("spent " + id + " " + std::to_string(b)); };
    l.onSpendFailure = [note](const std::string& id, const std::string&) { note("spend failed " + id); };
    return l;
  }
  // Seconds is a lower bound. 0.1 added ten times comes to just under 1, so a step of 1 runs
  // eleven passes and moves the clock by about 1.1.
  void step(plat::OfferwallService& s, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      now += 0.1;
      s.advanceClock(now);
      queue.drain();
    }
  }
};

// Call it only inside a running test: current_test_info() is null elsewhere.
fs::path serverFile() {
  return fs::temp_directory_path() / ("wg_offerwall_server_" + std::to_string(::getpid()) + "_" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
}

TEST(OfferwallService, VisitCreditsTheServerAndEveryAnswerComesOnTheMainThread) {
  const fs::path file = serverFile();
  fs::remove(file);
  Harness h;
  plat::OfferwallSettings s;
  s.serverFile = file.string();
  s.visitEarns = 300;
  plat::OfferwallService service(s, h.queue, h.listener());
  EXPECT_FALSE(service.showContent());  // nothing loaded
  service.connect();
  h.step(service, 1);
  service.requestContent();
  h.step(service, 1.5);
  ASSERT_TRUE(service.isContentReady());
  ASSERT_TRUE(service.showContent());
  // Showing uses up the loaded content at once, before the clock moves.
  EXPECT_FALSE(service.isContentReady());
  h.step(service, 3.5);
  service.getCurrencyBalance();
  h.step(service, 0.5);
  EXPECT_EQ(h.calls, (std::vector<std::string>{"connected", "ready", "dismissed", "balance 300"}));
  EXPECT_FALSE(h.offMain);
  fs::remove(file);
}

TEST(OfferwallService, SpendIsBookedOncePerIdFromAnyThreadAndKeptAcrossARestart) {
  const fs::path file = serverFile();
  fs::remove(file);
  plat::OfferwallSettings s;
  s.serverFile = file.string();
  s.startBalance = 500;
  {
    Harness h;
    plat::OfferwallService service(s, h.queue, h.listener());
    service.connect();
    h.step(service, 1);
    std::vector<std::thread> askers;
    // Four requests with one id take 300 from 500 once, leaving 200, yet each request gets its own
    // answer. The join makes sure all four are in before the clock moves.
    for (int i = 0; i < 4; ++i) askers.emplace_back([&service] { service.spendCurrency(300, "pay-1"); });
    for (auto& t : askers) t.join();
    h.step(service, 1);
    EXPECT_EQ(service.serverBalance(), 200);
    EXPECT_EQ(service.spendsBooked(), 1);
    EXPECT_EQ(std::count(h.calls.begin(), h.calls.end(), "spent pay-1 200"), 4);
    service.spendCurrency(300, "pay-2");  // more than is left
    h.step(service, 1);
    EXPECT_EQ(h.calls.back(), "spend failed pay-2");
  }
  // A fresh clock and an empty list: only the server file carries over.
  Harness h;
  s.startBalance = 999;  // only for a server without a file
  plat::OfferwallService again(s, h.queue, h.listener());
  EXPECT_EQ(again.serverBalance(), 200);
  again.connect();
  h.step(again, 1);
  // With 200 left, a new spend of 300 would fail, so the "spent" answer shows that the id was
  // remembered.
  again.spendCurrency(300, "pay-1");  // a repeat after the restart takes nothing
  h.step(again, 1);
  EXPECT_EQ(again.serverBalance(), 200);
  EXPECT_EQ(h.calls.back(), "spent pay-1 200");
  fs::remove(file);
}

TEST(OfferwallService, RepeatedCallbacksComeTwiceAndABrokenServerFileStartsAfresh) {
  const fs::path file = serverFile();
  { std::ofstream(file) << "{\"balance\":\"lots\""; }
  Harness h;
  plat::OfferwallSettings s;
  s.serverFile = file.string();
  s.startBalance = 40;
  s.repeatCallbacks = true;
  plat::OfferwallService service(s, h.queue, h.listener());
  // The broken file has been dealt with by the time the constructor returns, before any connect.
  EXPECT_EQ(service.serverBalance(), 40);
  service.connect();
  service.connect();  // one connection
  h.step(service, 1);
  service.getCurrencyBalance();
  h.step(service, 0.5);
  // Each answer is doubled by repeatCallbacks. A second connection would have given four
  // "connected" lines.
  EXPECT_EQ(h.calls, (std::vector<std::string>{"connected", "connected", "balance 40", "balance 40"}));
  fs::remove(file);
}

}  // namespace
