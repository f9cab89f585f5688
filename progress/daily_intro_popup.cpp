/*
 * Opens the introduction and ends it in one of two ways: go() loads the calendar scene directly,
 * while closing plays the animation first, then hides the node and mask and calls the template
 * store's preload update.
 */
#include "progress/daily_intro_popup.h"

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "ui/template_store.h"

namespace game {

void DailyIntroPopup::open() { Popup::openTemplate(kTemplate, 0, true); }

void DailyIntroPopup::go() {
  SoundPlayer::playEffect(0);
  TemplateStore::loadScene(kCalendarScene);
}

void DailyIntroPopup::closeButton() {
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void DailyIntroPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  if (auto* store = TemplateStore::shared()) store->updateDailyIntroPreload();
}

}  // namespace game
