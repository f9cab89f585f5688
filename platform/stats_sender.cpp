/*
 * Moves event lines from the callers to disk and on to a collector. record() fills queue_, and the
 * worker in run() drains it into the log and the outbox, then calls sendBatch() when a send is
 * due; recordNow() writes both files on the caller's thread instead. mutex_ guards the queue,
 * flags and times, while files_ guards the two files. The worker lets go of mutex_ before it
 * touches a file or the network, so record() does not wait for either.
 */
#include "platform/stats_sender.h"

#include <algorithm>

#include "engine/log.h"
#include "platform/http_client.h"

namespace plat {

namespace {
constexpr char kTag[] = "stats";

std::chrono::steady_clock::duration seconds(double s) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// Answers worth trying again later: no answer, a server error, "too many", "time-out".
bool retryable(const HttpResponse& r) { return !r.ok || r.status >= 500 || r.status == 408 || r.status == 429 || r.status < 200; }
}  // namespace

// nextSend_ starts at the present time, so lines that an earlier run left in the outbox are due at
// once.
StatsSender::StatsSender(StatsSenderSettings settings)
    : settings_(std::move(settings)),
      log_(settings_.logPath, settings_.logMaxBytes),
      outbox_(settings_.outboxPath, settings_.outboxMaxBytes),
      nextSend_(Clock::now()),
      thread_([this] { run(); }) {}

StatsSender::~StatsSender() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // The worker writes the queued lines before it looks at stop_, so this join waits for them, and
  // also for a POST already under way.
  if (thread_.joinable()) thread_.join();
}

void StatsSender::record(std::string line) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(line));
  }
  wake_.notify_all();
}

// Bypasses queue_, so this line can land in the files ahead of lines that record() queued earlier.
// It may wait for the worker's file work, but not for a POST, during which files_ is free.
void StatsSender::recordNow(const std::string& line) {
  const bool collector = !settings_.collectorUrl.empty();
  {
    std::lock_guard files(files_);
    log_.append({line});
    if (collector) outbox_.append({line});
  }
  if (!collector) return;
  {
    std::lock_guard lock(mutex_);
    outboxEmpty_ = false;
  }
  wake_.notify_all();
}

void StatsSender::sendSoon() {
  {
    std::lock_guard lock(mutex_);
    // The flag stays set until a batch starts. If the outbox is empty now, the next line to reach
    // it is sent without waiting for the interval.
    sendNow_ = true;
  }
  wake_.notify_all();
}

StatsSender::Counts StatsSender::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

double StatsSender::backoffSeconds() const {
  std::lock_guard lock(mutex_);
  return backoff_;
}

// The test for a due send has to agree with the one in run(). If this one saw a send that run()
// does not start, waitIdle() could only time out.
bool StatsSender::idleLocked() const {
  if (!queue_.empty() || busy_) return false;
  if (settings_.collectorUrl.empty() || outboxEmpty_) return true;
  // Lines wait in the outbox: idle unless a send is due now.
  return !(Clock::now() >= nextSend_ || (sendNow_ && backoff_ == 0));
}

bool StatsSender::waitIdle(double s) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, seconds(s), [this] { return idleLocked(); });
}

