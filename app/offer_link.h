// Connects the special offers and the lucky time to the rest of the game: registers the offer
// popups and notices, and answers the start screen's, the board's, the wallet's, the
// level-complete popup's and the seven-day box's offer slots and the lucky hint price.
#pragma once

namespace game {

void linkOffers();

}  // namespace game
