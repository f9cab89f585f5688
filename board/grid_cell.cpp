/*
 * Gives a cell's position from its node while that lives, otherwise from the layout.
 */
#include "board/grid_cell.h"

namespace game {

eng::Vec2 GridCell::screenPosition() const {
  if (auto n = view.lock()) return n->worldPosition();
  return layoutPosition;
}

}  // namespace game
