// Connects the bonus panel, the praise display, the message strip and the hint button's
// attention counters to the puzzle board's slots. linkBonusToBoard() once at start-up (and in
// fixtures after resetting the board hooks); placeBonusParts() puts the screen parts on a
// board screen.
#pragma once

namespace eng {
class Node;
}

namespace game {

class BonusWordPanel;
class PraiseDisplay;
class MessageStrip;
class HintBreatheLook;

void linkBonusToBoard();

struct BonusParts {
  BonusWordPanel* panel = nullptr;
  PraiseDisplay* praise = nullptr;
  MessageStrip* strip = nullptr;
  HintBreatheLook* hintShake = nullptr;
};

// Builds the bonus panel and button, the praise display and the message strip on `canvas`;
// the spelled-word display (when given) sends bonus letters to the bonus button, and the hint
// button (when given) gets its attention look.
BonusParts placeBonusParts(eng::Node& canvas, eng::Node* display = nullptr, eng::Node* hintButton = nullptr);

}  // namespace game