void StatsSender::run() {
  const bool collector = !settings_.collectorUrl.empty();
  std::unique_lock lock(mutex_);
  if (collector) {
    // busy_ keeps waitIdle() from reporting an idle sender while the outbox is being looked at
    // with mutex_ released.
    busy_ = true;
    lock.unlock();
    std::unique_lock files(files_);
    const bool empty = outbox_.read(1).empty();  // lines left by an earlier run
    files.unlock();
    lock.lock();
    outboxEmpty_ = empty;
    busy_ = false;
  }
  for (;;) {
    if (!queue_.empty()) {
      // Takes the whole queue in one go, so lines that piled up during a slow write cost one
      // append to each file.
      std::vector<std::string> lines(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
      queue_.clear();
      busy_ = true;
      lock.unlock();
      {
        std::lock_guard files(files_);
        log_.append(lines);
        if (collector) outbox_.append(lines);
      }
      lock.lock();
      busy_ = false;
      if (collector) outboxEmpty_ = false;
      continue;
    }
    // Reached only with an empty queue, so lines queued before the destructor ran are on their way
    // to disk first. Standing ahead of the send test, it also means that no new POST starts once
    // stop_ is set.
    if (stop_) break;
    const auto now = Clock::now();
    if (collector && !outboxEmpty_ && (now >= nextSend_ || (sendNow_ && backoff_ == 0))) {
      sendNow_ = false;
      sendBatch(lock);
      continue;
    }
    idle_.notify_all();
    // With lines waiting, the sleep ends at the next send time at the latest; with none, only a
    // notification can bring work. Either way the loop tests everything again, so a spurious
    // wake-up does no harm.
    if (collector && !outboxEmpty_) wake_.wait_until(lock, nextSend_);
    else wake_.wait(lock);
  }
  idle_.notify_all();
}

// Called with `lock` held and returns with it held, but releases it for the file work and the
// POST. State read before the call may therefore have changed afterwards.
void StatsSender::sendBatch(std::unique_lock<std::mutex>& lock) {
  busy_ = true;
  lock.unlock();
  std::unique_lock files(files_);
  const std::vector<std::string> batch = outbox_.read(settings_.batchLines);
  files.unlock();
  HttpResponse response;
  bool sent = false, refused = false;
  if (!batch.empty()) {
    HttpRequest request;
    request.url = settings_.collectorUrl;
    request.post = true;
    request.contentType = "application/x-ndjson";
    request.timeoutMs = settings_.timeoutMs;
    request.maxBodyBytes = 64 * 1024;
    for (const std::string& line : batch) request.body += line + "\n";
    response = HttpClient::perform(request);
    // A collector that took the batch but answered with a long body still took it.
    if (!response.ok && response.bodyTooLarge && response.status >= 200 && response.status < 300) response.ok = true;
    // With ok set, status 204 counts as sent and 400 as refused, and both remove the batch. Status
    // 503 is neither, so the batch stays in the outbox for the next try.
    sent = !retryable(response) && response.status < 300;
    refused = !retryable(response) && response.status >= 300;
    if (sent || refused) {
      files.lock();
      outbox_.dropFirst(batch.size());
      files.unlock();
    }
  }
  files.lock();
  // Reads the file again instead of judging by the batch, because recordNow() can add lines while
  // the POST is under way.
  const bool more = !outbox_.read(1).empty();
  files.unlock();
  lock.lock();
  busy_ = false;
  outboxEmpty_ = !more;
  const auto now = Clock::now();
  // Nothing readable was found and no request was made, so the counters, the back-off and the send
  // time stay as they were.
  if (batch.empty()) return;
  if (sent) {
    counts_.batchesSent += 1;
    counts_.linesSent += static_cast<int>(batch.size());
    if (backoff_ > 0) eng::log::info(kTag, "the collector takes events again");
    backoff_ = 0;
    // Judged by the batch just sent, not by what is left. At 200 lines a batch, 450 waiting lines
    // go out as 200, 200 and 50 without a pause, and only the batch of 50 starts the interval.
    const bool full = more && batch.size() >= settings_.batchLines;
    nextSend_ = full ? now : now + seconds(settings_.sendIntervalSeconds);
  } else if (refused) {
    counts_.batchesRefused += 1;
    eng::log::warn(kTag, "the collector refused a batch of " + std::to_string(batch.size()) + " line(s) with status " +
                             std::to_string(response.status) + "; dropped from the outbox (kept in the local log)");
    nextSend_ = now + seconds(settings_.sendIntervalSeconds);
  } else {
    counts_.failures += 1;
    // With the default settings the waits are 2, 4, 8 and so on up to 512 seconds, then 600 each
    // time, since 1024 is over the limit.
    backoff_ = backoff_ == 0 ? settings_.firstBackoffSeconds : std::min(backoff_ * 2, settings_.maxBackoffSeconds);
    const std::string why = response.ok ? "status " + std::to_string(response.status) : response.error;
    eng::log::warn(kTag, "sending statistics failed (" + why + "); trying again in " + std::to_string(backoff_) + " s");
    nextSend_ = now + seconds(backoff_);
  }
}

}  // namespace plat
