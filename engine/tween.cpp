/*
 * Builds tweens and changes them through a handle. The factories create a shared state, register
 * it with the engine's tween manager and fill in the functions that read the start value and write
 * each step. The returned Tween points at that state, so chained setters act on the registered
 * tween itself. A sequence is a state with no motion of its own that holds other tweens and
 * callbacks at given times.
 */
#include "engine/tween.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween_manager.h"

namespace eng {

// Robert Penner's easing equations.
float applyEase(Ease e, float t) {
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.f, c4 = 2.f * 3.14159265f / 3.f;
  constexpr float pi = 3.14159265358979f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    // The Back curves leave the range 0 to 1: at t = 0.5 this one gives about -0.088, so setters
    // must accept values beyond their end points.
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    // Four parabolas, each shifted to its own stretch of t. For t = 0.5 the second applies: t
    // becomes about -0.045 and the result 0.766.
    case Ease::OutBounce: {
      constexpr float n1 = 7.5625f, d1 = 2.75f;
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
      if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
      t -= 2.625f / d1;
      return n1 * t * t + 0.984375f;
    }
    case Ease::OutElastic:
      if (t <= 0) return 0;
      // At 1 the formula below would give about 1.0005, so the end is returned exactly.
      if (t >= 1) return 1;
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
  }
  return t;
}

// --- handle ---

