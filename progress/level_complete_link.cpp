/*
 * Registers the level-complete templates and points the board's and start screen's hooks at the
 * popups, so those callers need not know them.
 */
#include "progress/level_complete_link.h"

#include "board/board_hooks.h"
#include "progress/finishparent.h"
#include "progress/finishtishi.h"
#include "progress/level_complete_templates.h"
#include "shell/start_hooks.h"

namespace game {

void linkLevelComplete() {
  registerLevelCompleteTemplates();
  boardHooks().openLevelComplete = [] { finishparent::Open(); };
  startHooks().allLevelsNotice = [] { return finishtishi::open(); };
}

}  // namespace game
