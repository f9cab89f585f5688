// One row of the quest panel ("qustitem", the weekend row "Weekqustitem"): the quest's icon,
// title and grade, the goal text, the progress bar and "progress/goal", the coins and the
// claim button, which pulses while the quest can be claimed.
#pragma once
#include "engine/behaviour.h"
#include "engine/node.h"
#include "progress/quest_model.h"

namespace game {

class QuestPanel;

class QuestRow : public eng::Behaviour {
 public:
  Quest quest = Quest::Level;
  QuestPanel* panel = nullptr;
  eng::NodeRef title, grade, content, bar, barText, coinText, claimButton, coinOrigin, rewardsText;
  int coins = 0;
  bool claimable = false;

  // Builds the row for quest q under `parent`.
  static QuestRow* build(eng::Node& parent, Quest q, QuestPanel* owner);
  // The title and goal texts of quest q for goal g.
  static std::string titleOf(Quest q);
  static std::string goalText(Quest q, int g);

  void showValues();
  void claim();

 private:
  void setClaimable(bool on);
  eng::Routine afterClaim();
};

}  // namespace game
