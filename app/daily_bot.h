// The daily bot (--bot-daily N): plays N daily puzzles through the engine's input, headless on
// virtual time, like a player: the daily button (or the introduction's Go), the calendar's
// Play, the help's OK, a swipe across the wheel keys for each word of the crossword not found
// yet, Next on the completion popup; after each day's three puzzles it moves the platform
// clock on a day and goes back to the start screen. It prints the puzzles played, the stars
// the calendar holds and the coins earned, and exits 1 (saying where it is stuck) when nothing
// moves for 60 s of virtual time. A fresh data folder starts as a player with 32 English levels
// finished, so that the daily challenge is offered.
#pragma once
#include "app/options.h"

namespace app {

int runDailyBotProgram(const Options& options);

}  // namespace app
