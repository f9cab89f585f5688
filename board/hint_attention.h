// The hint button's call for attention: after 12 s without a finger release (while no popup
// is up) and at the fifth wrong attempt in a row it shakes. The counters are a game-state part
// shared with the board (its judging counts the wrong attempts); a look derives from this and
// draws the glow loop and the shake.
#pragma once
#include "core/game_state.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/tween.h"

namespace game {

class HintAttention : public eng::Behaviour {
 public:
  static constexpr int kIdleSeconds = 12;
  static constexpr int kWrongAttempts = 5;

  struct State {
    int idleSecondsLeft = kIdleSeconds;
    int wrongAttempts = 0;  // in a row
  };
  static State& state() { return gameState<State>(); }

  eng::NodeRef glowImage;       // the glow image of the hint button
  eng::NodeRef priceLabel;  // the price label
  eng::Tween glowLoop;        // the glow loop

  // Both counters back to their start.
  static void resetCounters();

  // The attention effect; the base resets both counters.
  virtual void shake();
  // One tick of the 1-second timer.
  void timeMove();
  // Shakes so far (any look).
  int shakes() const { return shakes_; }

  void onEnable() override;
  void onDisable() override;
  void update(float dt) override;

 protected:
  // The glow loop runs / pauses (the mask is up).
  virtual void startGlow() {}
  virtual void pauseGlow() { glowLoop.kill(); }
  // (Re)starts the glow loop: fades to `high`, then to `low`, `seconds` each, for good.
  void loopGlow(float high, float low, float seconds);
  static bool maskShown();
  // The child `name` of the button, made when missing.
  eng::NodeRef part(const char* name);

 private:
  eng::Routine timer();
  eng::Subscription<bool> maskSub_;
  int shakes_ = 0;
};

}  // namespace game
