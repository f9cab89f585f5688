// Keeps the running tweens and advances them once per frame (frame step 5). A tween bound to a
// node dies silently when that node is destroyed. TweenState is the shared state behind a
// Tween handle; sequences hold their items' states and drive them on their own timeline.
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween.h"

namespace eng {

class Engine;

struct TweenState {
  // Setup.
  bool isSequence = false;
  bool bound = false;             // tied to `target`
  NodeRef target;
  Node* targetRaw = nullptr;      // identity for killAll
  double duration = 0, delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;                  // -1 = forever
  LoopType loopType = LoopType::Restart;
  bool relative = false, unscaled = false;
  std::function<void()> onComplete, onUpdate;
  std::function<void(TweenState&)> begin;   // captures the start value
  std::function<void(float)> apply;         // eased progress (0..1, may overshoot)

  // Sequence contents.
  struct Item {
    double at = 0;
    std::shared_ptr<TweenState> tween;      // or a callback
    std::function<void()> callback;
    double last = -1;                       // last local time applied (-1 = never)
  };
  std::vector<Item> items;
  double seqDuration = 0;
  double seqPos = -1;                       // last timeline position of the current pass
  long long pass = -1;                      // loop pass last evaluated

  // Run state.
  double elapsed = 0;                       // since it was created, delay included
  double clock = 0;                         // engine clock at the last advance
  bool started = false, finished = false, killed = false, inSequence = false;

  double fullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + length() * loops;
  }
  double length() const { return isSequence ? seqDuration : duration; }
  bool targetAlive() const;
  // Puts the tween at `e` seconds after its creation (delay included).
  void evaluate(double e);
  // Brings it to its end (callbacks of a sequence included); returns false if the target died.
  void finishNow();

 private:
  void evaluatePass(long long pass, double frac);
  void evaluateTimeline(double pos, bool forward);
};

class TweenManager {
 public:
  explicit TweenManager(const Engine& engine) : engine_(engine) {}
  void add(const std::shared_ptr<TweenState>& s);
  // Advances every running tween to the engine's clock.
  void update();
  void killAll(Node* n, bool complete);
  void clear() { tweens_.clear(); }
  std::size_t count() const;
  double clockFor(const TweenState& s) const;

 private:
  const Engine& engine_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace eng
