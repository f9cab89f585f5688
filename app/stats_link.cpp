/*
 * Turns statistics events into JSON lines, hands them to the sender and reads such lines back. An
 * event from the sink gets its id and time in nextLine, then goes to record or recordNow. At
 * start-up the log is read the other way, to find the highest coin-ledger number for the ledger's
 * repair. The sender, the run id and the line counter are shared through the game state, and the
 * run id is set before the sink is filled because line ids contain it. Without a folder no sender
 * is made.
 */
#include "app/stats_link.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "board/board_hooks.h"
#include "board/main_level_hooks.h"
#include "config/strategy_values.h"
#include "core/coin_ledger.h"
#include "core/game_state.h"
#include "engine/date.h"
#include "engine/log.h"
#include "platform/http_client.h"
#include "shell/start_hooks.h"

namespace game {

namespace {

// The sender lives as long as the game state; its end writes what is still queued.
struct StatisticsLinkState {
  std::unique_ptr<plat::StatsSender> sender;
  std::string run;  // this run's part of every line id
  long long next = 0;
};
StatisticsLinkState& linkState() { return gameState<StatisticsLinkState>(); }

// Sixteen hex digits and the terminating zero fill the 17 characters. The counter starts again in
// each run, so this random part is what keeps ids of different runs apart.
std::string runId() {
  std::random_device device;
  std::uniform_int_distribution<unsigned long long> pick;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", pick(device));
  return text;
}

std::string nextLine(const StatEvent& event) {
  auto& st = linkState();
  // Incremented before use, so the first line of a run ends in "-1".
  const std::string id = st.run + "-" + std::to_string(++st.next);
  return statisticsLine(event, id, eng::date::toDateTime(eng::date::now()));
}

// The highest ledger number in the local log (nullopt: none there).
std::optional<long long> lastLoggedLedgerChange(const std::string& logPath) {
  std::optional<long long> highest;
  for (const std::string& line : plat::StatsLog(logPath, 0).read()) {
    // A cheap text test that spares most other lines the JSON parse; a line that passes must still
    // read as a ledger entry. The maximum is kept, so the order of the lines does not matter.
    if (line.find(stats::kCoinLedger) == std::string::npos) continue;
    if (const auto event = statisticsEvent(line))
      if (const auto entry = CoinLedger::fromEvent(*event))
        if (!highest || entry->seq > *highest) highest = entry->seq;
  }
  return highest;
}

}  // namespace

std::optional<StatEvent> statisticsEvent(const std::string& line) {
  // With exceptions off, broken text such as a half-written line gives a value that is not an
  // object, and so nullopt.
  const auto json = nlohmann::json::parse(line, nullptr, false);
  if (!json.is_object() || !json.contains("event") || !json["event"].is_string()) return std::nullopt;
  StatEvent event;
  event.name = json["event"].get<std::string>();
  // Missing params still give an event, with no parameters. Values that are not strings are left
  // out, and the rest come sorted by name, not in the order written.
  if (json.contains("params") && json["params"].is_object())
    for (const auto& [name, value] : json["params"].items())
      if (value.is_string()) event.parameters.emplace_back(name, value.get<std::string>());
  return event;
}

std::string statisticsLine(const StatEvent& event, const std::string& id, const std::string& time) {
  // The ordered type keeps fields in the order they are added. A parameter name given twice keeps
  // its last value.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [name, value] : event.parameters) params[name] = value;
  nlohmann::ordered_json line;
  line["id"] = id;
  line["time"] = time;
  line["event"] = event.name;
  line["params"] = std::move(params);
  // Indent -1 puts everything on one line, which the line-based log needs; line breaks inside
  // values are escaped. Invalid UTF-8 is replaced, where the default would throw.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

plat::StatsSender* statisticsSender() { return linkState().sender.get(); }

void linkStatistics(const StatisticsLinkSettings& settings) {
  auto& s = linkState();
  s.run = runId();
  std::string collector = settings.collectorUrl;
  const bool https = collector.starts_with("https://");
  const bool http = collector.starts_with("http://");
  if (!collector.empty() && !https && !(http && plat::HttpClient::isLoopback(collector))) {
    eng::log::warn("stats", "the statistics collector " + collector +
                                " is not an https address (plain http only on this machine); events stay in the local log");
    collector.clear();
  }
  if (!settings.folder.empty()) {
    plat::StatsSenderSettings sender;
    sender.logPath = settings.folder + "/" + kStatsLogFile;
    sender.outboxPath = settings.folder + "/" + kStatsOutboxFile;
    sender.collectorUrl = collector;
    sender.sendIntervalSeconds = settings.sendIntervalSeconds;
    sender.firstBackoffSeconds = settings.firstBackoffSeconds;
    s.sender = std::make_unique<plat::StatsSender>(std::move(sender));
    if (!collector.empty()) eng::log::info("stats", "statistics go to " + collector);
    statisticsSink().send = [](const StatEvent& event) {
      // The sender is looked up at each event, not captured, so an event without a sender is
      // dropped.
      if (auto& sender = linkState().sender) sender->record(nextLine(event));
    };
    statisticsSink().sendNow = [](const StatEvent& event) {
      if (auto& sender = linkState().sender) sender->recordNow(nextLine(event));
    };
    // A change of the coins whose line a kill kept out of the log is written now.
    CoinLedger::repair(lastLoggedLedgerChange(s.sender->settings().logPath));
  }
  boardHooks().statisticsLevelComplete = [](int level) { Statistics::reportLevelComplete(level); };
  mainLevelHooks().statisticsWordLength = [](int letters) { Statistics::reportWordLength(letters); };
  // Our analytics layer is the event log above: nothing to resolve.
  startHooks().analyticsDependencies = [] { return std::string("Available"); };
  StrategyValues::state().reportLevelVideoUserType = [] { Statistics::reportLevelVideoUserType(); };
}

}  // namespace game
