// Connects the account to the game: the sync folder from the command line, the account and
// restore popups' templates, and saving the progress when a signed-in game ends.
#pragma once
#include <string>

namespace game {

void linkAccount(const std::string& syncFolder);
// The account button: opens the account popup (signed in: the sign-out screen). Does nothing
// without a sync folder (the button is then hidden).
void openAccount();
// A signed-in game keeps its progress on the account when it ends.
void saveAccountAtExit();

}  // namespace game
