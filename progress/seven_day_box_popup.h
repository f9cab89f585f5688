// The seven-day box ("box7"): the row of seven days with their coins, today's big gift box
// and its open button, the video button that pays today's gift a second time, and the close
// button, shown once today's gift is opened (so a video that is closed early or fails never
// leaves a box that cannot be closed).
#pragma once
#include <array>

#include "engine/event.h"
#include "ui/popup.h"

namespace game {

class SevenDayBoxPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "box7";

  // Opens the box now and marks it shown today; false when another popup is open.
  static bool open();

  std::array<eng::NodeRef, 7> dayNodes;
  eng::NodeRef dayTitle, giftBox, coinsText, openButton, videoButton, closeButton;

  // The open button and the big gift box.
  void sign();
  void watchVideo();
  void back();
  void onBackKey() override;
  void afterCloseAnimation() override;
  void start() override;
  void onPopupDisable() override;

  // Puts the row, the gift box and the buttons in the state of the store.
  void refresh();

 private:
  eng::Subscription<> videos_;
};

eng::NodePtr buildSevenDayBox();

}  // namespace game
