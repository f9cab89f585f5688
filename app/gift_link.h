// Connects the free gift to the rest of the game: registers its panel, offers it first on the
// start screen and marks the players who upgraded from the legacy coin store.
#pragma once

namespace game {

void linkGift();

}  // namespace game
