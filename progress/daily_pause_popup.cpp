/*
 * Puts the stored sound and music settings on the switches when the pause starts, and passes each
 * tap on to the shared audio, scene, mail or popup code. Closing takes two steps: closeButton
 * starts the animation, then afterCloseAnimation hides the popup and lowers the dimming mask.
 */
#include "progress/daily_pause_popup.h"

#include "assets/audio_switch.h"
#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "progress/daily_help_popup.h"
#include "ui/template_store.h"

namespace game {

void DailyPausePopup::open() { Popup::openTemplate(kTemplate, 0, true); }

void DailyPausePopup::start() {
  showSwitches();
  if (auto c = contactButton.lock()) c->setActive(!SharedState::state().supportEmail.empty());
}

void DailyPausePopup::showSwitches() {
  audio_switch::show(soundSwitch, keys::kSound);
  audio_switch::show(musicSwitch, keys::kMusic);
}

void DailyPausePopup::sound() { audio_switch::toggleSound(soundSwitch); }

void DailyPausePopup::music() { audio_switch::toggleMusic(musicSwitch); }

void DailyPausePopup::quit() {
  SoundPlayer::playEffect(0);
  TemplateStore::loadScene(kCalendarScene);
}

void DailyPausePopup::help() {
  // The help opens only in afterCloseAnimation, once this popup is hidden and its mask is down.
  helpAfterClose_ = true;
  closeButton();
}

void DailyPausePopup::contact() {
  SharedState::emailSupport();
}

void DailyPausePopup::closeButton() {
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void DailyPausePopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  if (helpAfterClose_) DailyHelpPopup::open();
}

}  // namespace game
