// The themed level-complete popup (the class on the "finishpanl" template): the level-complete
// popup with rotating rays behind the tree and the "completed" stamp of a finished pack.
#pragma once
#include "progress/level_complete_popup.h"

namespace game {

class ThemedLevelCompletePopup : public LevelCompletePopup {
 public:
  eng::NodeRef packStamp;  // the pack-complete stamp
  eng::NodeRef rays;       // rotating rays (with a group)

  void fadeRays(bool hide) override;
  void setUp() override;
  void showPackStamp(float delay) override;
};

}  // namespace game
