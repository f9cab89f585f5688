#include "progress/leaf_counter.h"

#include "economy/fly_arc.h"

namespace game {

namespace {
eng::NodePtr defaultLeaf() {
  auto n = eng::Node::create("yeArc");
  n->size = {72, 72};
  n->setImage("Sprites/leaf").raycastTarget = false;
  return n;
}
}  // namespace

LeafCounter::~LeafCounter() {
  if (msingle_ == this) msingle_ = nullptr;
}

void LeafCounter::awake() {
  msingle_ = this;
  if (yeimage.expired())
    if (eng::Node* i = node()->find("yeimage")) yeimage = i->ref();
  if (!yeArc) yeArc = defaultLeaf;
  WordTree::awake();
}

void LeafCounter::onDestroy() {
  if (msingle_ == this) msingle_ = nullptr;
  WordTree::onDestroy();
}

void LeafCounter::addsuye(int n, eng::Node* parent, float delay) {
  ensureModel();
  _num = num;
  const eng::NodeRef from = parent ? parent->ref() : eng::NodeRef{};
  if (node()->activeInHierarchy())
    for (int k = 1; k <= n; ++k) startRoutine(flyLeaf(from, delay + kLeafGap * static_cast<float>(k)));
  if (n > 0) num += n;
}

eng::Routine LeafCounter::flyLeaf(eng::NodeRef parent, float startAt) {
  co_await eng::wait(startAt);
  eng::Node* icon = yeimage.lock().get();
  const eng::Vec2 target = icon ? icon->worldPosition() : node()->worldPosition();
  eng::NodePtr leaf = yeArc ? yeArc() : defaultLeaf();
  if (!leaf) leaf = defaultLeaf();
  auto p = parent.lock();
  eng::Node* under = p && !p->destroyed() ? p.get() : node();
  under->addChild(leaf);
  leaf->scale = {1, 1};
  leaf->setWorldPosition(p && !p->destroyed() ? p->worldPosition() : target);
  FlyArc* arc = leaf->getBehaviour<FlyArc>();
  if (!arc) arc = leaf->addBehaviour<FlyArc>();
  arc->end = target;
  co_await eng::wait(kFlightTime);
  _num += 1;
  showNumber(_num);
}

LeafCounter* LeafCounter::createCounter(eng::Node* parent, eng::Vec2 position) {
  return buildCounterNode(parent, position)->addBehaviour<LeafCounter>();
}

}  // namespace game
