#include "board/cell_key_pools.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"

namespace game {

CellKeyPools::CellKeyPools(eng::Node* v, eng::Node* k) {
  if (v) valuePanl = v->ref();
  if (k) keyPanl = k->ref();
  registerTemplates();
}

void CellKeyPools::registerTemplates() {
  auto* e = eng::Engine::get();
  if (!e) return;
  if (!e->templates().has(Valuebtn)) e->templates().registerBuilder(Valuebtn, [] { return CellView::build(); });
  if (!e->templates().has(Keybtn)) e->templates().registerBuilder(Keybtn, [] { return KeyView::build(); });
}

bool CellKeyPools::holds(const std::vector<eng::NodeRef>& pool, const eng::Node* n) {
  return std::any_of(pool.begin(), pool.end(), [n](const eng::NodeRef& r) { return r.lock().get() == n; });
}

CellView* CellKeyPools::Getvbtn() {
  while (!Valuelist.empty()) {
    auto n = Valuelist.front().lock();
    Valuelist.erase(Valuelist.begin());
    if (!n || n->destroyed()) continue;
    n->setActive(true);
    n->scale = {0, 0};
    return n->getBehaviour<CellView>();
  }
  auto parent = valuePanl.lock();
  auto* e = eng::Engine::get();
  if (!parent || !e) {
    eng::log::warn("board", "no grid panel to make a cell in");
    return nullptr;
  }
  eng::NodePtr n = e->templates().instantiate(Valuebtn, parent.get());
  if (!n) return nullptr;
  ++cellsMade_;
  n->scale = {0, 0};
  n->position = {0, 0};
  n->setActive(true);
  return n->getBehaviour<CellView>();
}

void CellKeyPools::clearV(CellView* v) {
  if (!v || !v->node() || holds(Valuelist, v->node())) return;
  eng::tween::killAll(v->node());
  v->unbind();
  v->node()->setActive(false);
  Valuelist.push_back(v->node()->ref());
}

KeyView* CellKeyPools::Getkbtn() {
  while (!keylist.empty()) {
    auto n = keylist.front().lock();
    keylist.erase(keylist.begin());
    if (!n || n->destroyed()) continue;
    auto* k = n->getBehaviour<KeyView>();
    if (k) k->keySetForbuy(false);
    return k;
  }
  auto parent = keyPanl.lock();
  auto* e = eng::Engine::get();
  if (!parent || !e) {
    eng::log::warn("board", "no wheel to make a key in");
    return nullptr;
  }
  eng::NodePtr n = e->templates().instantiate(Keybtn, parent.get());
  if (!n) return nullptr;
  ++keysMade_;
  n->scale = {1, 1};
  n->position = {0, 0};
  return n->getBehaviour<KeyView>();
}

void CellKeyPools::clearK(KeyView* k) {
  if (!k || !k->node() || holds(keylist, k->node())) return;
  k->resetForPool();
  keylist.push_back(k->node()->ref());
}

}  // namespace game
