/*
 * Plays the logo's frames and its light sweep in an endless loop on the node that carries the
 * behaviour. awake() fills the two frame lists in the game state, start() begins loop() if there
 * are enough frames, and loop() reads the lists by reference across its waits, so a filled list
 * must stay unchanged while it runs.
 */
#include "shell/logo_animation.h"

#include "core/game_state.h"

namespace game {

AnimationFrames& LogoAnimation::frames() { return gameState<LogoFrames>(); }
AnimationFrames& LogoAnimation::shineFrames() { return gameState<LogoShineFrames>(); }

void LogoAnimation::loadFrames() {
  if (frames().sprites.empty()) frames().read(kTable);
  if (shineFrames().sprites.empty()) shineFrames().read(kShineTable);
}

void LogoAnimation::awake() { loadFrames(); }

void LogoAnimation::start() {
  // Two frames are the least that can move: the loop plays all but the last, then holds the last.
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
    // The light sweeps from left to right across the logo, frame by frame.
    const std::vector<std::string>& sweepFrames = shineFrames().sprites;
    auto sweep = shine.lock();
    if (sweep && !sweepFrames.empty()) {
      sweep->setActive(true);
      const float step = kShine / static_cast<float>(sweepFrames.size());
      for (const std::string& frame : sweepFrames) {
        if (auto on = shine.lock()) on->setImage(frame).preserveAspect = true;
        co_await eng::wait(step);
      }
      if (auto on = shine.lock()) on->setActive(false);
    } else {
      // Without a sweep the same time passes, so the period stays equal: with 25 logo frames, 24 x
      // 0.04 + 2 + 3.5 + 0.04 = 6.5 s.
      co_await eng::wait(kShine);
    }
    co_await eng::wait(kFrameTime);
  }
}

}  // namespace game
