/*
 * Keeps one entry per started routine and resumes its innermost frame when its wait is over.
 * resume() marks the entry as current for the thread, the coroutine runs until a wait calls
 * suspendCurrent to record its condition there, and resume() then decides whether the entry stays
 * or is finished. The two resume passes work from a sorted snapshot of ids, because running one
 * routine can start, stop or re-suspend others.
 */
#include "engine/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <tuple>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace eng {

struct RoutineScheduler::Entry {
  std::uint64_t id = 0;
  RoutineScheduler* owner = nullptr;
  // Owned by the entry: finish() destroys it, and nested frames go with it.
  Routine::Handle top;
  std::coroutine_handle<> leaf;    // the (possibly nested) frame to resume
  Wait wait = Wait::None;
  double wakeTime = 0;             // Seconds: when due; others: when it went to sleep
  std::uint64_t sleepFrame = 0;
  // Renewed at each suspension; it orders equal wake times and shows when a snapshot item is
  // stale.
  std::uint64_t seq = 0;
  std::function<bool()> pred;
  bool executing = false;
  bool stopRequested = false;
  bool failed = false;
};

namespace {
// The routine now running on this thread; it lets the static functions find their entry and
// scheduler.
thread_local RoutineScheduler::Entry* tCurrent = nullptr;
// A timed wait counts as due when it is at most this much ahead of now, which absorbs rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler(const Engine& engine) : engine_(engine) {}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineHandle RoutineScheduler::start(Routine r) {
  RoutineHandle h;
  if (!r.valid()) return h;
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = this;
  e->top = r.release();
  e->leaf = e->top;
  h.id_ = e->id;
  h.scheduler_ = this;
  h.alive_ = alive_;
  entries_[e->id] = std::move(e);
  // The entry must be in the table first, since resume() looks it up. The routine may end inside
  // this call, in which case the returned handle already reports it as not running.
  resume(h.id_);
  return h;
}

bool RoutineScheduler::running(std::uint64_t id) const {
  auto it = entries_.find(id);
  return it != entries_.end() && !it->second->stopRequested && !it->second->failed;
}

void RoutineScheduler::stop(std::uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  if (it->second->executing) {
    // It is on the call stack (it stopped itself or its owner): destroyed at its next suspension.
    it->second->stopRequested = true;
    return;
  }
  finish(id);
}

void RoutineScheduler::finish(std::uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  std::unique_ptr<Entry> e = std::move(it->second);
  entries_.erase(it);
  // Destroying the top frame destroys nested routine frames it holds (and their locals, whose
  // destructors may stop further routines: the entry is already gone from the table).
  if (e->top) e->top.destroy();
}

void RoutineScheduler::resume(std::uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  Entry* e = it->second.get();
  // A routine may start another one while it runs, so the outer entry is put back afterwards.
  Entry* previous = tCurrent;
  tCurrent = e;
  e->executing = true;
  // Cleared so that a wait still at None after the resume shows that no engine wait was recorded.
  e->wait = Wait::None;
  e->pred = nullptr;
  std::coroutine_handle<> h = e->leaf;
  h.resume();
  e->executing = false;
  tCurrent = previous;
  if (e->top.done() || e->stopRequested || e->failed) {
    finish(id);
  } else if (e->wait == Wait::None) {
    log::error("routine suspended on something that is not an engine wait; stopped");
    finish(id);
  }
}

bool RoutineScheduler::suspendCurrent(Wait kind, double seconds, std::function<bool()> pred, std::coroutine_handle<> h) {
  Entry* e = tCurrent;
  if (!e) {
    log::error("engine wait used outside a started routine; it will never resume");
    return false;
  }
  const Engine& eng = e->owner->engine_;
  e->leaf = h;
  e->wait = kind;
  e->pred = std::move(pred);
  e->sleepFrame = eng.frame();
  // wait(0.3) at time 2.0 gives 2.3, while the other kinds store 2.0, so sorting puts the longest
  // asleep first among them.
  e->wakeTime = eng.timePrecise() + (kind == Wait::Seconds ? seconds : 0.0);
  e->seq = e->owner->nextSeq_++;
  return true;
}

void RoutineScheduler::failCurrent() {
  if (tCurrent) tCurrent->failed = true;
}

bool RoutineScheduler::currentFailed() { return tCurrent && tCurrent->failed; }

void RoutineScheduler::resumeDue() {
  const double now = engine_.timePrecise();
  const std::uint64_t frame = engine_.frame();
  std::vector<std::tuple<double, std::uint64_t, std::uint64_t>> due;  // wake time, seq, id
  for (auto& [id, e] : entries_) {
    // A routine that went to sleep in this frame is left for a later one, so even wait(0) takes a
    // frame.
    if (e->executing || e->sleepFrame >= frame) continue;
    if (e->wait == Wait::Seconds && now + kTimeEpsilon < e->wakeTime) continue;
    if (e->wait == Wait::Seconds || e->wait == Wait::Frame || e->wait == Wait::Until)
      due.emplace_back(e->wakeTime, e->seq, id);
  }
  std::sort(due.begin(), due.end());
  for (auto& [wake, seq, id] : due) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second->seq != seq) continue;  // stopped or re-suspended meanwhile
    Entry* e = it->second.get();
    if (e->wait == Wait::Until) {
      bool ready = false;
      try {
        // An empty predicate counts as true.
        ready = !e->pred || e->pred();
      } catch (const std::exception& ex) {
        log::error(std::string("routine condition threw: ") + ex.what() + "; routine stopped");
        finish(id);
        continue;
      } catch (...) {
        log::error("routine condition threw; routine stopped");
        finish(id);
        continue;
      }
      // Wake time and seq stay unchanged, so a waiting condition keeps its place in the order.
      if (!ready) continue;
    }
    resume(id);
  }
}

void RoutineScheduler::resumeEndOfFrame() {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> due;  // seq, id
  // Unlike resumeDue there is no frame test, so a wait begun earlier in this frame ends in it. A
  // routine that waits again during the pass is not in the snapshot and stays for the next call.
  for (auto& [id, e] : entries_)
    if (e->wait == Wait::EndOfFrame && !e->executing) due.emplace_back(e->seq, id);
  std::sort(due.begin(), due.end());
  for (auto& [seq, id] : due) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second->seq != seq) continue;
    resume(id);
  }
}

void RoutineScheduler::stopAll() {
  while (!entries_.empty()) finish(entries_.begin()->first);
}

}  // namespace eng
