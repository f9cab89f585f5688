/*
 * Keeps a tree in which parents own their children through shared pointers and children point back
 * with a plain pointer. Changes to the tree or to the active flags compare the effective active
 * state before and after, and tell behaviours only when it differs. Positions, scales and
 * rectangles are not cached: each query walks up the parents to the canvas. Behaviour callbacks
 * may change the tree while it is being walked, so nodes are held by shared pointer and lists are
 * copied or indexed around those calls.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace eng {

namespace {
// Reference rectangle of a node without a parent: the whole canvas.
Rect canvasRect() {
  const Vec2 size = Engine::get() ? Engine::get()->canvasSize() : Vec2{Engine::kCanvasWidth, Engine::kCanvasHeight};
  return {0, 0, size.x, size.y};
}
}  // namespace

NodePtr Node::create(std::string name) { return NodePtr(new Node(std::move(name))); }

Node::~Node() {
  // Freed without destroy() (its owner dropped it): behaviours still hear onDestroy.
  if (!destroyed_) {
    destroyed_ = true;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->internalDestroy();
  }
  // Children may outlive this node through other owners, so their back pointers must not dangle.
  for (auto& c : children_)
    if (c) c->parent_ = nullptr;
}

Node* Node::child(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(i)].get();
}

NodePtr Node::addChild(std::string name) { return addChild(create(std::move(name))); }

NodePtr Node::addChild(NodePtr c) {
  if (!c) return c;
  // Walking up from this node meets c only if c is this node or one of its ancestors, which would
  // close a loop.
  for (const Node* a = this; a; a = a->parent_)
    if (a == c.get()) {
      log::error("node '" + c->name() + "' cannot become a child of itself or of its descendant");
      return c;
    }
  // A detached node counts as active by its own flag alone, so moving it under an inactive parent
  // deactivates it here.
  const bool wasActive = c->activeInHierarchy();
  if (c->parent_) {
    auto& sib = c->parent_->children_;
    // Adding a node to the parent it already has moves it to the end of the list; the by-value c
    // keeps it alive meanwhile.
    sib.erase(std::remove(sib.begin(), sib.end(), c), sib.end());
  }
  c->parent_ = this;
  children_.push_back(c);
  const bool nowActive = c->activeInHierarchy();
  if (wasActive != nowActive) c->notifyActiveChanged(nowActive);
  return c;
}

void Node::setParent(Node* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  // The parent's list may hold the last owner, and erasing that entry would free this node in
  // mid-call.
  NodePtr keep = shared_from_this();
  const Vec2 worldPos = worldPosition();
  const Vec2 worldScl = worldScale();
  if (newParent) {
    newParent->addChild(keep);
    if (parent_ != newParent) return;  // refused (cycle)
  } else if (parent_) {
    const bool wasActive = activeInHierarchy();
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), keep), sib.end());
    parent_ = nullptr;
    if (wasActive != activeInHierarchy()) notifyActiveChanged(activeInHierarchy());
  }
  if (keepWorldPosition) {
    // Scale is preserved along with position: a world scale of 2 under a parent scaled by 4
    // becomes a local 0.5. An axis on which the parent's scale is zero cannot be divided and keeps
    // its local value.
    const Vec2 ps = parent_ ? parent_->worldScale() : Vec2{1, 1};
    scale = {ps.x != 0 ? worldScl.x / ps.x : scale.x, ps.y != 0 ? worldScl.y / ps.y : scale.y};
    setWorldPosition(worldPos);
  }
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int from = siblingIndex();
  // The target is the index after removal, so moving A to 2 in [A, B, C] gives [B, C, A].
  // Out-of-range values go to the nearest end.
  const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from == to) return;
  NodePtr me = sib[static_cast<std::size_t>(from)];
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + to, me);
}

void Node::setAsLastSibling() { setSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }
void Node::setAsFirstSibling() { setSiblingIndex(0); }

// Searches depth first without testing this node itself: a match deep under the first child wins
// over the second child.
Node* Node::find(std::string_view n) const {
  for (const auto& c : children_) {
    if (c->name_ == n) return c.get();
    if (Node* r = c->find(n)) return r;
  }
  return nullptr;
}

Node* Node::findPath(std::string_view path) const {
  const Node* cur = this;
  bool any = false;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty segments are skipped, so "a//b/" finds the same node as "a/b", while a path with no
    // names at all gives null.
    if (seg.empty()) continue;
    const Node* next = nullptr;
    // Only the first child of that name is followed; a later namesake is not tried if the rest of
    // the path fails.
    for (const auto& c : cur->children_)
      if (c->name_ == seg) { next = c.get(); break; }
    if (!next) return nullptr;
    cur = next;
    any = true;
  }
  return any ? const_cast<Node*>(cur) : nullptr;
}

void Node::destroy() {
  if (destroyed_) return;
  // With an engine the node is only queued and stays in the tree until the engine removes it;
  // without one it goes at once.
  if (Engine* e = Engine::get()) e->scheduleDestroy(shared_from_this());
  else destroyNow();
}

void Node::destroyNow() {
  if (destroyed_) return;
  NodePtr keep = shared_from_this();
  // Behaviours leave in tree order: this node's first, then its children's.
  std::vector<Node*> order;
  std::vector<Node*> stack{this};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->destroyed_) continue;
    // The whole subtree is marked before any callback runs, so a handler calling destroy() on one
    // of these nodes returns at once.
    n->destroyed_ = true;
    order.push_back(n);
    // Children are pushed in reverse so that they pop in order: A with children B and C, where B
    // has child D, gives A, B, D, C.
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
  }
  // Handlers may drop other references, so every node is held until the subtree is taken apart.
  std::vector<NodePtr> holds;
  for (Node* n : order) holds.push_back(n->shared_from_this());
  for (Node* n : order)
    for (std::size_t i = 0; i < n->behaviours_.size(); ++i) n->behaviours_[i]->internalDestroy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), keep), sib.end());
    parent_ = nullptr;
  }
  // Links are cut only after all handlers have run, so onDestroy can still reach parents and
  // children.
  for (Node* n : order) {
    for (auto& c : n->children_) c->parent_ = nullptr;
    n->children_.clear();
  }
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::setActive(bool on) {
  if (active_ == on) return;
  const bool was = activeInHierarchy();
  active_ = on;
  const bool now = activeInHierarchy();
  // Under an inactive ancestor only the flag changes; behaviours hear of it when the ancestor is
  // activated.
  if (was != now) notifyActiveChanged(now);
}

void Node::notifyActiveChanged(bool nowActive) {
  if (destroyed_) return;
  NodePtr keep = shared_from_this();
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    // The handler's own change has already sent a nested notification, so continuing would report
    // an outdated state.
    if (nowActive != activeInHierarchy()) return;  // a handler flipped it back
    if (nowActive) behaviours_[i]->internalActivate();
    else behaviours_[i]->internalDeactivate();
  }
  // Handlers may add, remove or move children, so a copy is walked and each child's parent is
  // checked again. Children switched off themselves are skipped, as their effective state did not
  // change.
  std::vector<NodePtr> kids = children_;
  for (auto& c : kids)
    if (c->active_ && c->parent_ == this) c->notifyActiveChanged(nowActive);
}

// --- transform ---

Vec2 Node::worldScale() const {
  Vec2 s = scale;
  for (const Node* n = parent_; n; n = n->parent_) s = {s.x * n->scale.x, s.y * n->scale.y};
  return s;
}

Vec2 Node::worldPosition() const {
  const Rect r = parent_ ? parent_->worldRect() : canvasRect();
  const Vec2 ps = parent_ ? parent_->worldScale() : Vec2{1, 1};
  // The anchor picks a point in the parent's rectangle and position is an offset in the parent's
  // scaled units. For a parent at x 100, 400 wide and scaled by 2, anchor 0.5 and position 10 give
  // 100 + 200 + 20 = 320.
  return {r.x + anchor.x * r.w + position.x * ps.x, r.y + anchor.y * r.h + position.y * ps.y};
}

void Node::setWorldPosition(Vec2 p) {
  const Rect r = parent_ ? parent_->worldRect() : canvasRect();
  const Vec2 ps = parent_ ? parent_->worldScale() : Vec2{1, 1};
  const Vec2 a{r.x + anchor.x * r.w, r.y + anchor.y * r.h};
  // Inverts worldPosition(): with the same parent, x 320 gives (320 - 300) / 2 = 10. A zero parent
  // scale leaves that axis unchanged.
  position = {ps.x != 0 ? (p.x - a.x) / ps.x : position.x, ps.y != 0 ? (p.y - a.y) / ps.y : position.y};
}

Rect Node::worldRect() const {
  const Vec2 p = worldPosition();
  const Vec2 s = worldScale();
  float w = size.x * s.x, h = size.y * s.y;
  Rect r{p.x - pivot.x * w, p.y - pivot.y * h, w, h};
  // A negative scale mirrors the node, and the rectangle is turned back to a positive size. Width
  // 100 at scale -1 with pivot 0.25 and x 300 starts as x 325, width -100, and ends as x 225,
  // width 100.
  if (r.w < 0) { r.x += r.w; r.w = -r.w; }
  if (r.h < 0) { r.y += r.h; r.h = -r.h; }
  return r;
}

float Node::effectiveAlpha() const {
  // Only this node's own colour counts, but the groups of all its ancestors multiply in: 0.8 under
  // a group at 0.5 gives 0.4.
  float a = color.a;
  for (const Node* n = this; n; n = n->parent_)
    if (n->group) a *= n->group->alpha;
  return a;
}

bool Node::interactableInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->group && !n->group->interactable) return false;
  return true;
}

// --- parts ---

ImagePart& Node::setImage(std::string sprite) {
  if (!image) image.emplace();
  image->sprite = std::move(sprite);
  return *image;
}

TextPart& Node::setText(std::string utf8, float fontSize) {
  if (!text) text.emplace();
  text->text = std::move(utf8);
  // Zero or a negative size keeps the font size the part already has.
  if (fontSize > 0) text->fontSize = fontSize;
  return *text;
}

ButtonPart& Node::setButton(std::function<void()> onClick) {
  if (!button) button.emplace();
  button->onClick = std::move(onClick);
  return *button;
}

// --- behaviours ---

void Node::attachBehaviour(std::unique_ptr<Behaviour> b) {
  if (!b) return;
  Behaviour* raw = b.get();
  raw->internalAttach(this);
  behaviours_.push_back(std::move(b));
  if (destroyed_) {
    log::warn("behaviour added to destroyed node '" + name_ + "' never runs");
    return;
  }
  // Activation comes last, so its callbacks find the behaviour attached and listed on the node.
  if (activeInHierarchy()) raw->internalActivate();
}

// --- particles ---

void ParticlePart::burst(int count, float speed, float life, float size, Color c, unsigned seed) {
  // A fixed seed repeats the same burst; reordering the random draws below would change how it
  // looks.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> angle(0.f, 6.2831853f), factor(0.5f, 1.f), spinD(-360.f, 360.f);
  for (int i = 0; i < count; ++i) {
    float a = angle(rng), v = speed * factor(rng);
    Particle p;
    p.vel = {std::cos(a) * v, std::sin(a) * v};
    // The small floor keeps maxLife positive, so a particle given no lifetime still exists until
    // the next ageing.
    p.maxLife = life > 0 ? life : 0.001f;
    p.size = size;
    p.color = c;
    p.spin = spinD(rng);
    particles.push_back(p);
  }
}

void ParticlePart::age(float dt) {
  for (auto& p : particles) {
    p.life += dt;
    // Velocity is updated before position: from rest, with gravity 100 and dt 0.1, the speed
    // becomes 10 and the particle moves 1 in the same frame.
    p.vel += gravity * dt;
    p.pos += p.vel * dt;
    p.angle += p.spin * dt;
  }
  particles.erase(std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.life >= p.maxLife; }),
                  particles.end());
}

}  // namespace eng
