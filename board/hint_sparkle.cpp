/*
 * Builds a sparkle node with two emitters and plays it once. Nothing is emitted while building;
 * start finds the emitters by name, fires them and schedules the node's removal.
 */
#include "board/hint_sparkle.h"

#include "engine/tween.h"

namespace game {

eng::NodePtr HintSparkle::build(float size) {
  auto n = eng::Node::create("hintScal");
  n->size = {size, size};
  for (int i = 0; i < 2; ++i) {
    auto e = n->addChild("emitter" + std::to_string(i));
    e->size = {64, 64};
    e->particles = eng::ParticlePart{};
    e->particles->sprite = i == 0 ? "Sprites/sparkle" : "Sprites/particle_dot";
  }
  n->addBehaviour<HintSparkle>()->size = size;
  return n;
}

void HintSparkle::start() {
  eng::Node* n = node();
  if (!n) return;
  // At size 100 the factors are about 1.20 and 1.52, which makes the burst's second argument about
  // 217 and 273.
  const float widths[2] = {size / 83.f, size / 66.f};
  for (int i = 0; i < 2; ++i) {
    eng::Node* e = n->find("emitter" + std::to_string(i));
    if (!e) continue;
    e->scale.x = widths[i];
    if (e->particles) e->particles->burst(8, 180 * widths[i], 0.5f, 18, eng::Color{1, 0.9f, 0.5f, 1}, 17u + static_cast<unsigned>(i));
  }
  eng::NodeRef ref = n->ref();
  eng::tween::delayedCall(n, kLife, [ref] {
    if (auto node = ref.lock()) node->destroy();
  });
}

}  // namespace game
