/*
 * Flies leaves into a counter in two tempos. The model takes the whole amount at once, while the
 * shown number starts from the old total and rises by one as each delayed routine lands its leaf.
 */
#include "progress/leaf_counter.h"

#include "core/saturating.h"
#include "economy/fly_arc.h"

namespace game {

namespace {
eng::NodePtr defaultLeaf() { return buildFlyingIcon("yeArc", 72, "Sprites/leaf"); }
}  // namespace

void LeafCounter::awake() {
  CurrentCounter::makeCurrent();
  if (leafIcon.expired())
    if (eng::Node* i = node()->find("yeimage")) leafIcon = i->ref();
  if (!leafBuilder) leafBuilder = defaultLeaf;
  WordTree::awake();
}

void LeafCounter::onDestroy() {
  CurrentCounter::releaseCurrent();
  WordTree::onDestroy();
}

void LeafCounter::flyLeaves(int count, eng::Node* from, float delay) {
  ensureModel();
  // Read before the model grows below, so the landings count up from the old value: 12 leaves plus
  // 3 show 13, 14, 15. An inactive counter flies nothing, yet its model still grows.
  shownCount = state().leafTotal;
  const eng::NodeRef origin = from ? from->ref() : eng::NodeRef{};
  if (node()->activeInHierarchy())
    for (int k = 1; k <= count; ++k) startRoutine(flyLeaf(origin, delay + kLeafGap * static_cast<float>(k)));
  if (count > 0) state().leafTotal = saturating::add(state().leafTotal, count);
}

eng::Routine LeafCounter::flyLeaf(eng::NodeRef from, float startAt) {
  co_await eng::wait(startAt);
  eng::Node* icon = leafIcon.lock().get();
  const eng::Vec2 target = icon ? icon->worldPosition() : node()->worldPosition();
  launchFlyingIcon(buildOr(leafBuilder, defaultLeaf), from.lock().get(), node(), target, false);
  co_await eng::wait(kFlightTime);
  shownCount += 1;
  showNumber(shownCount);
}

LeafCounter* LeafCounter::createCounter(eng::Node* parent, eng::Vec2 position) {
  return buildCounterNode(parent, position)->addBehaviour<LeafCounter>();
}

}  // namespace game
