// The free-coins reward popup ("jianglipanl"), opened after every free-coin video: it shows the
// coins the video earned; Collect flies them into the wallet and closes; "watch again" (usable
// while another video is loaded and the cap allows it) grants them at once and starts the next
// video. The back key collects too, so the coins are never lost. The coins are granted once,
// whichever way the popup ends.
#pragma once
#include "engine/event.h"
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class FreeCoinsRewardPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "jianglipanl";
  static void open();

  int coins = 0;
  bool granted = false;
  eng::NodeRef coinsText, coinPoint, collectButton, watchButton;

  // Collect; `button` false for the back key (only the buttons are reported to statistics).
  void collect(bool button = true);
  void collectAndWatch();
  void refreshWatchButton();
  void onBackKey() override { collect(false); }
  void afterCloseAnimation() override;
  void start() override;

 private:
  void grant(bool animated);
  eng::Subscription<> videos_;
};

// Registers the popup's template (once per boot).
void registerFreeCoinsRewardPopup();

}  // namespace game
