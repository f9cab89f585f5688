/*
 * Starts the game as a child process in bot mode, follows its progress lines and samples its
 * memory at two of them. The samples are taken inside the line callback, while the child is still
 * alive.
 */
#include "bench/memory_run.h"

#include <unistd.h>

#include <filesystem>

#include "bench/child_process.h"

namespace bench {

MemoryResult measureBotMemory(const std::string& game, const std::string& resources, int levels) {
  MemoryResult result;
  std::string dataDir = (std::filesystem::temp_directory_path() / "wg_bench_mem_XXXXXX").string();
  if (!mkdtemp(dataDir.data())) {
    result.error = "no temporary folder";
    return result;
  }
  const double startMs = nowMs();
  {
    // The inner block ends this object's lifetime before the data folder the child writes to is
    // removed.
    ChildProcess child({game, "--bot", std::to_string(levels), "--lang", "0", "--data-dir", dataDir, "--resources", resources,
                    "--bot-report-every", "100"});
    int last = 0;
    child.readLines(
        [&](const std::string& line, double) {
          if (line.rfind("bot: levels played=", 0) != 0) return true;
          // Skips the 19 characters of the prefix: "bot: levels played=300" gives 300.
          last = std::atoi(line.c_str() + 19);
          if (last == 100) {
            result.peakAt100Kb = child.statusKb("VmHWM");
            result.rssAt100Kb = child.statusKb("VmRSS");
          }
          // Needs a report that equals `levels` exactly; returning false then ends the reading.
          if (last == levels) {
            result.rssAt1000Kb = child.statusKb("VmRSS");
            return false;
          }
          return true;
        },
        1800000);
    child.wait();
    result.ok = result.rssAt100Kb > 0 && result.rssAt1000Kb > 0;
    if (!result.ok) result.error = "the bot stopped after " + std::to_string(last) + " levels";
  }
  result.seconds = (nowMs() - startMs) / 1000.0;
  std::error_code error;
  std::filesystem::remove_all(dataDir, error);
  return result;
}

}  // namespace bench
