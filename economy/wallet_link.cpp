#include "economy/wallet_link.h"

#include "board/board_hooks.h"
#include "economy/scjinbi.h"
#include "platform/prefs.h"

namespace game {

void linkWalletToBoard() {
  auto& h = boardHooks();
  h.coins = [] {
    if (scjinbi* w = scjinbi::single()) return w->coin();
    return plat::Prefs::shared().GetInt(scjinbi::kTotalKey);
  };
  h.spendCoins = [](int amount) { scjinbi::bucAddcoin(-amount); };
  h.grantCoins = [](int amount, eng::Node* from) {
    if (scjinbi* w = scjinbi::single()) w->addcoin(amount, from, 0.f, false);
    else scjinbi::bucAddcoin(amount);
  };
}

}  // namespace game
