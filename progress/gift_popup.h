// The free gift panel ("GiftPanl"): a pulsing gift that pays its coins when tapped (the welcome
// gift on a fresh install, else 200 coins) and closes 1.5 s later. The back key before the tap
// pays the gift at once and closes; every way pays the offer once (see GiftSchedule).
#pragma once
#include "engine/tween.h"
#include "ui/popup.h"

namespace game {

class GiftPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "GiftPanl";
  static constexpr float kOpenDelay = 1.f;      // the panel pops in after this
  static constexpr float kCloseAfterTap = 1.5f;
  static constexpr eng::Vec2 kPulseSize{1.1f, 1.1f};
  static constexpr float kPulseTime = 0.5f;

  // Offers the gift when it is due and opens the panel; true when it opened.
  static bool offer();

  eng::NodeRef content, gift, amountText;

  // The gift button: pays the gift (animated from the gift), shows the amount, closes soon.
  void takeGift();
  // Closes the panel.
  void close();
  void onBackKey() override;
  void afterCloseAnimation() override;
  void start() override;

  bool taken() const { return taken_; }
  bool pulsing() const { return pulse_.active(); }

 private:
  void stopPulse();
  void showAmount(int coins);

  eng::Tween pulse_;
  eng::Tween closeTimer_;
  bool taken_ = false;
};

eng::NodePtr buildGiftPopup();

}  // namespace game
