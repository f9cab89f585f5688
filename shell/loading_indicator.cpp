/*
 * Shows a text with a row of five leaves above it and keeps the leaves hopping. create() lays out
 * the nodes and stores refs to them in the behaviour; onEnable() puts in the localized text and
 * starts cycle(), which sets off the jumps in turn through jump(). A jump is a tween sequence that
 * runs on its own, so the jumps of neighbouring leaves overlap in time.
 */
#include "shell/loading_indicator.h"

#include <string>

#include "engine/engine.h"
#include "engine/tween.h"

namespace game {

LoadingIndicator* LoadingIndicator::create(eng::Node* parent, eng::Vec2 position) {
  auto root = parent->addChild("loading");
  root->size = {700, 260};
  root->position = position;
  auto label = root->addChild("text");
  label->size = {700, 90};
  label->position = {0, -150};
  auto& labelText = label->setText("Loading ... ", 60);
  labelText.bold = true;
  labelText.outline = {0.118f, 0.165f, 0.278f, 1};
  auto* indicator = root->addBehaviour<LoadingIndicator>();
  indicator->text = label->ref();
  for (int i = 0; i < 5; ++i) {
    auto leaf = root->addChild("img" + std::to_string(i));
    leaf->size = {80, 80};
    // The pivot is at the foot, so a squash or stretch keeps the leaf's lower edge in place.
    leaf->pivot = {0.5f, 0.f};
    leaf->position = {static_cast<float>(i - 2) * 100.f, -50};
    leaf->setImage("Sprites/leaf").preserveAspect = true;
    leaf->image->raycastTarget = false;
    indicator->leaves[static_cast<std::size_t>(i)] = leaf->ref();
  }
  return indicator;
}

void LoadingIndicator::onEnable() {
  if (auto label = text.lock())
    if (auto* engine = eng::Engine::get())
      label->setText(engine->strings().GetStringByKey("Loading", "Loading") + " ... ");
  startRoutine(cycle());
}

void LoadingIndicator::jump(eng::Node* leaf) {
  // The images rest at local y -50 and jump to 50.
  leaf->position.y = -50;
  // The steps add up to 1.1 s and a leaf's turn comes round after 5 x 0.05 + 1.5 = 1.75 s, so a
  // jump ends before the same leaf starts again.
  auto steps = eng::tween::sequence(leaf);
  steps.append(eng::tween::scaleTo(leaf, eng::Vec2{1.15f, 0.9f}, 0.15f));
  steps.append(eng::tween::scaleTo(leaf, eng::Vec2{1.f, 1.f}, 0.2f));
  steps.append(eng::tween::moveY(leaf, 50, 0.2f).ease(eng::Ease::OutQuad));
  steps.append(eng::tween::moveY(leaf, -50, 0.15f).ease(eng::Ease::InQuad));
  steps.append(eng::tween::scaleTo(leaf, eng::Vec2{1.f, 0.9f}, 0.1f));
  steps.append(eng::tween::scaleTo(leaf, eng::Vec2{1.f, 1.1f}, 0.1f));
  steps.append(eng::tween::scaleTo(leaf, eng::Vec2{1.f, 0.95f}, 0.1f));
  steps.append(eng::tween::scaleTo(leaf, eng::Vec2{1.f, 1.f}, 0.1f));
}

eng::Routine LoadingIndicator::cycle() {
  for (;;) {
    for (auto& ref : leaves) {
      if (auto leaf = ref.lock()) jump(leaf.get());
      co_await eng::wait(kStagger);
    }
    co_await eng::wait(kRestart);
  }
}

}  // namespace game
