// The rate-for-coins popup ("FreePanl") and what follows the shop when it is left through its
// back button: a player with at least 75 levels of the language finished, who never went to
// rate and is not in the review group that is not asked, is offered 200 coins for rating, on
// the first five times; every other time (and for every other player) the free-coins popup
// with the offerwall opens instead. Rating opens the store page and pays the 200 coins once.
#pragma once
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class RateCoinsPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "FreePanl";
  static constexpr int kRewardCoins = 200;
  static constexpr int kLevelsBeforeAsking = 75;
  static constexpr int kTimesOffered = 5;

  // The shop was left through its back button.
  static void afterShopClosedByBack();

  eng::NodeRef coinPoint;

  void rate();
  void closeButton();
  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;

 private:
  bool rated_ = false;
};

void registerRateCoinsPopup();

}  // namespace game
