#include "core/game_state.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace game {

GameState::~GameState() {
  // Later parts may refer to earlier ones while they go: undo in reverse order of making.
  for (auto it = made_.rbegin(); it != made_.rend(); ++it)
    if (*it < slots_.size()) slots_[*it].reset();
}

GameState& GameState::require() {
  GameState* s = current();
  if (!s) {
    std::fputs("[error] [state] game state used before the boot created it (or after it was torn down)\n",
               stderr);
    std::abort();
  }
  return *s;
}

std::size_t GameState::nextSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace game
