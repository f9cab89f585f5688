#include "ui/popup_mask.h"

#include "core/shared_state.h"
#include "engine/engine.h"

namespace game {

eng::Node* PopupMask::build(eng::Node& canvas) {
  eng::NodePtr mask = canvas.addChild("zhepanl");
  // Larger than the canvas so letter-boxed windows are dimmed edge to edge (twice its size, so
  // it follows a resized window with the screen's other layers, eng::Engine::setCanvasSize).
  mask->size = {canvas.size.x * 2, canvas.size.y * 2};
  mask->setImage("");
  mask->color = kDefaultColor;
  mask->pointer = eng::PointerPart{};  // catches every finger behind the popups
  mask->setActive(false);
  SharedState::setDimmingMask(mask.get());
  return mask.get();
}

}  // namespace game
