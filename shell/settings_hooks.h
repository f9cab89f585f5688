// Slots through which the settings and pause popups reach subsystems that are built elsewhere:
// the Help pages, the account and asking friends. A button whose slot is empty is hidden, so no
// visible button ever does nothing.
#pragma once
#include "core/game_state.h"
#include <functional>

namespace game {

struct SettingsHooks {
  std::function<void()> openHelp;   // the Help pages
  std::function<void()> openAccount;  // the account popup (empty: no account on this computer)
  std::function<bool(int theme)> askFriends;  // the picture of the puzzle for asking friends
};

// The hooks in use: a part of the game state, so every boot starts from the defaults
// (resetGameState<SettingsHooks>() puts them back in a test).
inline SettingsHooks& settingsHooks() { return gameState<SettingsHooks>(); }

}  // namespace game
