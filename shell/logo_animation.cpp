#include "shell/logo_animation.h"

#include "assets/sprite_table.h"
#include "engine/tween.h"

namespace game {

void LogoAnimation::loadFrames() {
  if (!loImgs.empty()) return;
  if (auto table = SpriteTable::load(logoSpritedir))
    for (const auto& s : table->sprites) loImgs.push_back(s.sprite);
}

void LogoAnimation::awake() { loadFrames(); }

void LogoAnimation::start() {
  if (loImgs.size() >= 2) startRoutine(Loop());
}

eng::Routine LogoAnimation::Loop() {
  co_await eng::wait(kFirstDelay);
  for (;;) {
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
      s->position.x = -w * 0.6f;
      eng::tween::moveX(s.get(), w * 0.6f, kShine).ease(eng::Ease::InOutSine);
    }
    co_await eng::wait(kShine);
    co_await eng::wait(kFrameTime);
  }
}

}  // namespace game
