/*
 * Shows the help popup and puts it away in two steps: closing only starts the animation, and
 * afterCloseAnimation() then hides the node and the dimming mask.
 */
#include "progress/daily_help_popup.h"

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"

namespace game {

void DailyHelpPopup::open() {
  plat::Prefs::shared().SetInt(keys::kDailyHelpShown, 1);
  Popup::openTemplate(kTemplate, 0, true);
}

void DailyHelpPopup::closeButton() {
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void DailyHelpPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

}  // namespace game
