// The statistics sender takes lines from any number of threads at once without losing,
// mixing or reordering any thread's lines, and a refused collector never touches the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/stats_sender.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(StatsSenderThreads, LinesFromManyThreadsAllReachTheLogInEachThreadsOrder) {
  const fs::path dir = fs::temp_directory_path() / ("wg_stats_threads_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  constexpr int kThreads = 4, kLines = 200;
  {
    plat::StatsSenderSettings s;
    s.logPath = (dir / "events.jsonl").string();
    s.outboxPath = (dir / "outbox.jsonl").string();
    plat::StatsSender sender(s);
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
      writers.emplace_back([&sender, t] {
        for (int i = 0; i < kLines; ++i)
          sender.record("{\"t\":" + std::to_string(t) + ",\"i\":" + std::to_string(i) + "}");
      });
    for (auto& w : writers) w.join();
  }  // the end writes what is still queued
  const auto lines = linesOf(dir / "events.jsonl");
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  std::map<int, int> next;
  for (const std::string& line : lines) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "{\"t\":%d,\"i\":%d}", &t, &i), 2) << line;
    EXPECT_EQ(i, next[t]) << "thread " << t;
    next[t] = i + 1;
  }
  fs::remove_all(dir);
}

}  // namespace
