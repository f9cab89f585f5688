// Connects asking friends to the game: the saved-picture popup's template and the action the
// board's pause popup calls.
#pragma once

namespace game {

void linkAskFriends();
// Draws and saves the picture of the puzzle on the board in style `theme`; false when nothing
// could be saved.
bool askFriends(int theme);

}  // namespace game
