// Connects the quests to the rest of the game: registers their popup templates, feeds their
// counters from the wallet (coins spent), the board (letter-frequency tool, and any counter the
// frog event or the daily challenge reports through the board's quest slot), lets the board
// check the level and leaf ladders and place the weekend widget, opens the weekend
// introduction on the start screen, and recomputes the goals after an account restore.
#pragma once

namespace game {

void linkQuests();

}  // namespace game
