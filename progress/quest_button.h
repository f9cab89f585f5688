// The quest button on the start screen and the board: it opens the quest panel, glows while a
// quest can be claimed and shows a red dot while there is news. It is hidden where quests are
// not offered (other languages, the daily challenge, strategy groups and A/B switch without
// quests). It reads the model whenever it is enabled and whenever the quest panel closed; in a
// weekend it takes the weekend look.
#pragma once
#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"

namespace game {

class QuestButton : public eng::Behaviour {
 public:
  eng::NodeRef glow, newsDot, weekendBadge;

  // Adds the button's glow, red dot and weekend badge to `button` and the behaviour.
  static QuestButton* attach(eng::Node& button);
  // Quests can be shown here: English, not the daily challenge, offered by the strategy, on.
  static bool shownHere();

  void refresh();
  void tap();
  bool glowing() const { return glowing_; }

  void start() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void setGlow(bool on);
  bool glowing_ = false;
  bool started_ = false;
  eng::Subscription<> claimableSub_, refreshSub_;
};

}  // namespace game
