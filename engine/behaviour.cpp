/*
 * Turns activation, enabling and destruction into a behaviour's callbacks and ties its routines to
 * that lifetime. live_ marks the span between onEnable and onDisable, so repeated signals from the
 * node or setEnabled deliver neither twice. Each flag changes before the callback it guards, so a
 * callback that re-enters these methods meets the new state.
 */
#include "engine/behaviour.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/routine_scheduler.h"

namespace eng {

Behaviour::~Behaviour() { stopAllRoutines(); }

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node_ && !node_->destroyed() && node_->activeInHierarchy();
}

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (destroyed_ || !node_) return;
  if (on) {
    if (node_->activeInHierarchy()) internalActivate();
  } else if (live_) {
    live_ = false;
    onDisable();
    stopAllRoutines();
  }
}

RoutineHandle Behaviour::startRoutine(Routine r) {
  Engine* e = Engine::get();
  if (!r.valid()) return {};
  if (!e) {
    log::error("routine started without an engine; dropped");
    return {};
  }
  if (destroyed_ || !node_ || node_->destroyed() || !node_->activeInHierarchy()) {
    log::warn("routine not started: its behaviour's node is inactive or destroyed");
    return {};
  }
  // Finished handles are dropped at each start, so the list does not grow with every short
  // routine.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineHandle& h) { return !h.running(); }),
                  routines_.end());
  RoutineHandle h = e->routines().start(std::move(r));
  if (h.running()) routines_.push_back(h);
  return h;
}

void Behaviour::stopAllRoutines() {
  std::vector<RoutineHandle> hs;
  // The member is emptied first, so code reached from stop() cannot change the list being walked.
  hs.swap(routines_);
  for (auto& h : hs) h.stop();
}

void Behaviour::internalAttach(Node* n) { node_ = n; }

void Behaviour::internalActivate() {
  if (destroyed_) return;
  if (!awoken_) {
    awoken_ = true;
    awake();
    // awake() may have destroyed the behaviour or deactivated its node; onEnable must not follow
    // then.
    if (destroyed_ || !node_->activeInHierarchy()) return;
  }
  if (enabled_ && !live_) {
    live_ = true;
    onEnable();
  }
}

void Behaviour::internalDeactivate() {
  if (!live_) return;
  live_ = false;
  onDisable();
  stopAllRoutines();
}

void Behaviour::internalDestroy() {
  if (destroyed_) return;
  if (live_) {
    live_ = false;
    onDisable();
  }
  destroyed_ = true;
  stopAllRoutines();
  // Without an earlier awake() there is nothing to undo, so onDestroy is skipped.
  if (awoken_) onDestroy();
  stopAllRoutines();  // routines started by onDisable/onDestroy do not outlive it either
}

void Behaviour::internalStart() {
  if (started_) return;
  started_ = true;
  start();
}

}  // namespace eng
