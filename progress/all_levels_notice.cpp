/*
 * Turns the finished-level mark into a single showing of the popup template; the close button and
 * the back key share one path, which ends by hiding the node and the dimming mask.
 */
#include "progress/all_levels_notice.h"

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "progress/level_complete_popup.h"

namespace game {

bool AllLevelsNotice::open() {
  if (!LevelCompletePopup::newLevelFinished()) return false;
  // The pack flag is passed back as it was read.
  LevelCompletePopup::setFlags(false, LevelCompletePopup::packFinished());
  Popup::openTemplate(kTemplate, 0, true);
  return true;
}

void AllLevelsNotice::closeButton() {
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void AllLevelsNotice::onBackKey() { closeButton(); }

void AllLevelsNotice::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

}  // namespace game
