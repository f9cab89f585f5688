#include "economy/wallet_hooks.h"

namespace game {

namespace {

WalletHooks makeDefaults() {
  WalletHooks h;
  h.toSpecialCoin = [] { return 0; };
  h.isSpecial = nullptr;
  h.coinsSpent = [](int) {};
  h.openShop = [](bool) {};
  return h;
}

WalletHooks& storage() {
  static WalletHooks hooks = makeDefaults();
  return hooks;
}

}  // namespace

WalletHooks& walletHooks() { return storage(); }
void resetWalletHooks() { storage() = makeDefaults(); }

}  // namespace game
