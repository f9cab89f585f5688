// The treasure box ("TapjoyCoin") that pays out the offerwall balance: the closed box pulses
// until the player opens it; Open shows the open box and "+ N" with a rising coin, grants the
// coins once (through the offerwall controller, which also spends them on the server) and
// closes 1.5 s later. Back (button or key) closes without paying: the currency stays on the
// server and is offered again after the next offerwall visit.
#pragma once
#include "engine/node.h"
#include "engine/tween.h"
#include "ui/popup.h"

namespace game {

class OfferwallBoxPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "TapjoyCoin";
  // Opens the box for the balance in OfferwallState::boxCoins.
  static void open();

  eng::NodeRef box, coin, coinsText, openButton, backButton;
  bool opened = false;

  void openBox();
  void back();
  void onBackKey() override { back(); }
  void afterCloseAnimation() override;
  void start() override;

 private:
  void pulse();
  eng::Tween pulse_;
};

// Registers the popup's template (once per boot).
void registerOfferwallBoxPopup();

}  // namespace game
