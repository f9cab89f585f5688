/*
 * Plays the frames of a sprite table once on its own node and then leaves endSprite showing.
 * awake() loads the frames before the routine begun in start() walks through them.
 */
#include "shell/theme_hezi_anim.h"

#include "assets/sprite_table.h"
#include "engine/node.h"

namespace game {

void Theme_heziAnim::loadFrames() {
  if (heziHasInit) return;
  if (auto table = SpriteTable::load(heziSpritedir))
    for (const auto& s : table->list) heziImgs.push_back(s.sprite);
  // Set even when the table was not found, so a failed load is not repeated.
  heziHasInit = true;
}

void Theme_heziAnim::resetForTests() {
  heziImgs.clear();
  heziSpritedir = kTable;
  heziHasInit = false;
}

void Theme_heziAnim::awake() { loadFrames(); }

void Theme_heziAnim::start() { startRoutine(Play()); }

eng::Routine Theme_heziAnim::Play() {
  co_await eng::nextFrame();
  for (const auto& frame : heziImgs) {
    node()->setImage(frame);
    co_await eng::wait(kFrameTime);
  }
  node()->setImage(endSprite);
}

}  // namespace game
