// The pointing hand the guides share: it pulses 1.05 -> 0.95 -> 1.05 (half a second each way)
// for as long as the guide shows; tween::killAll on the hand stops it.
#pragma once
#include "engine/node.h"
#include "engine/tween.h"

namespace game {

inline void pulseHand(eng::Node& hand) {
  hand.scale = {1.05f, 1.05f};
  auto pulse = eng::tween::sequence(&hand);
  pulse.append(eng::tween::scaleTo(&hand, 0.95f, 0.5f));
  pulse.append(eng::tween::scaleTo(&hand, 1.05f, 0.5f));
  pulse.loops(-1);
}

}  // namespace game
