// Two notices of the start screen. The new-levels notice ("NewLevelsTanChuang") tells an
// English player who had finished every level that new ones were added; its play button
// starts the first new level, its close button and the back key close it. The hint-discount
// notice ("hintDiscount") tells a player in India that hints cost less today; closing it
// hides the mask and raises the start screen's discount event.
#pragma once
#include "ui/popup.h"

namespace game {

class NewLevelsNotice : public Popup {
 public:
  static constexpr const char* kTemplate = "NewLevelsTanChuang";

  // Opens the notice when it is due (once); true when it opened.
  static bool open();

  void playButton();
  void closeButton();
  void onBackKey() override;
  void afterCloseAnimation() override;

 private:
  bool play_ = false;
};

class HintDiscountNotice : public Popup {
 public:
  static constexpr const char* kTemplate = "hintDiscount";

  // False while the mask is shown. Opens the notice on the discount day when it was not
  // handled yet (true). When it does not open, the start screen goes on with what follows the
  // notice itself, so the discount event is raised only when an opened notice closes.
  static bool open();

  void closeButton();
  void onBackKey() override;
  void afterCloseAnimation() override;
};

eng::NodePtr buildNewLevelsNotice();
eng::NodePtr buildHintDiscountNotice();

}  // namespace game
