#include "engine/engine.h"

#include <iterator>

#include <algorithm>
#include <cmath>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/tween_manager.h"

namespace eng {

namespace {
// Engines alive, oldest first; the last one is current.
std::vector<Engine*>& engines() {
  static std::vector<Engine*> v;
  return v;
}

void collectLive(Node* n, std::vector<std::pair<NodePtr, Behaviour*>>& out) {
  if (!n || !n->activeSelf() || n->destroyed()) return;
  for (auto& b : n->behaviours())
    if (b->isActiveAndEnabled()) out.emplace_back(n->self(), b.get());
  for (auto& c : n->children()) collectLive(c.get(), out);
}

bool isRaycastTarget(const Node& n) { return n.pointer || n.button || (n.image && n.image->raycastTarget); }

// Topmost raycast target under p in n's subtree (children are drawn after their parent).
Node* raycast(Node* n, Vec2 p) {
  if (!n || !n->activeSelf() || n->destroyed()) return nullptr;
  if (n->group && !n->group->blocksRaycasts) return nullptr;
  const bool inside = n->worldRect().contains(p);
  if (!n->clipChildren || inside) {
    const auto& kids = n->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      Vec2 q = p;
      // The content of a scroll area (its first child) is drawn shifted by the offset.
      if (n->scroll && it == std::prev(kids.rend())) {
        if (n->scroll->vertical) q.y -= n->scroll->offset;
        else q.x += n->scroll->offset;
      }
      if (Node* hit = raycast(it->get(), q)) return hit;
    }
  }
  if (isRaycastTarget(*n) && inside) return n;
  return nullptr;
}

void ageTree(Node* n, float dt) {
  if (!n || !n->activeSelf()) return;
  if (n->particles) n->particles->age(dt);
  for (auto& c : n->children()) ageTree(c.get(), dt);
}
}  // namespace

Engine::Engine()
    : audio_(std::make_unique<RecordingAudio>()),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      tweens_(std::make_unique<TweenManager>(*this)),
      persistent_(Node::create("Persistent")) {
  persistent_->size = {kCanvasWidth, kCanvasHeight};
  previous_ = engines().empty() ? nullptr : engines().back();
  engines().push_back(this);
}

Engine::~Engine() {
  // Behaviours hear onDestroy while the engine is still current, then every remaining
  // routine frame and tween goes.
  scenes_.clear();
  if (persistent_) persistent_->destroyNow();
  toDestroy_.clear();
  tweens_->clear();
  routines_->stopAll();
  persistent_.reset();
  pressed_.clear();
  hovered_.clear();
  auto& v = engines();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Engine* Engine::get() { return engines().empty() ? nullptr : engines().back(); }

void Engine::setAudio(std::unique_ptr<Audio> a) {
  if (a) audio_ = std::move(a);
}

void Engine::step(float dt) {
  if (!(dt >= 0)) dt = frameLength();
  ++frame_;
  unscaledTime_ += dt;
  dt_ = dt * std::max(0.f, timeScale);
  time_ += dt_;

  scenes_.applyPending();                                  // 1
  dispatchInput();                                         // 2
  updateBehaviours(dt_);                                   // 3
  routines_->resumeDue();                                  // 4
  tweens_->update();                                       // 5
  ageParticles(dt_);
  while (!toDestroy_.empty()) {                            // 6
    std::vector<NodePtr> list;
    list.swap(toDestroy_);
    for (auto& n : list) n->destroyNow();
  }
  routines_->resumeEndOfFrame();                           // 7
  for (std::size_t i = 0; i < endOfFrame_.size(); ++i) {
    auto fn = endOfFrame_[i];
    if (fn) fn();
  }
}

void Engine::advance(float seconds) {
  const float len = frameLength();
  const int frames = static_cast<int>(std::ceil(seconds / len - 1e-3));
  for (int i = 0; i < frames; ++i) step();
}

std::vector<std::pair<NodePtr, Behaviour*>> Engine::liveBehaviours() const {
  std::vector<std::pair<NodePtr, Behaviour*>> out;
  collectLive(scenes_.root(), out);
  collectLive(persistent_.get(), out);
  return out;
}

void Engine::updateBehaviours(float dt) {
  auto live = liveBehaviours();
  for (auto& [node, b] : live)
    if (b->isActiveAndEnabled() && b->live_ && !b->started_) b->internalStart();
  for (auto& [node, b] : live)
    if (b->isActiveAndEnabled() && b->live_ && b->started_) b->update(dt);
}

void Engine::ageParticles(float dt) {
  ageTree(scenes_.root(), dt);
  ageTree(persistent_.get(), dt);
}

void Engine::setPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  for (auto& [node, b] : liveBehaviours())
    if (b->isActiveAndEnabled()) b->onPause(paused);
}

