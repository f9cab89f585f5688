/*
 * Turns clock time into eased progress for single tweens and for sequences. Each update adds the
 * clock's movement to a tween's elapsed time and evaluates it, which picks the loop pass and the
 * fraction within it. A sequence maps that fraction onto its timeline and evaluates its items from
 * there, so tweens marked inSequence are dropped from the manager's own list.
 */
#include "engine/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace eng {

namespace {
constexpr double kEps = 1e-6;
}

bool TweenState::targetAlive() const {
  if (!bound) return true;
  auto n = target.lock();
  return n && !n->destroyed();
}

// With a delay of 0.5, a length of 1 and 2 loops, e = 1.75 gives local 1.25, so pass 1 at 0.25. At
// e = 2.5 the pass would be 2, so it is held at the end of pass 1.
void TweenState::evaluate(double e) {
  if (killed) return;
  if (e + kEps < delay) return;
  if (!targetAlive()) return;
  if (!started) {
    started = true;
    if (begin) begin(*this);
  }
  const double len = length();
  double local = std::max(0.0, e - delay);
  long long p;
  double frac;
  // A zero length would divide by zero below, so it goes straight to the end of its last pass.
  if (len <= 0) {
    p = loops < 0 ? 0 : loops - 1;
    frac = 1;
  } else {
    p = static_cast<long long>(std::floor((local + kEps) / len));
    frac = (local - static_cast<double>(p) * len) / len;
    if (frac < 0) frac = 0;
    if (loops >= 0 && p >= loops) {
      p = loops - 1;
      frac = 1;
    }
  }
  if (p < 0) p = 0;
  evaluatePass(p, frac);
  if (onUpdate) onUpdate();
}

void TweenState::evaluatePass(long long p, double frac) {
  const bool yoyo = loopType == LoopType::Yoyo;
  auto forwardIn = [&](long long k) { return !(yoyo && (k % 2 == 1)); };
  if (!isSequence) {
    double t = forwardIn(p) ? frac : 1 - frac;
    if (apply) apply(applyEase(ease, static_cast<float>(t)));
    pass = p;
    return;
  }
  // A sequence finishes the pass it was in before starting a later one, so callbacks and
  // item ends of that pass are not skipped by a long frame.
  if (pass >= 0 && p > pass) {
    evaluateTimeline(forwardIn(pass) ? seqDuration : 0, forwardIn(pass));
    // With seqPos negative, passed() also accepts callbacks placed at 0.
    if (!yoyo) seqPos = -1;  // a restarted pass fires its callbacks again
  }
  pass = p;
  const bool fwd = forwardIn(p);
  double t = applyEase(ease, static_cast<float>(fwd ? frac : 1 - frac));
  evaluateTimeline(t * seqDuration, fwd);
}

void TweenState::evaluateTimeline(double pos, bool forward) {
  const double prev = seqPos;
  // Callbacks fire when the play head passes them going forward.
  auto passed = [&](double at) {
    // The range excludes prev and includes pos: moving from 0.5 to 0.6 skips a callback at 0.5 and
    // fires one at 0.6.
    return prev < 0 ? at <= pos + kEps : (at > prev + kEps && at <= pos + kEps);
  };
  // Items not reached yet are rewound first (last to first), then the others play in order,
  // so that later items on the same property win. Indexes, because callbacks may add items.
  for (std::size_t i = items.size(); i-- > 0;) {
    auto tw = items[i].tween;
    if (!tw || tw->killed) continue;
    if (pos - items[i].at < 0 && items[i].last > 0 && tw->started) {
      tw->evaluate(0);
      items[i].last = 0;
    }
  }
  for (std::size_t i = 0; i < items.size() && !killed; ++i) {
    if (!items[i].tween) {
      if (forward && items[i].callback && passed(items[i].at)) {
        // Copied because the callback may add items, and a growing vector would destroy the
        // function while it runs.
        auto fn = items[i].callback;
        fn();
      }
      continue;
    }
    auto tw = items[i].tween;
    if (tw->killed) continue;
    const double full = tw->fullDuration();
    const double local = pos - items[i].at;
    if (local < 0) continue;
    const double clamped = std::min(local, full);
    if (items[i].last >= 0 && std::abs(clamped - items[i].last) < 1e-9 && tw->started) continue;
    // Worked out before last is overwritten, so an item's completion fires on the step that
    // arrives at its end, not on later ones.
    const bool reachesEnd = clamped >= full - kEps && items[i].last < full - kEps;
    tw->evaluate(clamped);
    items[i].last = clamped;
    if (reachesEnd && forward && tw->onComplete && tw->targetAlive()) tw->onComplete();
  }
  seqPos = pos;
}

void TweenState::finishNow() {
  // An endless loop has no end: its full duration is infinite and gives no pass number.
  if (loops < 0) return;
  evaluate(fullDuration());
}

void TweenManager::add(const std::shared_ptr<TweenState>& s) {
  s->clock = clockFor(*s);
  tweens_.push_back(s);
}

double TweenManager::clockFor(const TweenState& s) const {
  return s.unscaled ? engine_.unscaledTimePrecise() : engine_.timePrecise();
}

void TweenManager::update() {
  // Callbacks may start tweens and so grow tweens_; the copy keeps this loop valid, and new ones
  // wait for the next update.
  std::vector<std::shared_ptr<TweenState>> list = tweens_;
  for (auto& s : list) {
    if (s->killed || s->finished || s->inSequence) continue;
    if (!s->targetAlive()) {
      s->killed = true;
      continue;
    }
    double now = clockFor(*s);
    s->elapsed += std::max(0.0, now - s->clock);
    s->clock = now;
    s->evaluate(s->elapsed);
    // The callbacks run by evaluate may have killed the tween or destroyed its node, and then
    // onComplete must not run.
    if (s->killed || !s->targetAlive()) {
      s->killed = true;
      continue;
    }
    if (s->elapsed >= s->fullDuration() - kEps) {
      // Set before the callback, so a killAll or count made from inside it already skips this
      // tween.
      s->finished = true;
      if (s->onComplete) s->onComplete();
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<TweenState>& s) { return s->killed || s->finished || s->inSequence; }),
                tweens_.end());
}

void TweenManager::killAll(Node* n, bool complete) {
  if (!n) return;
  std::vector<std::shared_ptr<TweenState>> list = tweens_;
  for (auto& s : list) {
    if (s->killed || s->finished || s->inSequence || !s->bound || s->targetRaw != n) continue;
    if (complete) Tween(s).complete();
    else s->killed = true;
  }
}

std::size_t TweenManager::count() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenState>& s) {
    return !s->killed && !s->finished && !s->inSequence;
  }));
}

}  // namespace eng
