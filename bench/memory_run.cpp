#include "bench/memory_run.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/child_process.h"

namespace bench {

namespace {

// Runs `argv` plus a fresh "--data-dir"; a line starting with `prefix` carries the count
// played so far just after it.
MemoryResult measure(std::vector<std::string> argv, const std::string& prefix, int early, int last) {
  MemoryResult result;
  result.early = early;
  std::string dataDir = (std::filesystem::temp_directory_path() / "wg_bench_mem_XXXXXX").string();
  if (!mkdtemp(dataDir.data())) {
    result.error = "no temporary folder";
    return result;
  }
  argv.push_back("--data-dir");
  argv.push_back(dataDir);
  // Line-buffered output, so each report arrives while the bot still runs (a pipe is block
  // buffered, and the daily bot is done within a second).
  if (std::filesystem::exists("/usr/bin/stdbuf")) argv.insert(argv.begin(), {"/usr/bin/stdbuf", "-oL"});
  const double startMs = nowMs();
  {
    ChildProcess child(argv);
    int seen = 0;
    child.readLines(
        [&](const std::string& line, double) {
          if (line.rfind(prefix, 0) != 0) return true;
          seen = std::atoi(line.c_str() + prefix.size());
          if (seen == early) {
            result.peakAtEarlyKb = child.statusKb("VmHWM");
            result.rssAtEarlyKb = child.statusKb("VmRSS");
          }
          // Every later report is a sample: a language with fewer levels ends before `last`.
          if (seen > early) {
            const long rss = child.statusKb("VmRSS"), peak = child.statusKb("VmHWM");
            if (rss > 0) {
              result.rssAtLastKb = rss;
              result.peakAtLastKb = peak;
              result.last = seen;
            }
          }
          return seen < last;
        },
        3600000);
    child.wait();
    result.ok = result.rssAtEarlyKb > 0 && result.rssAtLastKb > 0 && result.last > early;
    if (!result.ok) result.error = "the bot stopped after " + std::to_string(seen);
  }
  result.seconds = (nowMs() - startMs) / 1000.0;
  std::error_code error;
  std::filesystem::remove_all(dataDir, error);
  return result;
}

}  // namespace

MemoryResult measureBotMemory(const std::string& game, const std::string& resources, int lang, int levels) {
  return measure({game, "--bot", std::to_string(levels), "--lang", std::to_string(lang), "--resources", resources,
                  "--bot-report-every", "100"},
                 "bot: levels played=", 100, levels);
}

MemoryResult measureDailyBotMemory(const std::string& game, const std::string& resources, int puzzles) {
  return measure({game, "--bot-daily", std::to_string(puzzles), "--date", "2026-12-24", "--resources", resources},
                 "bot: daily puzzle ", 10, puzzles);
}

}  // namespace bench
