#include "shell/loading_indicator.h"

#include <string>

#include "engine/engine.h"
#include "engine/tween.h"

namespace game {

LoadingIndicator* LoadingIndicator::create(eng::Node* parent, eng::Vec2 position) {
  auto root = parent->addChild("loading");
  root->size = {700, 260};
  root->position = position;
  auto t = root->addChild("text");
  t->size = {700, 90};
  t->position = {0, -150};
  auto& tp = t->setText("Loading ... ", 60);
  tp.bold = true;
  tp.outline = {0.118f, 0.165f, 0.278f, 1};
  auto* jumper = root->addBehaviour<LoadingIndicator>();
  jumper->text = t->ref();
  for (int i = 0; i < 5; ++i) {
    auto leaf = root->addChild("img" + std::to_string(i));
    leaf->size = {80, 80};
    leaf->pivot = {0.5f, 0.f};
    leaf->position = {static_cast<float>(i - 2) * 100.f, -50};
    leaf->setImage("Sprites/leaf").preserveAspect = true;
    leaf->image->raycastTarget = false;
    jumper->imgs[static_cast<std::size_t>(i)] = leaf->ref();
  }
  return jumper;
}

void LoadingIndicator::onEnable() {
  if (auto t = text.lock())
    if (auto* e = eng::Engine::get()) t->setText(e->strings().GetStringByKey("Loading", "Loading") + " ... ");
  startRoutine(Cycle());
}

void LoadingIndicator::jump(eng::Node* n) {
  // The images rest at local y -50 and jump to 50.
  n->position.y = -50;
  auto s = eng::tween::sequence(n);
  s.append(eng::tween::scaleTo(n, eng::Vec2{1.15f, 0.9f}, 0.15f));
  s.append(eng::tween::scaleTo(n, eng::Vec2{1.f, 1.f}, 0.2f));
  s.append(eng::tween::moveY(n, 50, 0.2f).ease(eng::Ease::OutQuad));
  s.append(eng::tween::moveY(n, -50, 0.15f).ease(eng::Ease::InQuad));
  s.append(eng::tween::scaleTo(n, eng::Vec2{1.f, 0.9f}, 0.1f));
  s.append(eng::tween::scaleTo(n, eng::Vec2{1.f, 1.1f}, 0.1f));
  s.append(eng::tween::scaleTo(n, eng::Vec2{1.f, 0.95f}, 0.1f));
  s.append(eng::tween::scaleTo(n, eng::Vec2{1.f, 1.f}, 0.1f));
}

eng::Routine LoadingIndicator::Cycle() {
  for (;;) {
    for (auto& r : imgs) {
      if (auto n = r.lock()) jump(n.get());
      co_await eng::wait(kStagger);
    }
    co_await eng::wait(kRestart);
  }
}

}  // namespace game
