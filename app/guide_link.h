// Connects the guides and helps to the board: registers their popup templates, opens the
// swipe guide on the very first level, the hint guides (after a wrong swipe; the first offer
// of the multi-letter hint), the bought-keys guide at a level's set-up, counts wrong swipes
// for the level skip and opens its offer when due. The Help pages open with openHelpPages()
// (shell/help_pages.h). Call once at start-up, after the bonus panel's link (the wrong-swipe
// counter is chained to its one).
#pragma once

namespace game {

void linkGuides();

}  // namespace game
