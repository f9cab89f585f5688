// Connects the level-complete flow to the main board: registers its popup templates and lets
// the board open the popup when a level's completion step is due. Call once at start-up (and
// in fixtures after resetting the board hooks).
#pragma once

namespace game {

void linkLevelComplete();

}  // namespace game
