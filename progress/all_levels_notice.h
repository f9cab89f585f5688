// The all-levels notice ("finishtishi"): shown once on the start screen after the player
// pressed Next on the last level of the language. A plain popup with a close button.
#pragma once
#include "ui/popup.h"

namespace game {

class AllLevelsNotice : public Popup {
 public:
  static constexpr const char* kTemplate = "finishtishi";

  // Opens the notice when the last level was just finished (and clears that mark); false
  // when there is nothing to tell.
  static bool open();

  void closeButton();
  void onBackKey() override;
  void afterCloseAnimation() override;
};

}  // namespace game
