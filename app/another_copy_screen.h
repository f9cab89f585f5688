// The window's own "already running" screen: shown by a second copy of the game that found the
// data folder locked and could not show a desktop message box. Title, advice, the folder, and
// an OK button that ends the program. Touches no stored state.
#pragma once
#include <string>

#include "engine/node.h"

namespace app {

void buildAnotherCopyScreen(eng::Node& root, const std::string& folder);

}  // namespace app
