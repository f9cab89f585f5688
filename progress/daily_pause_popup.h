// The daily board's pause ("DailyPause"): sound and music switches, the help, back to the
// calendar (the puzzle's progress is kept), the support mail when an address is configured,
// and the close button. The back key closes it. (The store's rating page exists only on the
// phone, so the desktop shows no rate button.)
#pragma once
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class DailyPausePopup : public Popup {
 public:
  static constexpr const char* kTemplate = "DailyPause";
  static constexpr const char* kCalendarScene = "DailySence";

  static void open();

  eng::NodeRef soundSwitch, musicSwitch, contactButton;

  void sound();
  void music();
  void quit();
  void help();
  void contact();
  void closeButton();
  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;
  void start() override;

 private:
  void showSwitches();
  bool helpAfterClose_ = false;
};

}  // namespace game
