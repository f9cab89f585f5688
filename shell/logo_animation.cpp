#include "shell/logo_animation.h"

#include "core/game_state.h"
#include "engine/tween.h"

namespace game {

AnimationFrames& LogoAnimation::frames() { return gameState<LogoFrames>(); }

void LogoAnimation::loadFrames() {
  if (!frames().sprites.empty()) return;
  frames().read(kTable);
}

void LogoAnimation::awake() { loadFrames(); }

void LogoAnimation::start() {
  if (frames().sprites.size() >= 2) startRoutine(loop());
}

eng::Routine LogoAnimation::loop() {
  const std::vector<std::string>& sprites = frames().sprites;
  co_await eng::wait(kFirstDelay);
  for (;;) {
    for (std::size_t i = 0; i + 1 < sprites.size(); ++i) {
      node()->setImage(sprites[i]).preserveAspect = true;
      if (i == 0)
        if (auto sweep = shine.lock()) sweep->setActive(false);
      co_await eng::wait(kFrameTime);
    }
    node()->setImage(sprites.back()).preserveAspect = true;
    co_await eng::wait(kHold);
    if (auto sweep = shine.lock()) {
      // The shine sweeps from left to right across the logo.
      sweep->setActive(true);
      const float width = node()->size.x;
      sweep->position.x = -width * 0.6f;
      eng::tween::moveX(sweep.get(), width * 0.6f, kShine).ease(eng::Ease::InOutSine);
    }
    co_await eng::wait(kShine);
    co_await eng::wait(kFrameTime);
  }
}

}  // namespace game
