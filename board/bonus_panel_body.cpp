#include "board/bonus_panel_body.h"

#include "board/bonus_word_panel.h"
#include "core/shared_state.h"
#include "engine/engine.h"

namespace game {

void BonusPanelBody::onEnable() {
  if (eng::Node* n = node()) {
    n->size = {eng::Engine::kCanvasWidth, kHeight};
    n->pivot.x = pivotX(eng::Engine::kCanvasWidth);
  }
  // The release of the tap that opened the panel is not a tap outside it.
  sawDown_ = false;
  downOver_ = false;
}

bool BonusPanelBody::over(eng::Vec2 p) const {
  eng::Node* n = node();
  return n && n->worldRect().contains(p);
}

void BonusPanelBody::update(float) {
  auto* e = eng::Engine::get();
  if (!e) return;
  auto& in = e->input();
  if (!in.fingers().empty()) lastPos_ = in.fingers().front().pos;
  if (in.fingerDownThisFrame()) {
    sawDown_ = true;
    downOver_ = over(lastPos_);
  }
  if (in.fingerUpThisFrame() && sawDown_) {
    sawDown_ = false;
    const bool upOver = over(lastPos_);
    // The bonus button's own click may already have closed the panel in this frame.
    if (!downOver_ && !upOver && SharedState::state().bonusPanelOpen)
      if (BonusWordPanel* p = BonusWordPanel::current()) p->setOpen(false);
  }
}

}  // namespace game
