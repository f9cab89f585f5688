// --export-save FILE and --import-save FILE: the account's saved-progress document from the
// command line, for moving progress by hand or checking a save. Both take the data folder
// like the game (one game per folder) and exit 0 only when they did what was asked; an
// import checks the whole document before it writes anything.
#pragma once
#include "app/options.h"

namespace app {

int runSaveProgram(const Options& options);

}  // namespace app
