// The daily challenge's one-time introduction ("dailyOpen"): opened by the first offer of the
// challenge; Go opens the calendar screen, the close button and the back key close it.
#pragma once
#include "ui/popup.h"

namespace game {

class DailyIntroPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "dailyOpen";
  static constexpr const char* kCalendarScene = "DailySence";

  static void open();
  void go();
  void closeButton();
  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;
};

}  // namespace game
