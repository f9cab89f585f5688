// Connects the coin wallet to the puzzle board's wallet slots: the balance, spending a hint's
// price and the special word's coins flying from its first cell. Call once at start-up (and in
// fixtures after resetting the board hooks); without it the board keeps the balance in the
// store by itself.
#pragma once

namespace game {

void linkWalletToBoard();

}  // namespace game
