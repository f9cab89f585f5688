// Resident memory of the game while its bot plays: `wordgame --bot 1000 --bot-report-every 100`
// runs as a child on a fresh data folder; at its report after 100 and after 1000 levels the
// child's /proc status (VmRSS, VmHWM) is read.
#pragma once
#include <string>

namespace bench {

struct MemoryResult {
  bool ok = false;
  std::string error;
  long peakAt100Kb = 0;  // VmHWM after 100 levels
  long rssAt100Kb = 0, rssAt1000Kb = 0;
  double seconds = 0;    // wall time of the whole run
};

MemoryResult measureBotMemory(const std::string& game, const std::string& resources, int levels = 1000);

}  // namespace bench
