// A screen element: name, parent, ordered children (sibling order is draw order, last on top),
// active flag, anchored position, size, pivot, scale, rotation, colour, and optional parts
// (image, text, button, pointer handlers, group alpha, particles, line, scroll area).
// Nodes are owned by their parent through shared_ptr; everything else (tweens, routines,
// pools, the game's static handles) keeps a NodeRef (weak) and checks it before use.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/math.h"

namespace eng {

class Behaviour;
class Node;
using NodePtr = std::shared_ptr<Node>;
using NodeRef = std::weak_ptr<Node>;

enum class TextAlign { Left, Center, Right };

// An image part: a sprite addressed by resource path (no extension).
struct ImagePart {
  std::string sprite;          // e.g. "Sprites/cell_empty"; empty = plain filled rectangle
  bool preserveAspect = false;
  float fillAmount = 1.f;      // 0..1, horizontal fill (progress bars)
  bool raycastTarget = true;
  bool sliced = false;         // nine-slice with the sprite's own border
};

// A text part, drawn with the font family of the language in use. With `fit` the window
// back end lays the text out to stay inside the node's box: it wraps onto more lines where
// the box is tall enough (at spaces; between characters in scripts written without spaces)
// and shrinks the font as far as `minFontSize` when it must. Headless, nothing is measured.
struct TextPart {
  std::string text;            // UTF-8
  float fontSize = 48;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  Color outline{0, 0, 0, 0};   // alpha 0 = no outline
  bool fit = false;
  float minFontSize = 24;      // canvas units; the floor of `fit`

  // A text in a box (a caption, a title, a banner): fits it, shrinking to at most a bit over
  // half of its size, which stays readable in every language we ship.
  static constexpr float kFitFloorShare = 0.55f;
  TextPart& fitBox() {
    fit = true;
    minFontSize = static_cast<float>(static_cast<int>(fontSize * kFitFloorShare + 0.5f));
    return *this;
  }
};

// Pointer handlers for elements that react to fingers (keys, buttons, panels).
struct PointerPart {
  std::function<void(int finger, Vec2 canvasPos)> onDown, onUp, onEnter, onExit, onDrag;
};

// A clickable button. A button that is not interactable delivers no click.
struct ButtonPart {
  std::function<void()> onClick;
  bool interactable = true;
  float pressScale = 0.95f;
};

// Group alpha and input switch for a whole subtree (like a canvas group).
struct GroupPart {
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// A polyline drawn with a width (the swipe curve).
struct LinePart {
  std::vector<Vec2> points;    // canvas units, in the node's local space
  float width = 20;
};

// Simple particle burst: the window back end draws them; headless only ages them.
struct Particle { Vec2 pos, vel; float life = 0, maxLife = 1, size = 10; Color color; float spin = 0, angle = 0; };
struct ParticlePart {
  std::string sprite;
  std::vector<Particle> particles;
  Vec2 gravity{0, -600};
  // Emits count particles from the node's pivot in random directions (speed 0.5..1 x speed).
  void burst(int count, float speed, float life, float size, Color c, unsigned seed);
  // Ages every particle by dt (velocity, gravity, spin); dead ones are removed.
  void age(float dt);
};

// A vertical or horizontal scroll area; content is its first child.
// A scroll area: its first child is shifted by `offset` (0..maxOffset). A finger dragged over
// it moves the content (a press that turns into a drag clicks nothing), the content glides on
// with the speed it was let go at and slows down, and the mouse wheel moves it by steps.
struct ScrollPart {
  static constexpr float kDragThreshold = 24.f;  // canvas units before a press becomes a drag
  static constexpr float kWheelStep = 120.f;     // canvas units per wheel notch
  static constexpr float kDeceleration = 4.f;    // speed lost per second, as a rate
  bool vertical = true;
  float offset = 0;
  float velocity = 0;   // canvas units per second while gliding
  float maxOffset = 0;  // the offset at the end of the content
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  static NodePtr create(std::string name = {});
  ~Node();

  // --- hierarchy ---
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  Node* parent() const { return parent_; }
  const std::vector<NodePtr>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Node* child(int i) const;
  NodePtr addChild(NodePtr child);                 // appended last (on top)
  NodePtr addChild(std::string name);              // creates and appends a new node
  void setParent(Node* newParent, bool keepWorldPosition = false);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();
  // First descendant (depth first, itself excluded) with that name.
  Node* find(std::string_view name) const;
  // Child path "a/b/c" from this node.
  Node* findPath(std::string_view path) const;
  NodeRef ref() { return weak_from_this(); }
  NodePtr self() { return shared_from_this(); }

  // Schedules destruction at the end of the frame (behaviours get onDestroy, tweens and
  // routines die). destroyNow() does it at once (tests, pools).
  void destroy();
  void destroyNow();
  bool destroyed() const { return destroyed_; }

  // --- activity ---
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  // --- transform (canvas units, y up) ---
  Vec2 anchor{0.5f, 0.5f};   // point of the parent's rect the position is measured from
  Vec2 position{0, 0};       // anchored position: offset from the anchor point
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 scale{1, 1};
  float rotation = 0;        // degrees, counter-clockwise
  Color color{1, 1, 1, 1};

  // Position of the pivot in canvas coordinates, and the inverse.
  Vec2 worldPosition() const;
  void setWorldPosition(Vec2 canvasPos);
  Vec2 worldScale() const;
  // Screen rectangle (axis-aligned, ignoring rotation) in canvas coordinates.
  Rect worldRect() const;
  // Alpha of this node times every group alpha above it.
  float effectiveAlpha() const;
  bool interactableInHierarchy() const;

  // --- optional parts ---
  std::optional<ImagePart> image;
  std::optional<TextPart> text;
  std::optional<ButtonPart> button;
  std::optional<PointerPart> pointer;
  std::optional<GroupPart> group;
  std::optional<LinePart> line;
  std::optional<ParticlePart> particles;
  std::optional<ScrollPart> scroll;
  bool clipChildren = false;

  ImagePart& setImage(std::string sprite);
  TextPart& setText(std::string utf8, float fontSize = -1);
  ButtonPart& setButton(std::function<void()> onClick);

  // --- behaviours ---
  template <class T, class... A>
  T* addBehaviour(A&&... args);
  template <class T>
  T* getBehaviour() const;
  template <class T>
  T* getBehaviourInParent() const;
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  // Internal: used by Behaviour and the engine.
  void attachBehaviour(std::unique_ptr<Behaviour> b);
  void notifyActiveChanged(bool nowActive);

 private:
  explicit Node(std::string name) : name_(std::move(name)) {}
  std::string name_;
  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  bool active_ = true;
  bool destroyed_ = false;
};

}  // namespace eng

#include "engine/behaviour.h"

namespace eng {
template <class T, class... A>
T* Node::addBehaviour(A&&... args) {
  auto b = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = b.get();
  attachBehaviour(std::move(b));
  return raw;
}
template <class T>
T* Node::getBehaviour() const {
  for (auto& b : behaviours_)
    if (auto* t = dynamic_cast<T*>(b.get())) return t;
  return nullptr;
}
template <class T>
T* Node::getBehaviourInParent() const {
  for (const Node* n = this; n; n = n->parent())
    if (auto* t = n->getBehaviour<T>()) return t;
  return nullptr;
}
}  // namespace eng
