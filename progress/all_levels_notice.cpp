#include "progress/all_levels_notice.h"

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "progress/level_complete_popup.h"

namespace game {

bool AllLevelsNotice::open() {
  if (!LevelCompletePopup::levelCflag()) return false;
  LevelCompletePopup::setFlags(false, LevelCompletePopup::pageFflag());
  Popup::CreatPrefabsForName(kTemplate, 0, true);
  return true;
}

void AllLevelsNotice::guanbtn() {
  SoundPlayer::playEffect(0);
  backAction(node(), 0);
}

void AllLevelsNotice::tyback() { guanbtn(); }

void AllLevelsNotice::callback() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::zhepanlset(false);
}

}  // namespace game
