// The offer of the day ("Spesale", and "SpesaleTwenty" when today's offer is pack 19: 10000
// coins for 1.99): the pack's coins and extra, its price beside the struck-through one, a
// message for the player, the countdown of the running window (copied from the badge; the
// popup shrinks away when the window ends), the buy button, which asks the store for the pack,
// and the close button. With no store to ask, the buy button is hidden and the price shows in its
// place.
#pragma once
#include "ui/popup.h"

namespace game {

class DailyOfferPopup : public Popup {
 public:
  // Opens today's offer. fromBadge: the badge's button (with its click); otherwise only while
  // an offer window runs and a store is connected (after the seven-day box). Nothing while two
  // fingers touch. True when the popup opened.
  static bool open(bool fromBadge);

  int packIndex = 9;  // catalogue index the buy button asks for
  eng::NodeRef priceText, oldPriceText, coinsText, extraText, message, countdownBlock, countdownText, buyButton;
  eng::NodeRef priceLabel;  // the price where the buy button would be, while no store is connected

  void buy();
  void closeButton();
  void onBackKey() override;
  void afterCloseAnimation() override;
  void start() override;
  void update(float dt) override;

 private:
  bool ending_ = false;
};

eng::NodePtr buildDailyOffer();
eng::NodePtr buildDailyOfferTwenty();

// Asks the store for pack `packIndex` (0..18); false, with a log line, when there is no store
// or the index is outside the catalogue.
bool buyFromStore(int packIndex);
bool storeAvailable();

}  // namespace game
