// The quest panel ("TaskPanl"): a scrolling list with one row per offered quest (the weekend
// quest first, then the ladders that can be claimed, then the others): title and grade, the
// goal, a progress bar with "progress/goal", the coins and the claim button. A claim pays with
// flying coins, then the row shows the ladder's next goal or folds away. While a claim is
// running the panel cannot close. Closing tells the quest buttons to read the model again.
// The first time a quest can be claimed, a pointing hand shows its claim button two seconds
// later (once ever; a player who touches the screen before that never gets it), and the panel
// stays open until that quest is claimed.
#pragma once
#include <vector>

#include "engine/node.h"
#include "engine/routine.h"
#include "progress/quest_model.h"
#include "ui/popup.h"
#include "ui/reward_guide.h"

namespace game {

class QuestRow;

class QuestPanel : public Popup {
 public:
  static constexpr const char* kTemplate = "TaskPanl";
  static constexpr float kRowPitch = 280;
  static constexpr float kListHeight = 1160;

  static void open();
  // The quest is offered in the panel now (its gate, and a goal that is not -1).
  static bool rowOffered(Quest q);
  // The quests of the rows in list order.
  static std::vector<Quest> rowOrder();

  eng::NodeRef list, grid, shadeTop, shadeBottom;
  std::vector<QuestRow*> rows;   // in list order
  int claimsRunning = 0;         // claims whose animation has not ended

  void buildRows();
  // Places the rows (after one folded away) and resizes the list.
  void layoutRows(bool animate);
  void removeRow(QuestRow* row);
  void back();
  void onBackKey() override;
  void start() override;
  void update(float dt) override;

  static constexpr float kGuideDelay = 2.f;
  // A row became claimable: the claim guide is offered after kGuideDelay.
  void claimable(QuestRow* row);
  // A row's quest was claimed: the claim guide ends.
  void claimed();
  bool guideShown() const { return guide_.shown(); }

 protected:
  void onPopupEnable() override;
  void onPopupDisable() override;

 private:
  eng::Routine offerGuide();
  RewardGuide guide_;
  bool guideOffered_ = false;
  bool touchFree_ = false;  // a frame without a touch has passed since the panel opened
};

}  // namespace game
