/*
 * Shows one guide at a time: show() ends an earlier one, then stacks a dimming layer, the reward's
 * panel and a pulsing hand, and done(), also run by the destructor, takes them apart.
 */
#include "ui/reward_guide.h"

#include "engine/engine.h"
#include "engine/tween.h"
#include "ui/guide_hand.h"

namespace game {

void RewardGuide::show(eng::Node& host, eng::Node* panel, eng::Node* button, eng::Vec2 handOffset) {
  done();
  // Checked after done(), so a call with a null panel or button still closes the earlier guide.
  if (!panel || !button) return;
  auto* engine = eng::Engine::get();
  const eng::Vec2 canvas = engine ? engine->canvasSize() : eng::Vec2{eng::Engine::kCanvasWidth, eng::Engine::kCanvasHeight};
  eng::NodePtr guide = host.addChild(kNodeName);
  guide->size = canvas;
  guide->setWorldPosition({canvas.x / 2, canvas.y / 2});
  guide->setImage("");  // a plain fill: the dimming, which also takes the taps beside the reward
  guide->color = eng::Color{0, 0, 0, kDimAlpha};
  lifted_.lift(panel, guide.get());
  // Added after the panel is lifted, so the hand is drawn over it.
  eng::NodePtr hand = guide->addChild("hand");
  hand->size = {160, 160};
  hand->pivot = {0.2f, 0.9f};  // the finger's tip
  hand->setImage("Sprites/hand").raycastTarget = false;
  hand->setWorldPosition(button->worldPosition() + handOffset);
  pulseHand(*hand);
  guide_ = guide->ref();
  hand_ = hand->ref();
}

void RewardGuide::done() {
  if (auto hand = hand_.lock()) eng::tween::killAll(hand.get());
  hand_ = {};
  auto guide = guide_.lock();
  guide_ = {};
  // The panel must leave the guide before the guide is destroyed, or it would go with it.
  if (lifted_.screenEnding()) lifted_.forget();
  else lifted_.putBack();
  if (guide && !guide->destroyed()) guide->destroy();
}

}  // namespace game