Node* Engine::findNode(const std::string& name) const {
  for (Node* root : {scenes_.root(), persistent_.get()}) {
    if (!root) continue;
    if (root->name() == name) return root;
    if (Node* n = root->find(name)) return n;
  }
  return nullptr;
}

void Engine::addEndOfFrameHook(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

void Engine::scheduleDestroy(NodePtr n) {
  if (n && std::find(toDestroy_.begin(), toDestroy_.end(), n) == toDestroy_.end()) toDestroy_.push_back(std::move(n));
}

Node* Engine::hitTest(Vec2 p) const {
  Node* target = raycast(persistent_.get(), p);
  if (!target) target = raycast(scenes_.root(), p);
  Node* handler = target;
  while (handler && !handler->pointer && !handler->button) handler = handler->parent();
  if (!handler || !handler->interactableInHierarchy()) return nullptr;
  return handler;
}

namespace {
NodePtr lockLive(const NodeRef& r) {
  NodePtr n = r.lock();
  return n && !n->destroyed() ? n : nullptr;
}
NodeRef* slot(std::vector<std::pair<int, NodeRef>>& v, int finger) {
  for (auto& [f, r] : v)
    if (f == finger) return &r;
  return nullptr;
}
void eraseSlot(std::vector<std::pair<int, NodeRef>>& v, int finger) {
  v.erase(std::remove_if(v.begin(), v.end(), [&](auto& e) { return e.first == finger; }), v.end());
}
}  // namespace

void Engine::setHovered(int finger, Node* n, Vec2 pos) {
  NodeRef* s = slot(hovered_, finger);
  NodePtr old = s ? lockLive(*s) : nullptr;
  if (old.get() == n) return;
  NodePtr now = n ? n->self() : nullptr;
  if (now) {
    if (s) *s = now;
    else hovered_.emplace_back(finger, now);
  } else {
    eraseSlot(hovered_, finger);
  }
  if (old && old->pointer && old->pointer->onExit) old->pointer->onExit(finger, pos);
  if (now && now->pointer && now->pointer->onEnter) now->pointer->onEnter(finger, pos);
}

void Engine::dispatchInput() {
  input_.beginFrame();
  for (const TouchEvent& e : input_.takePending()) {
    input_.applyTouch(e);
    Node* hitRaw = hitTest(e.pos);
    NodePtr hit = hitRaw ? hitRaw->self() : nullptr;
    switch (e.phase) {
      case TouchPhase::Down: {
        setHovered(e.finger, hit.get(), e.pos);
        eraseSlot(pressed_, e.finger);
        if (hit) {
          pressed_.emplace_back(e.finger, hit);
          if (hit->pointer && hit->pointer->onDown) hit->pointer->onDown(e.finger, e.pos);
        }
        break;
      }
      case TouchPhase::Move: {
        setHovered(e.finger, hit.get(), e.pos);
        NodeRef* s = slot(pressed_, e.finger);
        if (NodePtr p = s ? lockLive(*s) : nullptr)
          if (p->pointer && p->pointer->onDrag) p->pointer->onDrag(e.finger, e.pos);
        break;
      }
      case TouchPhase::Up: {
        NodeRef* s = slot(pressed_, e.finger);
        NodePtr p = s ? lockLive(*s) : nullptr;
        eraseSlot(pressed_, e.finger);
        if (p) {
          if (p->pointer && p->pointer->onUp) p->pointer->onUp(e.finger, e.pos);
          if (p == hit && !p->destroyed() && p->activeInHierarchy() && p->button && p->button->interactable &&
              p->interactableInHierarchy() && p->button->onClick) {
            auto click = p->button->onClick;  // the handler may replace the button
            click();
          }
        }
        setHovered(e.finger, nullptr, e.pos);  // a lifted finger leaves whatever it was over
        break;
      }
    }
  }
}

}  // namespace eng
