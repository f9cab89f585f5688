// The statistics pipeline off the main thread. The game hands it finished JSON lines
// (record(), which only queues them and never waits on the disk or the network); its worker
// thread appends them to the local event log and, when a collector address is set, to an
// outbox, and POSTs the outbox to the collector in batches of plain JSON lines
// ("application/x-ndjson", one event per line). A batch leaves the outbox only after the
// collector answered 2xx; a failed send (no connection, time-out, 5xx, 408, 429) is tried again
// after a back-off that doubles up to a limit, and a batch the collector refuses as malformed
// (another 4xx) is dropped from the outbox with a log line, so one bad batch cannot block the
// rest. The local log is written before any sending and is never touched by it. Both files are
// bounded (oldest lines dropped first). The outbox survives a restart: what was not sent goes
// out with the next batch (a crash between a collector's answer and the outbox rewrite may send
// a batch twice; every line carries its own id for the collector to drop repeats).
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/stats_log.h"

namespace plat {

struct StatsSenderSettings {
  std::string logPath;                 // the local event log (required)
  std::string outboxPath;              // the unsent lines (used only with a collector)
  std::string collectorUrl;            // "" = no collector: the local log only
  std::size_t logMaxBytes = 1u << 20;  // bound of the local log
  std::size_t outboxMaxBytes = 1u << 20;
  std::size_t batchLines = 200;        // most lines in one POST
  double sendIntervalSeconds = 30;     // a batch at most this often, unless the outbox holds a full batch
  double firstBackoffSeconds = 2;      // wait after the first failed send; doubles after each failure
  double maxBackoffSeconds = 600;
  long timeoutMs = 10000;              // one POST, in all
};

class StatsSender {
 public:
  explicit StatsSender(StatsSenderSettings settings);
  ~StatsSender();  // writes what was queued to the log and outbox, then stops (no last send)
  StatsSender(const StatsSender&) = delete;
  StatsSender& operator=(const StatsSender&) = delete;

  const StatsSenderSettings& settings() const { return settings_; }

  // Any thread: queues one line for the log (and the outbox). Never waits.
  void record(std::string line);
  // Any thread: appends one line to the log (and the outbox) before it returns, for a line
  // that must be on disk together with what the caller just committed.
  void recordNow(const std::string& line);
  // Any thread: asks for a send now, ignoring the interval (not a back-off in progress).
  void sendSoon();
  // Waits at most `seconds` (real time) until every queued line is written and, with a
  // collector, the outbox is empty or waiting out a back-off. True when that state was reached.
  bool waitIdle(double seconds);

  struct Counts {
    int batchesSent = 0;     // answered 2xx
    int linesSent = 0;
    int failures = 0;        // sends that will be retried
    int batchesRefused = 0;  // dropped as malformed
  };
  Counts counts() const;
  // Seconds of the back-off now in force (0 when the last send worked).
  double backoffSeconds() const;

 private:
  using Clock = std::chrono::steady_clock;
  void run();
  bool idleLocked() const;
  void sendBatch(std::unique_lock<std::mutex>& lock);

  const StatsSenderSettings settings_;
  StatsLog log_, outbox_;

  std::mutex files_;  // the log and outbox files (taken without mutex_ held)
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::string> queue_;
  bool stop_ = false, busy_ = false, sendNow_ = false;
  bool outboxEmpty_ = true;
  double backoff_ = 0;
  Clock::time_point nextSend_;
  Counts counts_;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace plat
