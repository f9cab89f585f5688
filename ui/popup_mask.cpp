#include "ui/popup_mask.h"

#include <algorithm>

#include "core/shared_state.h"
#include "engine/engine.h"

namespace game {

eng::Node* PopupMask::build(eng::Node& canvas) {
  eng::NodePtr mask = canvas.addChild("zhepanl");
  // Larger than the canvas, and square, so letter-boxed windows are dimmed edge to edge, and so
  // is a window turned from portrait to landscape after the screen was made.
  const float side = 4 * std::max(canvas.size.x, canvas.size.y);
  mask->size = {side, side};
  mask->setImage("");
  mask->color = kDefaultColor;
  mask->pointer = eng::PointerPart{};  // catches every finger behind the popups
  mask->setActive(false);
  SharedState::setDimmingMask(mask.get());
  return mask.get();
}

}  // namespace game
