// The local event log and the batch sender: the log stays bounded and readable, and batches
// reach a real collector on loopback, also after failures and across a restart, without the
// local log ever losing a line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../config/test_servers.h"
#include "platform/stats_log.h"
#include "platform/stats_sender.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// The tests drive StatsLog directly and then StatsSender against small servers on loopback, and
// compare the files left in a folder made for each test: the local log, the outbox of unsent lines
// and what the collector received. The sender works on its own thread, so a test first waits on
// its counts or on waitIdle and only then reads the files. This helper skips blank lines and gives
// an empty list for a file that does not exist, so an empty result does not prove that the file is
// there.
std::vector<std::string> linesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The text depends on n alone, so a test can build the expected line again and compare whole
// strings.
std::string event(int n) { return "{\"id\":\"run-" + std::to_string(n) + "\",\"event\":\"Video\"}"; }

class StatsPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() / ("wg_stats_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // An empty `url` means no collector. The short backoff, from 0.05 s up to 0.2 s, lets several
  // failed tries and the final success fit well within the wait of `eventually`.
  StatsSenderSettings settings(const std::string& url) const {
    StatsSenderSettings s;
    s.logPath = (dir / "events.jsonl").string();
    s.outboxPath = (dir / "outbox.jsonl").string();
    s.collectorUrl = url;
    s.sendIntervalSeconds = 0;
    s.firstBackoffSeconds = 0.05;
    s.maxBackoffSeconds = 0.2;
    s.timeoutMs = 3000;
    return s;
  }
  // Waits (at most 20 s) until `done` holds; the sender works on its own thread.
  template <class F>
  static bool eventually(F done) {
    for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asks once more after the loop, so a condition that came true during the last sleep still
    // counts.
    return done();
  }
  fs::path dir;
};

TEST_F(StatsPipelineTest, LogDropsTheOldestLinesPastItsBound) {
  StatsLog log((dir / "log.jsonl").string(), 1000);
  // A two-digit event takes 31 bytes plus the line end, so 100 events come to about 3200 bytes and
  // no more than 31 of them fit into the bound of 1000.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(log.append({event(i)}));
  EXPECT_LE(log.sizeBytes(), 1000u);
  const auto lines = log.read();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), event(99));
  // Oldest first, consecutive up to the newest.
  const int first = 100 - static_cast<int>(lines.size());
  // Above 0 means that old lines really were dropped; with 31 lines left, for example, `first` is
  // 69.
  EXPECT_GT(first, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], event(first + static_cast<int>(i)));
}

TEST_F(StatsPipelineTest, LogSkipsBrokenLinesAndDropsSentOnes) {
  const fs::path file = dir / "log.jsonl";
  std::ofstream(file) << event(1) << "\n{\"cut short\n" << event(2) << "\nnot json\n" << event(3) << "\n";
  StatsLog log(file.string(), 1 << 20);
  EXPECT_EQ(log.read(), (std::vector<std::string>{event(1), event(2), event(3)}));
  EXPECT_EQ(log.read(2), (std::vector<std::string>{event(1), event(2)}));
  // The 2 counts readable lines, as read() returns them. Counting raw lines would take event 1 and
  // the broken line after it and leave event 2 in the file.
  ASSERT_TRUE(log.dropFirst(2));
  EXPECT_EQ(linesOf(file), std::vector<std::string>{event(3)});
}

TEST_F(StatsPipelineTest, LogInAFolderThatIsGoneFailsWithoutHarm) {
  StatsLog log((dir / "gone" / "log.jsonl").string(), 1000);
  // The log does not create the missing folder. Each call tells of the failure through its return
  // value, with no exception.
  EXPECT_FALSE(log.append({event(1)}));
  EXPECT_TRUE(log.read().empty());
  EXPECT_FALSE(log.dropFirst(1));
  EXPECT_EQ(log.sizeBytes(), 0u);
}

TEST_F(StatsPipelineTest, WithoutACollectorOnlyTheLocalLogIsWritten) {
  {
    // The inner block destroys the sender before the files are checked.
    StatsSender sender(settings(""));
    for (int i = 0; i < 3; ++i) sender.record(event(i));
    ASSERT_TRUE(sender.waitIdle(10));
    EXPECT_EQ(sender.counts().batchesSent, 0);
  }
  EXPECT_EQ(linesOf(dir / "events.jsonl"), (std::vector<std::string>{event(0), event(1), event(2)}));
  EXPECT_FALSE(fs::exists(dir / "outbox.jsonl"));
}

