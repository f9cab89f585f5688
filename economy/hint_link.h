// Connects the hint tools to the puzzle board's slots: the basic hint's letter reveal, the
// refresh of the basic hint's label, the end of the multi-letter outline when a word's reveal
// begins, and the multi-letter hint's set-up for a level. Call once at start-up (and in
// fixtures after resetting the board hooks); without a tool on screen the board reveals the
// letter by itself.
#pragma once

namespace game {

void linkHintsToBoard();

}  // namespace game
