/*
 * Shaking records the operation, passes it to the look if there is one, and calls the endCombo
 * hook if set.
 */
#include "board/xs_text_p.h"

#include "board/board_hooks.h"

namespace game {

void xsTextP::shake() {
  ops.push_back("shake");
  if (look) look->onShake();
  if (auto& fn = boardHooks().endCombo) fn();
}

}  // namespace game
