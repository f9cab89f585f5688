/*
 * Gives the view's world position while it exists, otherwise the stored layout position.
 */
#include "board/value_parent.h"

namespace game {

eng::Vec2 ValueParent::screenPosition() const {
  if (auto n = view.lock()) return n->worldPosition();
  return layoutPosition;
}

}  // namespace game