Tween& Tween::delay(float seconds) {
  // An empty handle ignores the setters, so a chain needs no null check.
  if (s_) s_->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::ease(Ease e) {
  if (s_) s_->ease = e;
  return *this;
}
Tween& Tween::loops(int count, LoopType type) {
  if (s_) {
    // Negative counts become -1, endless; 0 is raised to 1.
    s_->loops = count < 0 ? -1 : std::max(1, count);
    s_->loopType = type;
  }
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  if (s_) s_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
  if (s_) s_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::relative(bool on) {
  if (s_) s_->relative = on;
  return *this;
}
Tween& Tween::unscaled(bool on) {
  if (s_ && s_->unscaled != on) {
    s_->unscaled = on;
    if (Engine* e = Engine::get()) s_->clock = e->tweens().clockFor(*s_);
  }
  return *this;
}

namespace {
bool checkSequence(const std::shared_ptr<TweenState>& s, const char* what) {
  if (!s) return false;
  if (!s->isSequence) {
    log::error(std::string("tween: ") + what + " needs a sequence");
    return false;
  }
  return true;
}
}  // namespace

Tween& Tween::insert(float atTime, Tween t) {
  // Inserting a sequence into itself would make its state own itself and never be freed.
  if (!checkSequence(s_, "insert") || !t.s_ || t.s_ == s_) return *this;
  if (t.s_->loops < 0) {
    log::warn("tween: an endless tween inside a sequence plays once");
    t.s_->loops = 1;
  }
  t.s_->inSequence = true;
  const double at = std::max(0.f, atTime);
  s_->items.push_back({at, t.s_, nullptr, -1});
  // The child's length is read once here, so set its delay and loops before inserting. A 1 s
  // sequence given a 2 s child at 0.5 grows to 2.5 s; a 0.3 s child at 0.2 leaves it at 1 s.
  s_->seqDuration = std::max(s_->seqDuration, at + t.s_->fullDuration());
  return *this;
}
Tween& Tween::append(Tween t) {
  if (!checkSequence(s_, "append")) return *this;
  // seqDuration is the latest end so far, so this starts after all earlier items, not just after
  // the one added last.
  return insert(static_cast<float>(s_->seqDuration), std::move(t));
}
Tween& Tween::appendInterval(float seconds) {
  if (checkSequence(s_, "appendInterval")) s_->seqDuration += std::max(0.f, seconds);
  return *this;
}
Tween& Tween::appendCallback(std::function<void()> fn) {
  if (!checkSequence(s_, "appendCallback")) return *this;
  return insertCallback(static_cast<float>(s_->seqDuration), std::move(fn));
}
Tween& Tween::insertCallback(float atTime, std::function<void()> fn) {
  if (!checkSequence(s_, "insertCallback")) return *this;
  const double at = std::max(0.f, atTime);
  s_->items.push_back({at, nullptr, std::move(fn), -1});
  s_->seqDuration = std::max(s_->seqDuration, at);
  return *this;
}

bool Tween::active() const { return s_ && !s_->killed && !s_->finished && s_->targetAlive(); }

float Tween::duration() const {
  if (!s_) return 0;
  return static_cast<float>(s_->fullDuration());
}

void Tween::complete() {
  if (!active()) return;
  auto s = s_;  // callbacks may drop this handle
  // An endless tween has no end to jump to, so it stops where it is and only its callback runs.
  if (s->loops >= 0) s->finishNow();
  // Callbacks run by finishNow() may have killed or completed this tween already; onComplete must
  // then not run from here.
  if (s->killed || s->finished) return;
  if (!s->targetAlive()) {
    s->killed = true;
    return;
  }
  // Set before the callback, so a complete() from inside it returns at once.
  s->finished = true;
  if (s->onComplete) s->onComplete();
}

void Tween::kill() {
  if (s_) s_->killed = true;
}

// --- factories ---

namespace tween {
namespace {

std::shared_ptr<TweenState> makeState(Node* owner, double seconds) {
  auto s = std::make_shared<TweenState>();
  s->duration = std::max(0.0, seconds);
  if (owner) {
    s->bound = true;
    s->target = owner->ref();
    s->targetRaw = owner;
  }
  // The state is registered before the factory has set begin and apply; the factory fills them in
  // through the same shared pointer right after.
  if (Engine* e = Engine::get()) e->tweens().add(s);
  else log::warn("tween created without an engine never runs");
  return s;
}

// A property tween from the value at its start to `to` (or start + to when relative).
template <class T, class Get, class Set>
Tween property(Node* n, T to, float seconds, Get get, Set set, const char* what) {
  if (!n) {
    log::warn(std::string("tween ") + what + " on a missing node ignored");
    // This state is not registered, so it never runs, but the caller can still chain setters on
    // it.
    return Tween(std::make_shared<TweenState>());
  }
  auto s = makeState(n, seconds);
  // begin and apply are separate functions that must see the same two values, hence the shared
  // storage.
  auto from = std::make_shared<T>();
  auto end = std::make_shared<T>(to);
  NodeRef ref = n->ref();
  // The start is read when begin runs, not when the tween is made, so a relative() chained after
  // creation still counts. A relative 90 from a start of 30 ends at 120.
  s->begin = [ref, from, end, to, get](TweenState& st) {
    if (auto node = ref.lock()) {
      *from = get(*node);
      *end = st.relative ? *from + to : to;
    }
  };
  s->apply = [ref, from, end, set](float k) {
    if (auto node = ref.lock()) set(*node, lerp(*from, *end, k));
  };
  return Tween(s);
}

}  // namespace

Tween moveTo(Node* n, Vec2 target, float seconds) {
  return property(n, target, seconds, [](Node& x) { return x.position; }, [](Node& x, Vec2 v) { x.position = v; }, "moveTo");
}
Tween moveWorldTo(Node* n, Vec2 target, float seconds) {
  return property(n, target, seconds, [](Node& x) { return x.worldPosition(); },
                  [](Node& x, Vec2 v) { x.setWorldPosition(v); }, "moveWorldTo");
}
Tween moveX(Node* n, float x, float seconds) {
  // Only x is written, so a moveY with another ease can run beside it.
  return property(n, x, seconds, [](Node& q) { return q.position.x; }, [](Node& q, float v) { q.position.x = v; }, "moveX");
}
Tween moveY(Node* n, float y, float seconds) {
  return property(n, y, seconds, [](Node& q) { return q.position.y; }, [](Node& q, float v) { q.position.y = v; }, "moveY");
}
Tween scaleTo(Node* n, Vec2 target, float seconds) {
  return property(n, target, seconds, [](Node& x) { return x.scale; }, [](Node& x, Vec2 v) { x.scale = v; }, "scaleTo");
}
Tween scaleTo(Node* n, float uniform, float seconds) { return scaleTo(n, Vec2{uniform, uniform}, seconds); }
Tween rotateTo(Node* n, float degrees, float seconds) {
  return property(n, degrees, seconds, [](Node& x) { return x.rotation; }, [](Node& x, float v) { x.rotation = v; }, "rotateTo");
}
Tween rotateBy(Node* n, float degrees, float seconds) { return rotateTo(n, degrees, seconds).relative(true); }
Tween fadeTo(Node* n, float alpha, float seconds) {
  return property(n, alpha, seconds, [](Node& x) { return x.color.a; }, [](Node& x, float v) { x.color.a = v; }, "fadeTo");
}
Tween groupFadeTo(Node* n, float alpha, float seconds) {
  // The group must exist, since the setter skips a node without one.
  if (n && !n->group) n->group.emplace();
  return property(n, alpha, seconds, [](Node& x) { return x.group ? x.group->alpha : 1.f; },
                  [](Node& x, float v) { if (x.group) x.group->alpha = v; }, "groupFadeTo");
}
Tween colorTo(Node* n, Color target, float seconds) {
  // Writes alpha too, so a fadeTo running on the same node competes with it.
  return property(n, target, seconds, [](Node& x) { return x.color; }, [](Node& x, Color v) { x.color = v; }, "colorTo");
}
Tween sizeTo(Node* n, Vec2 target, float seconds) {
  return property(n, target, seconds, [](Node& x) { return x.size; }, [](Node& x, Vec2 v) { x.size = v; }, "sizeTo");
}
Tween fillTo(Node* n, float amount, float seconds) {
  if (n && !n->image) log::warn("fillTo on node '" + n->name() + "' without an image changes nothing");
  return property(n, amount, seconds, [](Node& x) { return x.image ? x.image->fillAmount : 1.f; },
                  [](Node& x, float v) { if (x.image) x.image->fillAmount = v; }, "fillTo");
}

Tween value(Node* owner, float from, float to, float seconds, std::function<void(float)> set) {
  auto s = makeState(owner, seconds);
  // There is no begin: both ends are fixed at the call, and relative() does not change them.
  s->apply = [from, to, set = std::move(set)](float k) {
    if (set) set(lerp(from, to, k));
  };
  return Tween(s);
}

Tween sequence(Node* owner) {
  auto s = makeState(owner, 0);
  s->isSequence = true;
  s->ease = Ease::Linear;
  return Tween(s);
}

Tween delayedCall(Node* owner, float seconds, std::function<void()> fn) {
  auto s = makeState(owner, seconds);
  // The wait is an empty tween of that length; onComplete() called on the returned handle would
  // replace fn.
  s->onComplete = std::move(fn);
  s->ease = Ease::Linear;
  return Tween(s);
}

void killAll(Node* n, bool complete) {
  if (Engine* e = Engine::get()) e->tweens().killAll(n, complete);
}

}  // namespace tween
}  // namespace eng
