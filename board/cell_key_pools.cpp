/*
 * Hands out cell and key looks and takes them back, so that nodes are reused instead of created. A
 * take first looks for a live idle node and otherwise instantiates a template under the grid panel
 * or wheel; a return resets the look and queues its node.
 */
#include "board/cell_key_pools.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"

namespace game {

CellKeyPools::CellKeyPools(eng::Node* v, eng::Node* k) {
  if (v) gridPanel = v->ref();
  if (k) wheelPanel = k->ref();
  registerTemplates();
}

void CellKeyPools::registerTemplates() {
  auto* e = eng::Engine::get();
  if (!e) return;
  // Registering only what is not there yet lets each new pool call this on the same engine.
  if (!e->templates().has(kCellTemplate)) e->templates().registerBuilder(kCellTemplate, [] { return CellView::build(); });
  if (!e->templates().has(kKeyTemplate)) e->templates().registerBuilder(kKeyTemplate, [] { return KeyView::build(); });
}

bool CellKeyPools::holds(const std::vector<eng::NodeRef>& pool, const eng::Node* n) {
  return std::any_of(pool.begin(), pool.end(), [n](const eng::NodeRef& r) { return r.lock().get() == n; });
}

eng::NodePtr CellKeyPools::takeIdle(std::vector<eng::NodeRef>& pool) {
  // Takes from the front while returns go to the back, so the node idle longest is reused first.
  // References to destroyed nodes are dropped on the way.
  while (!pool.empty()) {
    auto n = pool.front().lock();
    pool.erase(pool.begin());
    if (n && !n->destroyed()) return n;
  }
  return nullptr;
}

eng::NodePtr CellKeyPools::makeNew(const char* templateName, const eng::NodeRef& parentRef, const char* noParent,
                                   float scale) {
  auto parent = parentRef.lock();
  auto* e = eng::Engine::get();
  if (!parent || !e) {
    eng::log::warn("board", noParent);
    return nullptr;
  }
  eng::NodePtr n = e->templates().instantiate(templateName, parent.get());
  if (!n) return nullptr;
  n->scale = {scale, scale};
  n->position = {0, 0};
  return n;
}

CellView* CellKeyPools::takeCell() {
  if (eng::NodePtr n = takeIdle(idleCells)) {
    n->setActive(true);
    n->scale = {0, 0};
    return n->getBehaviour<CellView>();
  }
  eng::NodePtr n = makeNew(kCellTemplate, gridPanel, "no grid panel to make a cell in", 0);
  if (!n) return nullptr;
  ++cellsMade_;
  n->setActive(true);
  return n->getBehaviour<CellView>();
}

void CellKeyPools::returnCell(CellView* v) {
  // A node queued twice would later be handed out as two different cells.
  if (!v || !v->node() || holds(idleCells, v->node())) return;
  // A tween left running would go on changing the node after its reuse.
  eng::tween::killAll(v->node());
  v->unbind();
  v->node()->setActive(false);
  idleCells.push_back(v->node()->ref());
}

KeyView* CellKeyPools::takeKey() {
  // Unlike takeCell(), this does not activate the reused node.
  if (eng::NodePtr n = takeIdle(idleKeys)) {
    auto* k = n->getBehaviour<KeyView>();
    if (k) k->dim(false);
    return k;
  }
  eng::NodePtr n = makeNew(kKeyTemplate, wheelPanel, "no wheel to make a key in", 1);
  if (!n) return nullptr;
  ++keysMade_;
  return n->getBehaviour<KeyView>();
}

void CellKeyPools::returnKey(KeyView* k) {
  if (!k || !k->node() || holds(idleKeys, k->node())) return;
  k->resetForPool();
  idleKeys.push_back(k->node()->ref());
}

}  // namespace game
