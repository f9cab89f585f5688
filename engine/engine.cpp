/*
 * Runs the frame loop: step() moves the clocks on, applies pending scene changes, delivers input,
 * updates behaviours, routines and tweens, ages particles and glides scroll areas, then destroys
 * scheduled nodes before the end-of-frame work. Two trees are walked, the current scene and the
 * persistent root, and the persistent one lies on top for input. Hover, press and scroll-drag
 * state is kept per finger through weak node handles, which are locked before use because a
 * handler may destroy a node. Engines stack: get() returns the newest one alive.
 */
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

// Lists parents before their children and skips inactive subtrees whole. The NodePtr in each entry
// keeps the node alive while the caller runs callbacks that may destroy it.
void collectLive(Node* n, std::vector<std::pair<NodePtr, Behaviour*>>& out) {
  if (!n || !n->activeSelf() || n->destroyed()) return;
  for (auto& b : n->behaviours())
    if (b->isActiveAndEnabled()) out.emplace_back(n->self(), b.get());
  for (auto& c : n->children()) collectLive(c.get(), out);
}

bool isRaycastTarget(const Node& n) { return n.pointer || n.button || (n.image && n.image->raycastTarget); }

// Topmost raycast target under p in n's subtree (children are drawn after their parent);
// with `scrollAreas`, scroll areas count as targets as well.
Node* raycast(Node* n, Vec2 p, bool scrollAreas = false) {
  if (!n || !n->activeSelf() || n->destroyed()) return nullptr;
  // A group that does not block raycasts hides its whole subtree from input, not just its own
  // node.
  if (n->group && !n->group->blocksRaycasts) return nullptr;
  const bool inside = n->worldRect().contains(p);
  // Children may reach outside their parent, so they are searched even when the point misses it,
  // unless the parent clips them.
  if (!n->clipChildren || inside) {
    const auto& kids = n->children();
    // Later children are drawn over earlier ones, so the search goes backwards and the first hit
    // is the topmost.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      Vec2 q = p;
      // The content of a scroll area (its first child) is drawn shifted by the offset.
      if (n->scroll && it == std::prev(kids.rend())) {
        // The point moves the opposite way to the content: with a vertical offset of 100, a finger
        // at y 50 is tested against content at y -50.
        if (n->scroll->vertical) q.y -= n->scroll->offset;
        else q.x += n->scroll->offset;
      }
      if (Node* hit = raycast(it->get(), q, scrollAreas)) return hit;
    }
  }
  if ((isRaycastTarget(*n) || (scrollAreas && n->scroll)) && inside) return n;
  return nullptr;
}

void clampScroll(ScrollPart& s) {
  // Content shorter than its area gives a negative maxOffset, which counts as 0 and so allows no
  // scrolling. Reaching either end also stops the glide.
  const float end = std::max(0.f, s.maxOffset);
  if (s.offset < 0 || s.offset > end) {
    s.offset = std::clamp(s.offset, 0.f, end);
    s.velocity = 0;
  }
}

// Moves the content of a scroll area by a finger's travel (canvas units).
void dragScroll(ScrollPart& s, Vec2 delta) {
  // Content follows the finger: a horizontal travel of -30 adds 30 to the offset, a vertical
  // travel of 30 does the same.
  s.offset += s.vertical ? delta.y : -delta.x;
  clampScroll(s);
}

void glideTree(Node* n, float dt, const std::vector<Node*>& held) {
  if (!n || !n->activeSelf()) return;
  // An area under a finger is skipped, since the drag sets its offset and a glide on top would
  // move it twice.
  if (n->scroll && std::find(held.begin(), held.end(), n) == held.end()) {
    ScrollPart& s = *n->scroll;
    if (s.velocity != 0) {
      s.offset += s.velocity * dt;
      // Exponential decay makes the slowdown independent of the frame rate: two half steps
      // multiply to the same factor as one whole step. Below 5 units a second the glide is cut
      // off, as decay alone would not reach zero.
      s.velocity *= std::exp(-ScrollPart::kDeceleration * dt);
      if (std::fabs(s.velocity) < 5.f) s.velocity = 0;
      clampScroll(s);
    }
  }
  for (auto& c : n->children()) glideTree(c.get(), dt, held);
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
  // Read before this engine is pushed, or previous_ would point at the engine itself.
  previous_ = engines().empty() ? nullptr : engines().back();
  engines().push_back(this);
}

