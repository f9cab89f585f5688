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
  if (!e->templates().has(kCellTemplate)) e->templates().registerBuilder(kCellTemplate, [] { return CellView::build(); });
  if (!e->templates().has(kKeyTemplate)) e->templates().registerBuilder(kKeyTemplate, [] { return KeyView::build(); });
}

bool CellKeyPools::holds(const std::vector<eng::NodeRef>& pool, const eng::Node* n) {
  return std::any_of(pool.begin(), pool.end(), [n](const eng::NodeRef& r) { return r.lock().get() == n; });
}

CellView* CellKeyPools::takeCell() {
  while (!idleCells.empty()) {
    auto n = idleCells.front().lock();
    idleCells.erase(idleCells.begin());
    if (!n || n->destroyed()) continue;
    n->setActive(true);
    n->scale = {0, 0};
    return n->getBehaviour<CellView>();
  }
  auto parent = gridPanel.lock();
  auto* e = eng::Engine::get();
  if (!parent || !e) {
    eng::log::warn("board", "no grid panel to make a cell in");
    return nullptr;
  }
  eng::NodePtr n = e->templates().instantiate(kCellTemplate, parent.get());
  if (!n) return nullptr;
  ++cellsMade_;
  n->scale = {0, 0};
  n->position = {0, 0};
  n->setActive(true);
  return n->getBehaviour<CellView>();
}

void CellKeyPools::returnCell(CellView* v) {
  if (!v || !v->node() || holds(idleCells, v->node())) return;
  eng::tween::killAll(v->node());
  v->unbind();
  v->node()->setActive(false);
  idleCells.push_back(v->node()->ref());
}

KeyView* CellKeyPools::takeKey() {
  while (!idleKeys.empty()) {
    auto n = idleKeys.front().lock();
    idleKeys.erase(idleKeys.begin());
    if (!n || n->destroyed()) continue;
    auto* k = n->getBehaviour<KeyView>();
    if (k) k->dim(false);
    return k;
  }
  auto parent = wheelPanel.lock();
  auto* e = eng::Engine::get();
  if (!parent || !e) {
    eng::log::warn("board", "no wheel to make a key in");
    return nullptr;
  }
  eng::NodePtr n = e->templates().instantiate(kKeyTemplate, parent.get());
  if (!n) return nullptr;
  ++keysMade_;
  n->scale = {1, 1};
  n->position = {0, 0};
  return n->getBehaviour<KeyView>();
}

void CellKeyPools::returnKey(KeyView* k) {
  if (!k || !k->node() || holds(idleKeys, k->node())) return;
  k->resetForPool();
  idleKeys.push_back(k->node()->ref());
}

}  // namespace game
