/*
 * Handles the pause popup's switches and buttons. The switch states live in the preferences, not
 * in the popup: a tap flips the stored value, and both images are redrawn from the store. Quitting
 * loads the calendar scene at once, while the help has to wait until this popup has closed.
 */
#include "progress/daily_pause_popup.h"

#include "assets/music_player.h"
#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "progress/daily_help_popup.h"
#include "ui/template_store.h"

namespace game {

namespace {
plat::Prefs& prefs() { return plat::Prefs::shared(); }
// A stored value other than 1 counts as off here and in showSwitches(), so flipping it gives 1.
void flip(const char* key) { prefs().SetInt(key, prefs().GetInt(key) == 1 ? 0 : 1); }
}  // namespace

void DailyPausePopup::open() { Popup::openTemplate(kTemplate, 0, true); }

void DailyPausePopup::start() {
  showSwitches();
  if (auto c = contactButton.lock()) c->setActive(!SharedState::state().supportEmail.empty());
}

void DailyPausePopup::showSwitches() {
  const std::pair<const eng::NodeRef*, const char*> switches[] = {{&soundSwitch, keys::kSound}, {&musicSwitch, keys::kMusic}};
  for (auto [ref, key] : switches)
    if (auto s = ref->lock(); s && s->image) s->image->sprite = prefs().GetInt(key) == 1 ? "Sprites/switch_on" : "Sprites/switch_off";
}

void DailyPausePopup::sound() {
  flip(keys::kSound);
  showSwitches();
  SoundPlayer::playEffect(0);
}

void DailyPausePopup::music() {
  flip(keys::kMusic);
  showSwitches();
  // Called after the flip, so the new value is already stored when the music player applies the
  // setting.
  MusicPlayer::applyMusicSetting();
  SoundPlayer::playEffect(0);
}

void DailyPausePopup::quit() {
  SoundPlayer::playEffect(0);
  TemplateStore::loadScene(kCalendarScene);
}

void DailyPausePopup::help() {
  // The flag must be set before closing starts: afterCloseAnimation() reads it and opens the help
  // last, once this popup's node and mask are hidden.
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
