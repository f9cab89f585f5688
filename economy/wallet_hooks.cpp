/*
 * Gives the slots callable defaults, except considerSpecialOffer, which stays empty and must be
 * tested before a call.
 */
#include "economy/wallet_hooks.h"

namespace game {

WalletHooks::WalletHooks() {
  WalletHooks& h = *this;
  h.specialOfferThreshold = [] { return 0; };
  h.considerSpecialOffer = nullptr;
  h.coinsSpent = [](int) {};
  h.openShop = [](bool) {};
}

}  // namespace game
