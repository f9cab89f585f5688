// Shows a letter on a key, cell or tile: the letter image of the current language when the
// letter stores hold one (white art, so the node's colour tints it), else the letter drawn as
// text in the same place with the node's text settings. The image part exists only while an
// image is shown: an image part without a sprite would draw a filled rectangle.
#pragma once
#include <string>

#include "engine/node.h"

namespace game {

class LetterImage {
 public:
  // Puts `letter` on `n` (empty = nothing shown). Returns the sprite path used, empty when the
  // letter is drawn as text or nothing is shown.
  static std::string show(eng::Node& n, const std::string& letter);
  // The sprite shown on `n`, empty when none.
  static std::string spriteOf(const eng::Node& n);
};

}  // namespace game
