/*
 * Draws a breathing glow, the hint price and a rocking lamp on the hint button. The attach step
 * creates a missing glow or label before adding the behaviour, so that enabling can find them by
 * name. A shake goes through the base first to reset the shared counters, then restarts the glow
 * and rocks the lamp, or the button when there is no lamp.
 */
#include "board/hint_breathe_look.h"

#include "board/board_hooks.h"

namespace game {

HintBreatheLook* HintBreatheLook::attach(eng::Node& button) {
  if (!button.find("yim")) {
    auto glow = button.addChild("yim");
    glow->size = button.size * 1.4f;
    glow->setImage("Sprites/key_glow").raycastTarget = false;
    glow->color = eng::Color{1, 0.82f, 0.25f, kPausedAlpha};
    glow->setAsFirstSibling();
  }
  if (!button.find("hinttext")) {
    auto label = button.addChild("hinttext");
    label->anchor = {0.5f, 0};
    label->position = {0, -10};
    label->size = {140, 50};
    label->setText("", 36).bold = true;
  }
  return button.addBehaviour<HintBreatheLook>();
}

void HintBreatheLook::onEnable() {
  glowImage = part("yim");
  priceLabel = part("hinttext");
  lamp = part("lamp");
  showPrice();
  HintAttention::onEnable();
}

void HintBreatheLook::showPrice() {
  auto label = priceLabel.lock();
  if (!label) return;
  auto& h = boardHooks();
  // Without a price hook the label shows 0.
  const int price = h.hintPrice ? h.hintPrice() : 0;
  if (!label->text) label->setText("");
  label->text->text = std::to_string(price);
}

void HintBreatheLook::startGlow() { loopGlow(0.8f, 0.3f, kGlowTime); }

void HintBreatheLook::pauseGlow() {
  glowLoop.kill();
  // A killed fade leaves the alpha wherever it stopped, so the paused value is set by hand.
  if (auto glow = glowImage.lock()) glow->color.a = kPausedAlpha;
}

void HintBreatheLook::shake() {
  HintAttention::shake();
  if (auto glow = glowImage.lock()) {
    glowLoop.kill();
    glow->color.a = 1;
    if (!maskShown()) startGlow();  // the breathing goes on from full glow
  }
  eng::Node* target = lamp.lock().get();
  if (!target) target = node();
  if (!target) return;
  rock_.kill();
  // A rock cut off halfway leaves the node at an angle; each new one starts from 0.
  target->rotation = 0;
  auto seq = eng::tween::sequence(target);
  seq.append(eng::tween::rotateTo(target, -10, kRockTime));
  seq.append(eng::tween::rotateTo(target, 10, kRockTime));
  seq.loops(2, eng::LoopType::Yoyo);
  eng::NodeRef ref = target->ref();
  seq.onComplete([ref] {
    if (auto n = ref.lock()) eng::tween::rotateTo(n.get(), 0, kRockTime);
  });
  rock_ = seq;
}

}  // namespace game
