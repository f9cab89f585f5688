#include "economy/wallet_link.h"

#include "board/board_hooks.h"
#include "economy/coin_wallet.h"
#include "platform/prefs.h"

namespace game {

void linkWalletToBoard() {
  auto& h = boardHooks();
  h.coins = [] {
    if (CoinWallet* w = CoinWallet::single()) return w->coin();
    return plat::Prefs::shared().GetInt(CoinWallet::kTotalKey);
  };
  h.spendCoins = [](int amount) { CoinWallet::bucAddcoin(-amount); };
  h.grantCoins = [](int amount, eng::Node* from) {
    if (CoinWallet* w = CoinWallet::single()) w->addcoin(amount, from, 0.f, false);
    else CoinWallet::bucAddcoin(amount);
  };
}

}  // namespace game
