// The restore popup ("DateSavePanl"): shows a saved progress found on the account (the coins,
// then the level of each language that has one above 1) and writes it into the store when
// the player accepts. Closing it any other way changes nothing.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "progress/saved_progress.h"
#include "ui/popup.h"

namespace game {

class RestorePopup : public Popup {
 public:
  static constexpr const char* kTemplate = "DateSavePanl";

  // Keeps `progress` and opens the popup; a progress that could not be restored is refused
  // here already (the failure screen of the account popup opens instead).
  static void open(const SavedProgress& progress);
  static SavedProgress& offered();

  // The lines shown, label and value, in the texts of `language`: the coins, then each of
  // the seven languages whose saved level is above 1.
  static std::vector<std::pair<std::string, std::string>> rows(const SavedProgress& progress, int language);

  eng::NodeRef title, list;

  void download();
  void close();
  void onBackKey() override;
  void start() override;
  void afterCloseAnimation() override;

 private:
  bool restored_ = false;
};

eng::NodePtr buildRestorePopup();

}  // namespace game
