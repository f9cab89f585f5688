// Wires the rewarded-video offers: the free-coins popup, the video hint popup, the word-meaning
// offer and its follow-up, the rate-for-coins popup that may follow the shop when it is left
// through its back button, and the dictionary's video offer.
#pragma once

namespace game {

void linkVideoOffers();

}  // namespace game
