// The themed level-complete popup (the class on the "finishpanl" template): the level-complete
// popup with rotating rays behind the tree and the "completed" stamp of a finished pack.
#pragma once
#include "progress/level_complete_popup.h"

namespace game {

class ThemedLevelCompletePopup : public LevelCompletePopup {
 public:
  eng::NodeRef zhang;  // the pack-complete stamp
  eng::NodeRef zhuan;  // rotating rays (with a group)

  void Hidezhuan(bool hide) override;
  void sucaction() override;
  void Pagefinish(float time) override;
};

}  // namespace game
