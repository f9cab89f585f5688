/*
 * Records the rejected-word shake, tells the look, then calls the endCombo hook if one is set.
 */
#include "board/spelled_word.h"

#include "board/board_hooks.h"

namespace game {

void SpelledWord::shake() {
  ops.push_back("shake");
  if (look) look->onShake();
  if (auto& fn = boardHooks().endCombo) fn();
}

}  // namespace game
