#include "shell/gift_box_animation.h"

#include "core/game_state.h"
#include "engine/node.h"

namespace game {

AnimationFrames& GiftBoxAnimation::frames() { return gameState<GiftBoxFrames>(); }

void GiftBoxAnimation::loadFrames() {
  if (!frames().loaded) frames().read(kTable);
}

void GiftBoxAnimation::awake() { loadFrames(); }

void GiftBoxAnimation::start() { startRoutine(play()); }

eng::Routine GiftBoxAnimation::play() {
  co_await eng::nextFrame();
  for (const auto& frame : frames().sprites) {
    node()->setImage(frame);
    co_await eng::wait(kFrameTime);
  }
  node()->setImage(endSprite);
}

}  // namespace game
