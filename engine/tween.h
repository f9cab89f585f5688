// Tweens: timed changes of a node's properties (or of any value) on virtual time.
//
//   eng::tween::moveTo(node, {0, 200}, 0.3f).ease(eng::Ease::OutBack).onComplete([]{...});
//   eng::tween::scaleTo(node, {1.1f, 1.1f}, 0.3f).delay(0.1f).loops(2, eng::LoopType::Yoyo);
//   auto s = eng::tween::sequence(); s.append(a); s.insert(0.5f, b); s.appendCallback(fn);
//
// A tween whose target node is destroyed dies silently (no completion callback).
// complete() jumps to the end value and runs the completion callback (an endless loop stops
// where it is and runs it); kill() just stops. The default ease is OutQuad (Linear for
// sequences). A tween counts its time from its creation and advances in frame step 5; start
// values are captured when it begins (after its delay), so sequenced tweens chain.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/node.h"

namespace eng {

enum class Ease {
  Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine, InBack, OutBack, InOutBack, OutBounce, OutElastic
};
float applyEase(Ease e, float t);

enum class LoopType { Restart, Yoyo };

struct TweenState;  // engine-internal

// Handle to a tween or sequence. Cheap to copy; safe after the tween ended.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

  Tween& delay(float seconds);
  Tween& ease(Ease e);
  // count = -1 loops forever; a yoyo loop of 2 goes there and back once.
  Tween& loops(int count, LoopType type = LoopType::Restart);
  Tween& onComplete(std::function<void()> fn);
  Tween& onUpdate(std::function<void()> fn);
  // Relative tweens add their end value to the start value captured when they begin.
  Tween& relative(bool on = true);
  // Ignore the engine's time scale (popups while the game is paused).
  Tween& unscaled(bool on = true);

  // Sequences only.
  Tween& append(Tween t);
  Tween& insert(float atTime, Tween t);
  Tween& appendInterval(float seconds);
  Tween& appendCallback(std::function<void()> fn);
  Tween& insertCallback(float atTime, std::function<void()> fn);

  bool active() const;   // still scheduled or running
  float duration() const;
  void complete();
  void kill();

  std::shared_ptr<TweenState> state() const { return s_; }

 private:
  std::shared_ptr<TweenState> s_;
};

namespace tween {
Tween moveTo(Node* n, Vec2 anchoredTarget, float seconds);        // anchored position
Tween moveWorldTo(Node* n, Vec2 canvasTarget, float seconds);     // world (canvas) position
Tween moveX(Node* n, float anchoredX, float seconds);
Tween moveY(Node* n, float anchoredY, float seconds);
Tween scaleTo(Node* n, Vec2 target, float seconds);
Tween scaleTo(Node* n, float uniform, float seconds);
Tween rotateTo(Node* n, float degrees, float seconds);
Tween rotateBy(Node* n, float degrees, float seconds);
Tween fadeTo(Node* n, float alpha, float seconds);                // color.a
Tween groupFadeTo(Node* n, float alpha, float seconds);           // group alpha
Tween colorTo(Node* n, Color target, float seconds);
Tween sizeTo(Node* n, Vec2 target, float seconds);
Tween fillTo(Node* n, float amount, float seconds);               // image fill amount
// Value tween: calls set(v) with v from `from` to `to`; bound to `owner` (may be null).
Tween value(Node* owner, float from, float to, float seconds, std::function<void(float)> set);
// A sequence bound to `owner` (may be null).
Tween sequence(Node* owner = nullptr);
// A pure delay (useful in sequences and as a timer): calls fn after seconds.
Tween delayedCall(Node* owner, float seconds, std::function<void()> fn);
// Kills every tween on the node (complete = true runs them to their end first).
void killAll(Node* n, bool complete = false);
}  // namespace tween

}  // namespace eng
