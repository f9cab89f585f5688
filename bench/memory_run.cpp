#include "bench/memory_run.h"

#include <unistd.h>

#include <filesystem>

#include "bench/child_process.h"

namespace bench {

MemoryResult measureBotMemory(const std::string& game, const std::string& resources, int levels) {
  MemoryResult r;
  std::string dir = (std::filesystem::temp_directory_path() / "wg_bench_mem_XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    r.error = "no temporary folder";
    return r;
  }
  const double t0 = nowMs();
  {
    ChildProcess c({game, "--bot", std::to_string(levels), "--lang", "0", "--data-dir", dir, "--resources", resources,
                    "--bot-report-every", "100"});
    int last = 0;
    c.readLines(
        [&](const std::string& line, double) {
          if (line.rfind("bot: levels played=", 0) != 0) return true;
          last = std::atoi(line.c_str() + 19);
          if (last == 100) {
            r.peakAt100Kb = c.statusKb("VmHWM");
            r.rssAt100Kb = c.statusKb("VmRSS");
          }
          if (last == levels) {
            r.rssAt1000Kb = c.statusKb("VmRSS");
            return false;
          }
          return true;
        },
        1800000);
    c.wait();
    r.ok = r.rssAt100Kb > 0 && r.rssAt1000Kb > 0;
    if (!r.ok) r.error = "the bot stopped after " + std::to_string(last) + " levels";
  }
  r.seconds = (nowMs() - t0) / 1000.0;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return r;
}

}  // namespace bench
