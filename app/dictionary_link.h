// Connects the dictionary to the board and the level-complete popup: registers its popup
// templates, turns taps on an English level's words into meaning look-ups, hands the tutorial
// its word's cells, and gives the level-complete popup its dictionary button. Call once at
// start-up (and in fixtures after resetting the hooks).
#pragma once

namespace game {

void linkDictionary();

}  // namespace game
