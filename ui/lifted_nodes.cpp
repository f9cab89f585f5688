/*
 * Each lift records where a node came from before reparenting it, and putBack() replays the
 * records newest first.
 */
#include "ui/lifted_nodes.h"

namespace game {

void LiftedNodes::lift(eng::Node* n, eng::Node* into, At at) {
  if (!n || !n->parent() || !into || n->parent() == into) return;
  // Taken before setParent(), which changes both values.
  lifted_.push_back({n->ref(), n->parent()->ref(), n->siblingIndex()});
  n->setParent(into, true);
  if (at == At::Top) n->setAsLastSibling();
  else n->setAsFirstSibling();
}

void LiftedNodes::putBack() {
  // Neighbours at 1 and 2, lifted in that order, both record index 1; undoing the second first
  // restores both.
  for (auto it = lifted_.rbegin(); it != lifted_.rend(); ++it) {
    auto n = it->node.lock();
    auto parent = it->parent.lock();
    if (!n || !parent || parent->destroyed()) continue;
    n->setParent(parent.get(), true);
    n->setSiblingIndex(it->index);
  }
  lifted_.clear();
}

bool LiftedNodes::screenEnding() const {
  for (const auto& l : lifted_)
    if (auto parent = l.parent.lock(); !parent || !parent->activeInHierarchy()) return true;
  return false;
}

}  // namespace game
