/*
 * Shows one model cell as a background sprite, a letter, a star and a frame highlight. bind()
 * links the look to a model cell, and update() then compares the cell's letter and state with what
 * was last shown and redraws on a difference, so the model need not announce changes. unbind()
 * empties the look for reuse. The child nodes are found by the names build() gives them.
 */
#include "board/cell_view.h"

#include "board/letter_image.h"
#include "engine/tween.h"

namespace game {

namespace {
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr const char* kFrameEdges[] = {"top", "bottom", "left", "right"};

// Lays the four bars of the frame highlight along the edges of an s-square cell; they leave the
// rounded corners and the middle free, so the cell keeps its own colour under the frame.
void layoutFrame(eng::Node& frame, float s) {
  frame.size = {s, s};
  const float bar = CellView::kFrameThickness * s / CellView::kDesignSize;
  const float length = 0.6f * s;
  // Puts each bar's outer side flush with the cell's edge. For s = 100 the bars are 60 long, and
  // offset plus half a bar comes to 50.
  const float off = (s - bar) / 2;
  const eng::Vec2 pos[] = {{0, off}, {0, -off}, {-off, 0}, {off, 0}};
  for (int i = 0; i < 4; ++i)
    if (eng::Node* e = frame.find(kFrameEdges[i])) {
      e->position = pos[i];
      e->size = i < 2 ? eng::Vec2{length, bar} : eng::Vec2{bar, length};
    }
}
}  // namespace

const char* CellView::spriteFor(int vtype) {
  switch (vtype) {
    case GridCell::kHinted: return "Sprites/cell_hinted";
    case GridCell::kSolved: return "Sprites/cell_solved";
    case GridCell::kFlying: return "Sprites/cell_flying";
    // The empty look also serves any state not listed above.
    default: return "Sprites/cell_empty";
  }
}

eng::NodePtr CellView::build() {
  auto n = eng::Node::create("Valuebtn");
  n->anchor = {0, 1};  // laid out from the grid panel's top-left corner, rows downward
  n->size = {kDesignSize, kDesignSize};
  n->setImage(spriteFor(0)).raycastTarget = false;
  auto frame = n->addChild("kuang");  // the frame highlight (tutorials, the multi-letter hint)
  for (const char* edge : kFrameEdges) {
    auto bar = frame->addChild(edge);
    bar->setImage("").raycastTarget = false;  // a filled bar
    bar->color = kFrameColor;
  }
  layoutFrame(*frame, kDesignSize);
  frame->setActive(false);
  auto letter = n->addChild("letter");
  letter->size = n->size;
  letter->setText("", 80).bold = true;
  // The letter starts out transparent; showLetter() gives it a colour according to the state.
  letter->color = eng::Color{0, 0, 0, 0};
  letter->particles.emplace();
  letter->particles->gravity = {0, -300};
  auto star = n->addChild("xing");
  star->size = {64, 64};
  star->setImage("Sprites/star").raycastTarget = false;
  auto glow = star->addChild("ying");
  glow->size = {90, 90};
  glow->setImage("Sprites/sparkle").raycastTarget = false;
  star->setActive(false);
  n->addBehaviour<CellView>();
  return n;
}

eng::Node* CellView::letterNode() const { return node() ? node()->findPath("letter") : nullptr; }
eng::Node* CellView::starPanel() const { return node() ? node()->findPath("xing") : nullptr; }
eng::Node* CellView::frameHighlight() const { return node() ? node()->findPath("kuang") : nullptr; }

void CellView::bind(const std::shared_ptr<GridCell>& cell) {
  cell_ = cell;
  if (cell) cell->view = node()->ref();
  // Marks nothing as shown yet, so the cell is drawn even if its letter and state match those of
  // the last one.
  shownType_ = -1;
  applyLook();
}

void CellView::unbind() {
  if (auto c = cell_.lock())
    if (c->view.lock().get() == node()) c->view.reset();
  cell_.reset();
  showLetter("", GridCell::kEmpty);
  // showLetter() hides the star only for a non-empty letter, so it has to be hidden here as well.
  if (auto* s = starPanel()) s->setActive(false);
}

void CellView::setSize(float s) {
  node()->size = {s, s};
  const float k = s / artSize;
  if (auto* l = letterNode()) {
    l->size = {s, s};
    // The font follows the cell size: a cell of 150 gets a font size of 99.
    if (l->text) l->text->fontSize = 0.66f * s;
  }
  if (auto* f = frameHighlight()) {
    layoutFrame(*f, s);
    f->setActive(false);
  }
  if (auto* st = starPanel()) st->scale = {k, k};
}

// Also records the place as the rest position, to which resetPosition() returns after the node has
// been moved, and passes it to the model cell.
void CellView::setPosition(eng::Vec2 vec) {
  node()->position = vec;
  restX = vec.x;
  restY = vec.y;
  if (auto c = cell_.lock()) c->layoutPosition = vec;
}

void CellView::resetPosition() { node()->position = {restX, restY}; }

void CellView::showLetter(const std::string& str, int type) {
  eng::Node* l = letterNode();
  if (!str.empty()) {
    if (auto* s = starPanel()) s->setActive(false);
    // The letter image (white art, tinted by the state below); text when it has none.
    if (l) LetterImage::show(*l, str);
  }
  // A flying cell keeps the letter colour it had and changes only its sprite. Otherwise solved
  // letters are opaque, hinted ones half transparent and all others invisible.
  if (type != GridCell::kFlying && l) {
    if (type == GridCell::kSolved) l->color = kWhite;
    else if (type == GridCell::kHinted) l->color = eng::Color{1, 1, 1, 0.5f};
    else l->color = eng::Color{0, 0, 0, 0};
    if (type == GridCell::kEmpty && str.empty()) LetterImage::show(*l, {});
  }
  if (node()->image) node()->image->sprite = spriteFor(type);
  // Remembering what was drawn keeps applyLook() from redrawing it every frame.
  shownLetter_ = str;
  shownType_ = type;
}

void CellView::showFrameHighlight(int n) {
  if (auto* f = frameHighlight()) f->setActive(n != 0);
}

void CellView::showStar() {
  if (auto* s = starPanel()) s->setActive(true);
}

void CellView::playLandingZoom() {
  eng::Node* l = letterNode();
  if (!l) return;
  // Takes 0.6 seconds in all, with the particles at the peak after 0.3. The letter comes to rest
  // at scale 0.92, not 1.
  auto seq = eng::tween::sequence(l);
  seq.append(eng::tween::scaleTo(l, 1.1f, 0.3f));
  seq.appendCallback([this] { burst(); });
  seq.append(eng::tween::scaleTo(l, 0.74f, 0.15f));
  seq.append(eng::tween::scaleTo(l, 0.92f, 0.15f));
}

void CellView::burst() {
  if (eng::Node* l = letterNode())
    if (l->particles) l->particles->burst(10, 260, 0.5f, 14, eng::Color::rgb(0xFFD23F), 11);
}

void CellView::applyLook() {
  auto c = cell_.lock();
  if (!c) return;
  if (c->letter != shownLetter_ || c->state != shownType_) showLetter(c->letter, c->state);
}

// The pulse is started only here, and it ends once a letter is shown. A cell emptied later pulses
// again after it has been disabled and enabled, as happens on its way through the pool.
void CellView::onEnable() { startRoutine(glowWhileEmpty()); }

void CellView::update(float) { applyLook(); }

eng::Routine CellView::glowWhileEmpty() {
  eng::Node* star = starPanel();
  eng::Node* glow = star ? star->findPath("ying") : nullptr;
  if (!glow) co_return;
  // Pulses while the cell has no letter; checked before each pair of fades.
  while (shownLetter_.empty()) {
    // One round lasts two seconds. A letter that arrives in the middle lets the round finish, so
    // the glow ends at glowAlpha and not half faded.
    eng::tween::fadeTo(glow, 0.f, 1.f);
    co_await eng::wait(1.f);
    eng::tween::fadeTo(glow, glowAlpha, 1.f);
    co_await eng::wait(1.f);
  }
}

}  // namespace game
