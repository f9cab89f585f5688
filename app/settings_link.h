// Wires the small system popups into the game: the settings popup and the quit question of
// the start screen, the board's pause popup, the rate question after a level's set-up and the
// update prompts of the start-up chain.
#pragma once

namespace game {

void linkSettings();

}  // namespace game
