#include "progress/level_complete_link.h"

#include "board/board_hooks.h"
#include "progress/finishparent.h"
#include "progress/level_complete_templates.h"

namespace game {

void linkLevelComplete() {
  registerLevelCompleteTemplates();
  boardHooks().openLevelComplete = [] { finishparent::Open(); };
}

}  // namespace game
