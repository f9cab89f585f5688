// The quest panel ("TaskPanl"): a scrolling list with one row per offered quest (the weekend
// quest first, then the ladders that can be claimed, then the others): title and grade, the
// goal, a progress bar with "progress/goal", the coins and the claim button. A claim pays with
// flying coins, then the row shows the ladder's next goal or folds away. While a claim is
// running the panel cannot close. Closing tells the quest buttons to read the model again.
#pragma once
#include <vector>

#include "engine/node.h"
#include "progress/quest_model.h"
#include "ui/popup.h"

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
};

}  // namespace game
