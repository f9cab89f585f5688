// Keyboard play on the board: each typed letter selects the next unused wheel key with that
// letter (compared without case, katakana as hiragana, full-width Latin as plain Latin, so any
// layout or input method works), Backspace takes back the last key, Enter lets the selection
// go as lifting the finger does, Space shuffles and Tab asks for a hint (as their buttons do).
// The board listens only while it is interactive: no popup, no ad, no finger down, not solved.
#pragma once
#include <string>

#include "engine/input.h"

namespace game {

class KeyView;
class LetterWheel;

class WheelKeyboard {
 public:
  WheelKeyboard() = delete;

  // The form a typed letter and a key's letter are compared in.
  static char32_t foldLetter(char32_t c);
  // Whether the board takes typing now.
  static bool boardListens(const eng::Input& in);
  // Plays this frame's typed text, then its keys in order, on the board; called by the wheel.
  static void play(LetterWheel& wheel, const eng::Input& in);
  // Selects the next unused key with the letter; false when there is none.
  static bool typeLetter(LetterWheel& wheel, char32_t letter);
};

}  // namespace game
