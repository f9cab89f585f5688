// Connects the seven-day box to the rest of the game: registers its popup template and opens
// it after a level's completion popup and on the start screen when a day was skipped.
#pragma once

namespace game {

void linkSevenDayBox();

}  // namespace game
