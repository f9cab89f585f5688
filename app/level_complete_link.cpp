/*
 * Registers the level-complete popup templates, then points one hook of the board and one of the
 * start screen at functions that open popups.
 */
#include "app/level_complete_link.h"

#include "board/board_hooks.h"
#include "progress/level_complete_popup.h"
#include "progress/all_levels_notice.h"
#include "progress/level_complete_templates.h"
#include "shell/start_hooks.h"

namespace game {

void linkLevelComplete() {
  registerLevelCompleteTemplates();
  boardHooks().openLevelComplete = [] { LevelCompletePopup::open(); };
  startHooks().allLevelsNotice = [] { return AllLevelsNotice::open(); };
}

}  // namespace game
