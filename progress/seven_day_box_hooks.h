// Slots through which the seven-day box reaches what is built above it. Every default does
// nothing, so the box runs on its own.
#pragma once
#include <functional>

#include "core/game_state.h"

namespace game {

struct SevenDayBoxHooks {
  // Runs once the box popup has closed: the special offer of the day may follow it (it opens
  // only while an offer window runs).
  std::function<void()> openSpecialOffer;
};

inline SevenDayBoxHooks& sevenDayBoxHooks() { return gameState<SevenDayBoxHooks>(); }

}  // namespace game
