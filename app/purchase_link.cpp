/*
 * Fills two slots of the shared shop hooks; the confirmation handler ignores its string argument
 * and reports the purchase before the first-purchase event.
 */
#include "app/purchase_link.h"

#include "core/statistics.h"
#include "economy/offerwall.h"
#include "economy/shop_hooks.h"
#include "economy/special_offer.h"

namespace game {

void linkPurchaseReports() {
  auto& shop = shopHooks();
  shop.specialOfferSecondsLeft = specialOfferSecondsLeft;
  shop.purchaseConfirmed = [](int packIndex, const std::string&) {
    Statistics::reportPurchase(packIndex);
    Offerwall::reportFirstPurchase();
  };
}

}  // namespace game
