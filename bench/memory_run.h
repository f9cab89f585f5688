// Resident memory of the game over a long bot run, the soak's stand-in: `wordgame --bot 1000
// --bot-report-every 100` in one language, or `wordgame --bot-daily 60`, runs as a child on a
// fresh data folder; at the bot's report of an early count (after the warm-up: level 100, daily
// puzzle 10) and of the last one the child's /proc status (VmRSS, VmHWM) is read. A language
// with fewer levels than asked ends early: its last report is the last sample then.
#pragma once
#include <string>

namespace bench {

struct MemoryResult {
  bool ok = false;
  std::string error;
  int early = 0, last = 0;  // the counts the samples were taken at
  long peakAtEarlyKb = 0;   // VmHWM at the early count
  long rssAtEarlyKb = 0, rssAtLastKb = 0, peakAtLastKb = 0;
  double seconds = 0;       // wall time of the whole run
};

// The main-level bot in language `lang`, sampled after 100 levels and after `levels`.
MemoryResult measureBotMemory(const std::string& game, const std::string& resources, int lang, int levels = 1000);
// The daily bot, sampled after 10 puzzles and after `puzzles`.
MemoryResult measureDailyBotMemory(const std::string& game, const std::string& resources, int puzzles = 60);

}  // namespace bench