namespace {
// The full-screen layers of a scene (centred children exactly as large as the canvas, and
// theirs) take the new canvas size, so what they anchor to their edges follows a resized window;
// centred layers twice as large (the dimming masks) stay twice as large.
void fillLayers(Node& parent, Vec2 before, Vec2 after) {
  for (const NodePtr& child : parent.children()) {
    // Layers are recognised by exact position, anchor and size, so `before` must be the size they
    // were last given. The search goes down only through full-size layers; a double-size mask is
    // resized without looking at its children.
    if (!child || child->position != Vec2{0, 0} || child->anchor != Vec2{0.5f, 0.5f}) continue;
    if (child->size == before) {
      child->size = after;
      fillLayers(*child, before, after);
    } else if (child->size == Vec2{before.x * 2, before.y * 2}) {
      child->size = {after.x * 2, after.y * 2};
    }
  }
}
}  // namespace

Vec2 Engine::fittedCanvas(int outputWidth, int outputHeight) {
  // Keeps zero and negative sizes away from the division and the logarithms below.
  if (outputWidth <= 0 || outputHeight <= 0) return {kCanvasWidth, kCanvasHeight};
  const float w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
  const float match = canvasMatch(w / h);
  // The scaler blends the two scale factors on a log scale.
  const float scale = std::exp((1.f - match) * std::log(w / kCanvasWidth) + match * std::log(h / kCanvasHeight));
  // With match 0 the scale is w / kCanvasWidth, so the width stays at the reference and the height
  // follows the window; with match 1 it is the other way round. An output of twice the reference
  // in both directions gives scale 2 and the reference canvas.
  return {std::round(w / scale), std::round(h / scale)};
}

