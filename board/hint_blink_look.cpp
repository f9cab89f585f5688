/*
 * Blinks the glow and shakes the button sideways. The parts are looked up before the base enables,
 * because the base may start the glow at once.
 */
#include "board/hint_blink_look.h"

namespace game {

void HintBlinkLook::onEnable() {
  glowImage = part("yim");
  priceLabel = part("hinttext");
  HintAttention::onEnable();
}

void HintBlinkLook::startGlow() { loopGlow(1.f, 0.f, kGlowTime); }

void HintBlinkLook::shake() {
  HintAttention::shake();
  eng::Node* n = node();
  if (!n) return;
  // Rest is taken only while no shake runs; a shake cut off at x + 9 would otherwise shift the
  // button for good.
  if (!haveRest_ || !move_.active()) {
    rest_ = n->position;
    haveRest_ = true;
  }
  move_.kill();
  n->position = rest_;
  const float x = rest_.x;
  auto seq = eng::tween::sequence(n);
  seq.append(eng::tween::moveX(n, x - 15, kMoveTime));
  seq.append(eng::tween::moveX(n, x + 15, kMoveTime));
  seq.loops(2, eng::LoopType::Yoyo);
  eng::NodeRef ref = n->ref();
  const eng::Vec2 rest = rest_;
  seq.onComplete([ref, rest] {
    if (auto node = ref.lock()) node->position = rest;
  });
  move_ = seq;
}

}  // namespace game
