/*
 * Registers the builders of six popups under their template names, then fills hooks of the board,
 * the level, level completion and the start screen with small functions that open or query those
 * popups. Each of these functions reads its state when the hook is called, so a later change of
 * strategy values or of a pending question is seen.
 */
#include "app/settings_link.h"

#include "board/board_hooks.h"
#include "board/main_level_hooks.h"
#include "config/strategy_values.h"
#include "progress/level_complete_hooks.h"
#include "shell/pause_popup.h"
#include "shell/quit_prompt.h"
#include "shell/rate_prompt.h"
#include "shell/settings_popup.h"
#include "shell/start_hooks.h"
#include "shell/update_prompt.h"
#include "ui/template_store.h"

namespace game {

void linkSettings() {
  TemplateStore::registerPopup(SettingsPopup::kTemplate, SettingsPopup::build);
  TemplateStore::registerPopup(PausePopup::kTemplate, PausePopup::build);
  TemplateStore::registerPopup(QuitPrompt::kTemplate, QuitPrompt::build);
  TemplateStore::registerPopup(LikeQuestion::kTemplate, LikeQuestion::build);
  TemplateStore::registerPopup(RateRequest::kTemplate, RateRequest::build);
  TemplateStore::registerPopup(UpdatePrompt::kTemplate, UpdatePrompt::build);
  boardHooks().openPause = [] {
    PausePopup::open();
    return true;
  };
  auto& level = mainLevelHooks();
  level.ratingType = [] { return StrategyValues::current().reviewPromptType(); };
  level.openRate = [] { return LikeQuestion::open(); };
  // Answers from the pending flag of the like question and opens nothing itself.
  levelCompleteHooks().rateAboutToOpen = [] { return LikeQuestion::state().pending; };
  auto& start = startHooks();
  start.forcedUpdate = [] { return UpdatePrompt::forcedUpdate(); };
  start.updatePrompt = [] { return UpdatePrompt::reminder(); };
}

}  // namespace game
