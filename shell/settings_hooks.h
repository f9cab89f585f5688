// Slots through which the settings and pause popups reach subsystems that are built elsewhere:
// the Help pages. A button whose slot is empty is hidden, so no
// visible button ever does nothing.
#pragma once
#include "core/game_state.h"
#include <functional>

namespace game {

struct SettingsHooks {
  std::function<void()> openHelp;   // the Help pages
};

// The hooks in use: a part of the game state, so every boot starts from the defaults
// (resetGameState<SettingsHooks>() puts them back in a test).
inline SettingsHooks& settingsHooks() { return gameState<SettingsHooks>(); }

}  // namespace game
