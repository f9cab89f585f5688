// The popup templates of level completion: "finishpanl" (the level-complete popup, laid out on
// the 1080 x 1920 canvas) and "finishtishi" (the all-levels notice).
#pragma once
#include "engine/node.h"

namespace game {

// Builds one fresh level-complete popup (stored active, its blocks at scale 0).
eng::NodePtr buildLevelCompletePopup();
// Builds one fresh all-levels notice.
eng::NodePtr buildAllLevelsNotice();
// Registers both templates with the popup store of the engine in use.
void registerLevelCompleteTemplates();

}  // namespace game
