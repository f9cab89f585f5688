/*
 * Routes the board's balance, spend and grant slots to CoinWallet.
 */
#include "economy/wallet_link.h"

#include "board/board_hooks.h"
#include "economy/coin_wallet.h"

namespace game {

void linkWalletToBoard() {
  auto& h = boardHooks();
  h.coins = [] { return CoinWallet::balance(); };
  // Spending is a negative change: 30 is passed on as -30.
  h.spendCoins = [](int amount) { CoinWallet::changeCoins(-amount); };
  h.grantCoins = [](int amount, eng::Node* from) { CoinWallet::grantCoins(amount, from); };
}

}  // namespace game