TEST_F(StatsPipelineTest, BatchArrivesAtTheCollectorAsJsonLines) {
  const fs::path received = dir / "received.jsonl";
  game::test::FaultServer server("collect", received.string());
  ASSERT_GT(server.port(), 0);
  StatsSender sender(settings(server.url() + "/ingest"));
  for (int i = 0; i < 5; ++i) sender.record(event(i));
  // Waits for lines rather than batches, since how the five events are split into batches depends
  // on timing.
  ASSERT_TRUE(eventually([&] { return sender.counts().linesSent == 5; }));
  EXPECT_EQ(linesOf(received), (std::vector<std::string>{event(0), event(1), event(2), event(3), event(4)}));
  EXPECT_EQ(linesOf(dir / "events.jsonl").size(), 5u);
  // The sent count alone does not show that the outbox has been cleared, so the test also waits
  // for the sender to become idle.
  ASSERT_TRUE(sender.waitIdle(10));
  EXPECT_TRUE(linesOf(dir / "outbox.jsonl").empty());
}

TEST_F(StatsPipelineTest, FailedSendsBackOffAndDeliverEverythingOnceTheCollectorAnswers) {
  const fs::path received = dir / "received.jsonl";
  game::test::FaultServer server("flaky", "3:" + received.string());
  StatsSender sender(settings(server.url()));
  sender.record(event(1));
  sender.record(event(2));
  ASSERT_TRUE(eventually([&] { return sender.counts().linesSent == 2; }));
  // The server's "3:" prefix goes with exactly three failed tries. The success after them sets the
  // backoff to 0 again, and the exact match of the received lines shows that the retries delivered
  // nothing twice.
  EXPECT_EQ(sender.counts().failures, 3);
  EXPECT_EQ(sender.backoffSeconds(), 0);
  EXPECT_EQ(linesOf(received), (std::vector<std::string>{event(1), event(2)}));
  EXPECT_EQ(linesOf(dir / "events.jsonl"), (std::vector<std::string>{event(1), event(2)}));
}

TEST_F(StatsPipelineTest, RefusedBatchLeavesTheOutboxButNotTheLocalLog) {
  game::test::FaultServer server("refuse");
  StatsSender sender(settings(server.url()));
  sender.record(event(1));
  ASSERT_TRUE(eventually([&] { return sender.counts().batchesRefused == 1; }));
  ASSERT_TRUE(sender.waitIdle(10));
  // A refusal is counted apart from failures: the batch is given up and not tried again, so it
  // leaves the outbox.
  EXPECT_EQ(sender.counts().failures, 0);
  EXPECT_TRUE(linesOf(dir / "outbox.jsonl").empty());
  EXPECT_EQ(linesOf(dir / "events.jsonl"), std::vector<std::string>{event(1)});
}

TEST_F(StatsPipelineTest, UnsentLinesSurviveARestartAndGoOutWithTheNextRun) {
  const int deadPort = game::test::freeLoopbackPort();
  {
    StatsSender sender(settings("http://127.0.0.1:" + std::to_string(deadPort)));
    sender.record(event(1));
    sender.record(event(2));
    ASSERT_TRUE(eventually([&] { return sender.counts().failures >= 2; }));
    EXPECT_GT(sender.backoffSeconds(), 0.05 - 1e-9);  // doubled at least once
  }
  // The first sender is gone by now, so these two lines can only come from the disk.
  EXPECT_EQ(linesOf(dir / "outbox.jsonl").size(), 2u);
  const fs::path received = dir / "received.jsonl";
  game::test::FaultServer server("collect", received.string());
  StatsSender sender(settings(server.url()));
  sender.record(event(3));
  // Three lines are the two left over in the outbox and the new one. They arrive oldest first, and
  // the local log goes on after its earlier lines.
  ASSERT_TRUE(eventually([&] { return sender.counts().linesSent == 3; }));
  EXPECT_EQ(linesOf(received), (std::vector<std::string>{event(1), event(2), event(3)}));
  EXPECT_EQ(linesOf(dir / "events.jsonl"), (std::vector<std::string>{event(1), event(2), event(3)}));
}

}  // namespace
}  // namespace plat
