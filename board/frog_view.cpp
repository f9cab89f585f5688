/*
 * Draws the frog by polling the event's state every frame; the event never calls the view. The
 * view keeps its own marks of how many catches and which move it has handled, and turns what is
 * new into routines: a puff for a catch, a jump or an instant placement for a move. The frog's
 * node is a child of the letter cell it sits on, so its position is local to that cell. A change
 * of round destroys the view.
 */
#include "board/frog_view.h"

#include <algorithm>

#include "board/frog_event.h"
#include "board/frog_guide.h"
#include "board/puzzle_board.h"
#include "engine/engine.h"

namespace game {

namespace {

constexpr const char* kSit = "Sprites/frog_sit";
constexpr const char* kBlink = "Sprites/frog_blink";
constexpr const char* kJump = "Sprites/frog_jump";
constexpr const char* kPuff = "Sprites/frog_puff";
constexpr float kArtSize = 172;  // the cell size the frog's offsets are measured on

float frameTime() {
  eng::Engine* e = eng::Engine::get();
  return e ? e->deltaTime() : 0.f;
}

}  // namespace

eng::NodePtr FrogView::build(eng::Node* parent) {
  eng::NodePtr root = eng::Node::create(kNodeName);
  root->size = {0, 0};
  eng::NodePtr frog = root->addChild("frogImage");
  frog->setImage(kSit).preserveAspect = true;
  frog->image->raycastTarget = false;
  auto* view = root->addBehaviour<FrogView>();
  // Ties the view to the round it was built in; starting or stopping the event raises the number,
  // and update() then removes this node.
  view->round = FrogEvent::state().round;
  view->image = frog;
  if (parent) parent->addChild(root);
  return root;
}

// Scales with the cell: 17 units up on a cell of 172, 8.5 on one of 86.
eng::Vec2 FrogView::restOffset(float cellSize) { return {0, 17.f * cellSize / kArtSize}; }
float FrogView::jumpHeight(float cellSize) { return 300.f * cellSize / kArtSize; }

// A quadratic curve whose control point lies `height` above the higher end. The frog itself rises
// only half as far between level ends: with height 300 it peaks at 150, at t = 0.5.
eng::Vec2 FrogView::arcPoint(eng::Vec2 p0, eng::Vec2 p2, float height, float t) {
  t = std::clamp(t, 0.f, 1.f);
  const eng::Vec2 p1{(p0.x + p2.x) / 2, std::max(p0.y, p2.y) + height};
  return eng::lerp(eng::lerp(p0, p1, t), eng::lerp(p1, p2, t), t);
}

float FrogView::cellSize() const {
  PuzzleBoard* b = PuzzleBoard::current();
  return b ? b->cellSize : 100.f;
}

void FrogView::start() { blink_ = startRoutine(blink()); }

// The puff hangs on the letter cell, not on the frog, so it would stay behind if only the frog's
// node went.
void FrogView::onDestroy() {
  if (auto p = puffNode_.lock()) p->destroy();
}

void FrogView::showFrame(const char* sprite) {
  if (auto i = image.lock())
    if (i->image) i->image->sprite = sprite;
}

void FrogView::snapToRest() {
  node()->position = restOffset(cellSize());
  if (auto i = image.lock()) i->setActive(true);
}

// With keepWorld the frog stays where it is on screen, and its new local position becomes the
// start of the jump. Being the last sibling draws it over the cell's letter.
bool FrogView::follow(eng::Node* cell, bool keepWorld) {
  if (!cell || node()->parent() == cell) return false;
  node()->setParent(cell, keepWorld);
  node()->setAsLastSibling();
  return true;
}

void FrogView::update(float) {
  const FrogEvent& f = FrogEvent::state();
  PuzzleBoard* board = PuzzleBoard::current();
  if (f.round != round || !board) {
    node()->destroy();  // the level has changed, or the frog left without a catch
    return;
  }
  if (f.guideDue && !Popup::anyOpen()) FrogGuide::openNow();
  if (auto i = image.lock()) {
    const float s = cellSize();
    i->size = {s * 1.2f, s * 1.2f};
  }
  bool comesBack = false;
  float wait = 0;
  // Catches are handled before moves, since one catch can decide how the following move is drawn.
  // If several are new, each gets its puff and the last one sets the delay of the return.
  while (caughtSeen_ < f.caught.size()) {
    const FrogEvent::Catch& c = f.caught[caughtSeen_++];
    const GridCell* at = board->cellAt(c.cell.x, c.cell.y);
    eng::Node* cellNode = at ? at->node() : nullptr;
    startRoutine(puff(cellNode ? cellNode->ref() : eng::NodeRef{}, c.delay - 0.4f, c.leaves));
    comesBack = !c.leaves;
    wait = c.delay;
    if (c.leaves) leaving_ = true;
  }
  // A leaving frog follows no more moves, but its node stays until the puffs, which run as its
  // routines, are over.
  if (leaving_) {
    if (puffsRunning_ == 0) node()->destroy();
    return;
  }
  const GridCell* target = board->cellAt(f.cell.x, f.cell.y);
  eng::Node* cellNode = target ? target->node() : nullptr;
  if (!cellNode) {
    // The grid is not drawn yet (the level was just set up): wait for the cell.
    if (auto i = image.lock()) i->setActive(false);
    return;
  }
  if (movesSeen_ < 0 || (node()->parent() != cellNode && movesSeen_ == f.moves)) {
    // First sight, or the grid was drawn anew under the frog: straight onto its cell.
    follow(cellNode, false);
    snapToRest();
    movesSeen_ = f.moves;
    return;
  }
  if (movesSeen_ == f.moves) return;
  movesSeen_ = f.moves;
  follow(cellNode, true);
  // A new move replaces a jump under way and starts from the point reached so far.
  if (jump_.running()) jump_.stop();
  // A return after a catch comes from the side even when the move is marked to be placed at once.
  if (comesBack) jump_ = startRoutine(jumpTo(wait, true));
  else if (f.placeAtOnce) snapToRest();
  else jump_ = startRoutine(jumpTo(0, false));
}

// Runs until stopped from outside; jumpTo() stops it at take-off and starts a new one on landing.
eng::Routine FrogView::blink() {
  for (;;) {
    showFrame(kSit);
    co_await eng::wait(0.02f);
    showFrame(kBlink);
    co_await eng::wait(0.14f);
    showFrame(kSit);
    co_await eng::wait(2.f);
  }
}

eng::Routine FrogView::jumpTo(float wait, bool fromSide) {
  // The two waits add up to the catch's delay. For letter index 6 that is 0.6 s: the frog moves
  // aside after 0.2 s, when its puff begins, and stands there for 0.4 s.
  if (fromSide) {
    // The puff shows first; then the frog stands off the nearer side of the screen.
    co_await eng::wait(std::max(wait - 0.4f, 0.f));
    // The cell's parent is the grid; the frog is set off from the grid's position, on the side the
    // cell lies on.
    if (eng::Node* grid = node()->parent() ? node()->parent()->parent() : nullptr) {
      const bool left = node()->parent()->worldPosition().x <= eng::Engine::kCanvasWidth / 2.f;
      node()->setWorldPosition(grid->worldPosition() + eng::Vec2{left ? -kSideX : kSideX, 0});
    }
    if (auto i = image.lock()) i->setActive(true);
    co_await eng::wait(std::min(wait, 0.4f));
  }
  // Read only after the waits, because the move to the side changes the local position. The end
  // point is computed anew in each frame and so follows a change of cell size.
  const eng::Vec2 p0 = node()->position;
  const float height = jumpHeight(cellSize());
  float elapsed = 0;
  int frame = 0;
  for (;;) {
    const eng::Vec2 p2 = restOffset(cellSize());
    const float t = std::min(elapsed / kJumpTime, 1.f);
    node()->position = arcPoint(p0, p2, height, t);
    // Sprite steps are 0.1 s apart, and the loop catches up after a slow frame: a jump from 0 to
    // 0.25 s runs steps 1 and 2 together.
    while (frame <= 8 && elapsed >= 0.1f * static_cast<float>(frame)) {
      if (frame == 0) blink_.stop();
      if (frame >= 1 && frame <= 7) showFrame(kJump);
      if (frame == 8) {
        showFrame(kSit);
        blink_ = startRoutine(blink());
      }
      ++frame;
    }
    if (t >= 1.f) break;
    co_await eng::nextFrame();
    elapsed += frameTime();
  }
  // If the flight ends before step 8, the sitting sprite and the blinking are restored here;
  // otherwise the frog would stay in its jumping pose.
  if (frame <= 8) {
    showFrame(kSit);
    if (!blink_.running()) blink_ = startRoutine(blink());
  }
}

eng::Routine FrogView::puff(eng::NodeRef cell, float wait, bool leaves) {
  // Raised before the first wait and lowered only at the end, so update() also counts a puff that
  // is still waiting to show.
  ++puffsRunning_;
  co_await eng::wait(std::max(wait, 0.f));
  if (leaves)
    if (auto i = image.lock()) i->setActive(false);
  eng::NodePtr shown;
  // The cell may be gone after the wait. The frames then pass without a cloud, and the counter
  // still comes down on time.
  if (auto c = cell.lock()) {
    if (auto old = puffNode_.lock()) old->destroy();
    shown = c->addChild("frogPuff");
    shown->setImage(kPuff).preserveAspect = true;
    shown->image->raycastTarget = false;
    shown->position = {0, 0};
    puffNode_ = shown;
  }
  // Over eight frames the cloud grows from 0.78 to 1.69 cell sizes, while its alpha falls from 1
  // to 0.125.
  const float s = cellSize() * 1.3f;
  for (int k = 0; k < kPuffFrames; ++k) {
    if (shown) {
      // Eight frames of the cloud: it swells and thins out.
      const float grow = 0.6f + 0.1f * static_cast<float>(k);
      shown->size = {s * grow, s * grow};
      shown->color.a = 1.f - static_cast<float>(k) / static_cast<float>(kPuffFrames);
    }
    co_await eng::wait(kPuffFrameTime);
  }
  if (shown) shown->destroy();
  --puffsRunning_;
}

}  // namespace game
