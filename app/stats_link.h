// Wires the statistics reports to their pipeline: every event becomes one JSON line
//   {"id":"<run>-<n>","time":"2027-01-04T09:30:00Z","event":"Purchase","params":{...}}
// that the sender writes to the local event log in the data folder and, with a collector
// address, POSTs in batches. Also fills the board's, the main level's, the start-up's and the
// strategy's statistics slots.
#pragma once
#include <optional>
#include <string>

#include "core/statistics.h"
#include "platform/stats_sender.h"

namespace game {

struct StatisticsLinkSettings {
  std::string folder;        // where the log and outbox live ("" = events are not kept)
  std::string collectorUrl;  // "" = no collector
  // Knobs of the sender (tests shorten the interval and the back-off).
  double sendIntervalSeconds = 30;
  double firstBackoffSeconds = 2;
};

// File names in the folder.
inline constexpr char kStatsLogFile[] = "stats_events.jsonl";
inline constexpr char kStatsOutboxFile[] = "stats_outbox.jsonl";

void linkStatistics(const StatisticsLinkSettings& settings);
// The running sender, or nullptr (tests: waitIdle, counts).
plat::StatsSender* statisticsSender();
// The event of a log line (nullopt for a line that is not one).
std::optional<StatEvent> statisticsEvent(const std::string& line);
// The JSON line of an event (id and time given).
std::string statisticsLine(const StatEvent& event, const std::string& id, const std::string& time);

}  // namespace game
