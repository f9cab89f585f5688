/*
 * Plays the gift-box frames once: awake() loads them unless that was done before, and start() runs
 * the routine that shows them.
 */
#include "shell/gift_box_animation.h"

#include "assets/sprite_table.h"
#include "engine/node.h"

namespace game {

void GiftBoxAnimation::loadFrames() {
  if (heziHasInit) return;
  if (auto table = SpriteTable::load(heziSpritedir))
    for (const auto& s : table->sprites) heziImgs.push_back(s.sprite);
  // Set even when the table is missing, so a failed load isn't repeated.
  heziHasInit = true;
}

void GiftBoxAnimation::resetForTests() {
  heziImgs.clear();
  heziSpritedir = kTable;
  heziHasInit = false;
}

void GiftBoxAnimation::awake() { loadFrames(); }

void GiftBoxAnimation::start() { startRoutine(Play()); }

eng::Routine GiftBoxAnimation::Play() {
  co_await eng::nextFrame();
  for (const auto& frame : heziImgs) {
    node()->setImage(frame);
    co_await eng::wait(kFrameTime);
  }
  node()->setImage(endSprite);
}

}  // namespace game
