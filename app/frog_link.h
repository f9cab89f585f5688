// Connects the frog event to the game: the main board creates the frog on the strategy's frog
// levels and tells it of found words and the level's end, the hint tools tell it of hints, the
// strategy names the coins of a catch, and the frog guide's template is registered.
#pragma once

namespace game {

void linkFrog();

}  // namespace game