void Engine::setCanvasSize(Vec2 size) {
  // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
  if (!(size.x >= 1.f && size.y >= 1.f)) {
    log::warn("canvas size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
              " cannot be used; the reference canvas stays");
    size = {kCanvasWidth, kCanvasHeight};
  }
  const Vec2 before = canvasSize_;
  canvasSize_ = size;
  if (persistent_) persistent_->size = size;
  if (Node* root = scenes_.root()) {
    root->size = size;
    fillLayers(*root, before, size);
  }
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
  // Removed by value, because engines need not be destroyed in the reverse order of their
  // creation.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Engine* Engine::get() { return engines().empty() ? nullptr : engines().back(); }

void Engine::setAudio(std::unique_ptr<Audio> a) {
  // A null back end is ignored, so the present one stays in use.
  if (a) audio_ = std::move(a);
}

void Engine::step(float dt) {
  // A negative dt, and NaN too, stands for one standard frame.
  if (!(dt >= 0)) dt = frameLength();
  ++frame_;
  unscaledTime_ += dt;
  // timeScale slows or stops behaviours and particles, while input and scrolling get the unscaled
  // dt. At timeScale 0 buttons still work and lists still glide.
  dt_ = dt * std::max(0.f, timeScale);
  time_ += dt_;

  scenes_.applyPending();                                  // 1
  inputDt_ = dt;
  dispatchInput();                                         // 2
  updateBehaviours(dt_);                                   // 3
  routines_->resumeDue();                                  // 4
  tweens_->update();                                       // 5
  ageParticles(dt_);
  moveScrollAreas(dt);
  // Destroying a node may schedule others, so this repeats until none are left. The swap lets
  // scheduleDestroy() append to an empty list while the old one is being walked.
  while (!toDestroy_.empty()) {                            // 6
    std::vector<NodePtr> list;
    list.swap(toDestroy_);
    for (auto& n : list) n->destroyNow();
  }
  routines_->resumeEndOfFrame();                           // 7
  // Indexed, with the function copied, because a hook may add another hook and so move the
  // vector's storage; the added one runs in this same frame. Hooks stay registered for later
  // frames.
  for (std::size_t i = 0; i < endOfFrame_.size(); ++i) {
    auto fn = endOfFrame_[i];
    if (fn) fn();
  }
}

void Engine::advance(float seconds) {
  const float len = frameLength();
  // The small slack absorbs rounding: with frames of 1/60 s, one second may divide to 60.00001,
  // which would otherwise become 61 frames.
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
  // Both passes walk one snapshot, so a behaviour added by a callback waits for the next step. All
  // due start() calls come before the first update(), and the state is tested again at each turn
  // because an earlier callback may have disabled the behaviour.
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
  // Repeating the present state does nothing, so onPause() is heard once per change.
  if (paused_ == paused) return;
  paused_ = paused;
  for (auto& [node, b] : liveBehaviours())
    if (b->isActiveAndEnabled()) b->onPause(paused);
}

Node* Engine::findNode(const std::string& name) const {
  // The scene is searched first, so its node wins over a persistent one of the same name.
  for (Node* root : {scenes_.root(), persistent_.get()}) {
    if (!root) continue;
    if (root->name() == name) return root;
    if (Node* n = root->find(name)) return n;
  }
  return nullptr;
}

void Engine::addEndOfFrameHook(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

void Engine::scheduleDestroy(NodePtr n) {
  // A node scheduled twice in a frame is kept once.
  if (n && std::find(toDestroy_.begin(), toDestroy_.end(), n) == toDestroy_.end()) toDestroy_.push_back(std::move(n));
}

Node* Engine::hitTest(Vec2 p) const {
  Node* target = raycast(persistent_.get(), p);
  // Any raycast target in the persistent tree hides the scene below it, even when neither it nor
  // its ancestors handle input.
  if (!target) target = raycast(scenes_.root(), p);
  Node* handler = target;
  while (handler && !handler->pointer && !handler->button) handler = handler->parent();
  // A handler that is not interactable swallows the hit; the search does not go on to its
  // ancestors or to what lies behind.
  if (!handler || !handler->interactableInHierarchy()) return nullptr;
  return handler;
}

namespace {
NodePtr lockLive(const NodeRef& r) {
  // Locking alone is not enough: a destroyed node can still be held by someone's NodePtr.
  NodePtr n = r.lock();
  return n && !n->destroyed() ? n : nullptr;
}
// The pointer returned goes stale as soon as the list gains or loses an entry.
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
  // The new hover is stored before the handlers run, and both nodes are held by NodePtr, so a
  // handler may destroy either one. Exit comes before enter.
  if (old && old->pointer && old->pointer->onExit) old->pointer->onExit(finger, pos);
  if (now && now->pointer && now->pointer->onEnter) now->pointer->onEnter(finger, pos);
}

Node* Engine::scrollAreaAt(Vec2 p) const {
  // Scroll areas count as targets here, so a press on the empty background of a list finds it too;
  // a hit on something inside climbs to the nearest area around it.
  Node* target = raycast(persistent_.get(), p, true);
  if (!target) target = raycast(scenes_.root(), p, true);
  while (target && !target->scroll) target = target->parent();
  if (!target || !target->interactableInHierarchy()) return nullptr;
  return target;
}

void Engine::moveScrollAreas(float dt) {
  std::vector<Node*> held;
  for (auto it = scrollDrags_.begin(); it != scrollDrags_.end();) {
    // Drags whose area is gone are dropped here. The rest count as held from the press on, even
    // before they pass the drag threshold.
    NodePtr area = lockLive(it->area);
    if (!area || !area->scroll) {
      it = scrollDrags_.erase(it);
      continue;
    }
    held.push_back(area.get());
    ++it;
  }
  glideTree(scenes_.root(), dt, held);
  glideTree(persistent_.get(), dt, held);
}

void Engine::dispatchInput() {
  input_.beginFrame();
  // Finger speed is divided by this below, so a step of length 0 must not reach it.
  const float dt = inputDt_ > 0 ? inputDt_ : frameLength();
  std::vector<std::pair<NodePtr, float>> dragged;  // scroll areas moved this frame, and by how much
  for (const WheelEvent& w : input_.takeWheel())
    if (Node* area = scrollAreaAt(w.pos)) {
      area->scroll->velocity = 0;
      area->scroll->offset -= w.notches * ScrollPart::kWheelStep;
      clampScroll(*area->scroll);
    }
  for (const TouchEvent& e : input_.takePending()) {
    input_.applyTouch(e);
    Node* hitRaw = hitTest(e.pos);
    // Held for the whole event, since the handlers called below may destroy the node.
    NodePtr hit = hitRaw ? hitRaw->self() : nullptr;
    switch (e.phase) {
      case TouchPhase::Down: {
        setHovered(e.finger, hit.get(), e.pos);
        // A new press replaces whatever this finger still had recorded, for instance when its Up
        // did not arrive.
        eraseSlot(pressed_, e.finger);
        scrollDrags_.erase(std::remove_if(scrollDrags_.begin(), scrollDrags_.end(),
                                          [&](const ScrollDrag& d) { return d.finger == e.finger; }),
                           scrollDrags_.end());
        // A press on a node that follows the finger itself (a pointer with a drag handler) is
        // left to it; any other press inside a scroll area may become a drag of its content.
        if (!(hit && hit->pointer && hit->pointer->onDrag))
          if (Node* area = scrollAreaAt(e.pos)) {
            // Touching a gliding list stops it.
            area->scroll->velocity = 0;
            scrollDrags_.push_back({e.finger, area->ref(), e.pos, e.pos, 0, false});
          }
        if (hit) {
          pressed_.emplace_back(e.finger, hit);
          if (hit->pointer && hit->pointer->onDown) hit->pointer->onDown(e.finger, e.pos);
        }
        break;
      }
      case TouchPhase::Move: {
        auto drag = std::find_if(scrollDrags_.begin(), scrollDrags_.end(),
                                 [&](const ScrollDrag& d) { return d.finger == e.finger; });
        if (drag != scrollDrags_.end()) {
          NodePtr area = lockLive(drag->area);
          Vec2 delta{e.pos.x - drag->last.x, e.pos.y - drag->last.y};
          drag->last = e.pos;
          // Adds up movement along the scroll axis in both directions: 3 units up and 3 down make
          // 6 towards the threshold. Movement across the axis does not count.
          drag->travelled += std::fabs(area && area->scroll && !area->scroll->vertical ? delta.x : delta.y);
          if (area && area->scroll && !drag->dragging && drag->travelled >= ScrollPart::kDragThreshold) {
            // The press turns into a drag: whatever it went down on lets go without a click, and
            // the content catches up with the finger's whole way so far.
            drag->dragging = true;
            delta = {e.pos.x - drag->from.x, e.pos.y - drag->from.y};
            // With the press forgotten, the Up event finds no pressed node and so gives neither
            // onUp nor a click.
            eraseSlot(pressed_, e.finger);
            setHovered(e.finger, nullptr, e.pos);
          }
          if (drag->dragging && area && area->scroll) {
            dragScroll(*area->scroll, delta);
            auto moved = std::find_if(dragged.begin(), dragged.end(), [&](auto& d) { return d.first == area; });
            const float along = area->scroll->vertical ? delta.y : -delta.x;
            if (moved == dragged.end()) dragged.emplace_back(area, along);
            else moved->second += along;
            break;
          }
        }
        setHovered(e.finger, hit.get(), e.pos);
        NodeRef* s = slot(pressed_, e.finger);
        // The drag goes to the node that was pressed, even after the finger has moved off it.
        if (NodePtr p = s ? lockLive(*s) : nullptr)
          if (p->pointer && p->pointer->onDrag) p->pointer->onDrag(e.finger, e.pos);
        break;
      }
      case TouchPhase::Up: {
        scrollDrags_.erase(std::remove_if(scrollDrags_.begin(), scrollDrags_.end(),
                                          [&](const ScrollDrag& d) { return d.finger == e.finger; }),
                           scrollDrags_.end());
        NodeRef* s = slot(pressed_, e.finger);
        NodePtr p = s ? lockLive(*s) : nullptr;
        eraseSlot(pressed_, e.finger);
        if (p) {
          if (p->pointer && p->pointer->onUp) p->pointer->onUp(e.finger, e.pos);
          // A click needs the release over the node that was pressed. The state is checked after
          // onUp, which may have destroyed, hidden or disabled it.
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
  // A held scroll area takes the speed of the finger (smoothed over frames), so it glides on
  // when let go; a finger that stops holding still takes the speed away.
  for (const ScrollDrag& d : scrollDrags_) {
    if (!d.dragging) continue;
    NodePtr area = lockLive(d.area);
    if (!area || !area->scroll) continue;
    float along = 0;
    for (auto& [n, a] : dragged)
      if (n == area) along = a;
    // A finger moving 12 units in a 1/60 s frame has a speed of 720; starting from 0 the area gets
    // 360, then 540 after a second such frame. With no movement the value halves each frame.
    area->scroll->velocity = 0.5f * area->scroll->velocity + 0.5f * (along / dt);
  }
}

}  // namespace eng
