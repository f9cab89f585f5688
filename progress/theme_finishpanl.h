// The themed level-complete popup (the class on the "finishpanl" template): the level-complete
// popup with rotating rays behind the tree and the "completed" stamp of a finished pack.
#pragma once
#include "progress/finishparent.h"

namespace game {

class theme_finishpanl : public finishparent {
 public:
  eng::NodeRef zhang;  // the pack-complete stamp
  eng::NodeRef zhuan;  // rotating rays (with a group)

  void Hidezhuan(bool hide) override;
  void sucaction() override;
  void Pagefinish(float time) override;
};

}  // namespace game
