// The daily challenge's help ("DailyHp"): how the daily crosswords, stars and month chests
// work. Opening it marks the help as seen; the close button and the back key close it.
#pragma once
#include "ui/popup.h"

namespace game {

class DailyHelpPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "DailyHp";

  static void open();
  void closeButton();
  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;
};

}  // namespace game
