#include "economy/wallet_hooks.h"

namespace game {

WalletHooks::WalletHooks() {
  WalletHooks& h = *this;
  h.toSpecialCoin = [] { return 0; };
  h.isSpecial = nullptr;
  h.coinsSpent = [](int) {};
  h.openShop = [](bool) {};
}

}  // namespace game
