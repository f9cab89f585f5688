// The level-start offers: "LevelSpecial" (pack 10, 1000 coins) and "NormalTwenty" (pack 19,
// 10000 coins), each for 1.99, opened by the level-start chain of the board (the first also by
// the start screen's chain) on the counts of SpecialOffer. The buy button ("NOW $ 1.99") asks
// the store for the pack and closes. With no store to ask they do not open (the counts go on);
// a popup built without one shows the price in the buy button's place.
#pragma once
#include "ui/popup.h"

namespace game {

class LevelOfferPopup : public Popup {
 public:
  // The pack-10 offer when it is due; true when it opened.
  static bool openLevelOffer();
  // The pack-19 offer when it is due; true when it opened.
  static bool openTwentyOffer();

  int packIndex = 9;
  eng::NodeRef buyButton;
  eng::NodeRef priceLabel;  // the price where the buy button would be, while no store is connected

  void buy();
  void closeButton();
  void onBackKey() override;
  void afterCloseAnimation() override;
  void start() override;
};

eng::NodePtr buildLevelOffer();
eng::NodePtr buildTwentyOffer();

}  // namespace game
