/*
 * Loops the logo frames on its node, with a shine sweeping across after each round. awake() has to
 * fill the frame list first, since start() begins the loop only with two or more frames.
 */
#include "shell/theme_logo_anim.h"

#include "assets/sprite_table.h"
#include "engine/tween.h"

namespace game {

void Theme_logoAnim::loadFrames() {
  if (!loImgs.empty()) return;
  if (auto table = SpriteTable::load(logoSpritedir))
    for (const auto& s : table->list) loImgs.push_back(s.sprite);
}

void Theme_logoAnim::awake() { loadFrames(); }

void Theme_logoAnim::start() {
  if (loImgs.size() >= 2) startRoutine(Loop());
}

eng::Routine Theme_logoAnim::Loop() {
  co_await eng::wait(kFirstDelay);
  for (;;) {
    // Stops short of the last frame, which is set separately and held for kHold: of 4 frames, 0 to
    // 2 run here.
    for (std::size_t i = 0; i + 1 < loImgs.size(); ++i) {
      node()->setImage(loImgs[i]).preserveAspect = true;
      if (i == 0)
        if (auto s = saoguang.lock()) s->setActive(false);
      co_await eng::wait(kFrameTime);
    }
    node()->setImage(loImgs.back()).preserveAspect = true;
    co_await eng::wait(kHold);
    if (auto s = saoguang.lock()) {
      // The shine sweeps from left to right across the logo.
      s->setActive(true);
      const float w = node()->size.x;
      // At a width of 200 the shine travels from -120 to 120.
      s->position.x = -w * 0.6f;
      eng::tween::moveX(s.get(), w * 0.6f, kShine).ease(eng::Ease::InOutSine);
    }
    co_await eng::wait(kShine);
    co_await eng::wait(kFrameTime);
  }
}

}  // namespace game
