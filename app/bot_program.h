// `wordgame --bot N`: runs the bot on its own data folder, headless or (--window) in the window,
// and prints a summary.
#pragma once

namespace app {

struct Options;

// A fresh data folder (or --data-dir), the store, the game booted on the splash, the
// bot, and a summary with the stored FINISHNUM before and after. 0 when N levels were played
// (or every level of the language was), 1 on a stall or a start-up error.
int runBotProgram(const Options& options);

}  // namespace app
