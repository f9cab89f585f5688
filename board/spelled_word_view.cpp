/*
 * Turns changes of the display model into tile nodes and tweens. A new text lays out tiles from an
 * idle pool, a flight moves the shown tiles out from under the box until they are returned to the
 * pool, and a finished shake empties the model. Tiles are held as refs that must be locked before
 * use, since a node can be gone by then. While shaking_ is set, onEmpty() and onHide() do nothing;
 * the text, cells and bonus calls stop the shake first.
 */
#include "board/spelled_word_view.h"

#include "core/core_hooks.h"

#include "board/puzzle_board.h"
#include "board/letter_image.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "platform/text.h"
#include "ui/palette.h"

namespace game {

namespace {

using palette::kNavy;

void sound(int n) { playSound(n); }

}  // namespace

SpelledWordView::~SpelledWordView() { detach(); }

eng::NodePtr SpelledWordView::build() {
  auto n = eng::Node::create("xsTextP");
  n->size = {0, 0};
  // box() finds this node by its name, so the two must stay in step.
  auto box = n->addChild("box");
  box->size = {0, 100};
  box->setImage("").raycastTarget = false;
  box->color = eng::Color{kNavy.r, kNavy.g, kNavy.b, 0.35f};
  box->setActive(false);
  n->addBehaviour<SpelledWordView>();
  return n;
}

eng::Node* SpelledWordView::box() const { return node() ? node()->findPath("box") : nullptr; }

// Gives the current board's model only while its look is this object. A look that has been
// replaced, or whose board is no longer current, gets null and so cannot clear another look's
// link.
SpelledWord* SpelledWordView::model() const {
  PuzzleBoard* b = PuzzleBoard::current();
  return b && b->spelledWord.look == this ? &b->spelledWord : nullptr;
}

void SpelledWordView::attach(SpelledWord& m) { m.look = this; }

void SpelledWordView::detach() {
  if (SpelledWord* m = model()) m->look = nullptr;
}

// The destructor detaches again; by then the link is already cleared and that call changes
// nothing.
void SpelledWordView::onDestroy() { detach(); }

// Reuses a tile from the back of the pool, dropping refs whose node is gone, and builds a new one
// only when the pool runs out. The caller must have checked that box() exists, as layoutTiles()
// does.
eng::Node* SpelledWordView::takeTile() {
  eng::Node* b = box();
  while (!idleTiles.empty()) {
    auto t = idleTiles.back().lock();
    idleTiles.pop_back();
    if (t && !t->destroyed()) return t.get();
  }
  auto t = b->addChild("tile");
  t->size = {84, 84};
  t->setImage("Sprites/word_tile").raycastTarget = false;
  auto l = t->addChild("letter");
  l->size = {84, 84};
  l->setText("", 60).bold = true;
  return t.get();
}

void SpelledWordView::releaseShown() {
  for (auto& r : shownTiles)
    if (auto t = r.lock()) {
      // A tween left running would go on moving the tile after it is reused for another letter.
      eng::tween::killAll(t.get());
      t->setActive(false);
      idleTiles.push_back(r);
    }
  shownTiles.clear();
}

void SpelledWordView::layoutTiles() {
  eng::Node* b = box();
  if (!b) return;
  b->setActive(true);
  const std::u32string letters = plat::text::toU32(shownText);
  const int n = static_cast<int>(letters.size());
  releaseShown();
  for (int i = 0; i < n; ++i) {
    eng::Node* t = takeTile();
    const std::string l = plat::text::toUtf8(letters[i]);
    if (auto* letter = t->findPath("letter")) LetterImage::show(*letter, l);
    // Three letters around x = 0 land at -90, 0 and 90. Position and scale are both set again
    // because a pooled tile keeps its old values.
    t->position = {tileX(restPosition.x, i, n), restPosition.y};
    t->scale = {1, 1};
    t->setActive(true);
    shownTiles.push_back(t->ref());
  }
  // Three tiles give a width of 3 * 90 + 30 = 300.
  b->size = {kTileStep * static_cast<float>(n) + 30.f, 100.f};
}

// Clearing shaking_ lets later empty and hide calls take effect again, and the box returns to its
// centre from wherever the shake had moved it.
void SpelledWordView::stopShake() {
  if (!shaking_) return;
  shaking_ = false;
  if (eng::Node* b = box()) {
    eng::tween::killAll(b);
    b->position = {0, 0};
  }
}

void SpelledWordView::onText(const std::string& t) {
  stopShake();
  shownText = t;
  if (t.empty()) {
    releaseShown();
    if (eng::Node* b = box()) b->setActive(false);
    return;
  }
  layoutTiles();
}

void SpelledWordView::onEmpty() {
  if (shaking_) return;  // the shake empties the display when it ends
  shownText.clear();
  releaseShown();
  if (eng::Node* b = box()) b->size = {0, 100};
}

void SpelledWordView::onHide() {
  // The end of the shake deactivates the box, so hiding it now would only cut the shake off.
  if (shaking_) return;
  if (eng::Node* b = box()) b->setActive(false);
}

void SpelledWordView::flyTiles(const std::vector<eng::Vec2>& targets, float scale) {
  auto* e = eng::Engine::get();
  const float frame = e ? e->frameLength() : 1.f / 60.f;
  // Flying tiles leave shownTiles at once, so a word laid out during the flight does not recall
  // them; they join the pool again only when the flight is over.
  std::vector<eng::NodeRef> tiles = shownTiles;
  shownTiles.clear();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    auto t = tiles[i].lock();
    if (!t) continue;
    // A tile without a target does not fly and goes straight back to the pool.
    if (i >= targets.size()) {
      t->setActive(false);
      idleTiles.push_back(tiles[i]);
      continue;
    }
    // Moved to the display itself, so hiding the box does not hide the flying tiles.
    t->setParent(node(), true);
    // The first tile waits one frame, the next ones 0.05 s, 0.1 s and so on, so they leave one
    // after another.
    const float delay = i == 0 ? frame : 0.05f * static_cast<float>(i);
    eng::tween::moveWorldTo(t.get(), targets[i], kFlyTime).delay(delay);
    eng::tween::scaleTo(t.get(), scale, kFlyTime).delay(delay);
    eng::NodeRef ref = tiles[i];
    // The tile stays on its target for another 0.3 s after landing, then goes back under the box
    // at full scale, ready for takeTile().
    eng::tween::delayedCall(t.get(), delay + 2 * kFlyTime, [this, ref] {
      auto tile = ref.lock();
      eng::Node* b = box();
      if (!tile || !b) return;
      tile->setActive(false);
      tile->setParent(b, false);
      tile->scale = {1, 1};
      idleTiles.push_back(ref);
    });
  }
}

// A vSize of 100 gives a scale of 0.8, and 75 gives 0.6.
void SpelledWordView::flyToCells(const std::vector<eng::Vec2>& positions, float vSize) {
  flyTiles(positions, vSize / 100.f * 0.8f);
}

void SpelledWordView::onCells(const std::vector<eng::Vec2>& positions, float scale) {
  stopShake();
  flyTiles(positions, scale);
}

void SpelledWordView::flyToBonus() {
  auto target = bonusTarget.lock();
  if (!target) {
    releaseShown();
    return;
  }
  const eng::Vec2 at = target->worldPosition();
  // One copy of the target per shown tile, so flyTiles() parks none of them early.
  flyTiles(std::vector<eng::Vec2>(shownTiles.size(), at), 0.5f);
  for (int n = 0; n < 3; ++n) {
    auto s = node()->addChild("xing");
    s->size = {64, 64};
    s->setImage("Sprites/sparkle").raycastTarget = false;
    s->setWorldPosition(at);
    s->setActive(false);
    eng::Node* sp = s.get();
    // The sparkles appear after 0.3, 0.5 and 0.7 s; each then grows and fades for 0.6 s and
    // destroys its node.
    const float delay = 0.2f * static_cast<float>(n) + 0.3f;
    eng::tween::delayedCall(sp, delay, [sp] {
      sp->setActive(true);
      eng::tween::scaleTo(sp, 2.f, 0.6f);
      eng::tween::fadeTo(sp, 0.2f, 0.6f).onComplete([sp] {
        sp->scale = {1, 1};
        sp->color = eng::Color{1, 1, 1, 1};
        sp->destroy();
      });
    });
  }
}

void SpelledWordView::onBonus() {
  stopShake();
  flyToBonus();
}

void SpelledWordView::shakeBox() {
  sound(7);
  // The combo is reset before the box is looked up, so it ends even when there is no box to shake.
  SharedState::state().combo = 0;
  SharedState::state().comboRunning = false;
  eng::Node* b = box();
  if (!b) return;
  stopShake();
  shaking_ = true;
  b->position = {0, 0};
  auto seq = eng::tween::sequence(b);
  seq.append(eng::tween::moveX(b, -10, 0.1f));
  seq.append(eng::tween::moveX(b, 10, 0.1f));
  seq.loops(2, eng::LoopType::Yoyo);
  seq.onComplete([this] {
    // Must come before the model's empty() below, which calls back into onEmpty(); with the flag
    // still set that call would be ignored.
    shaking_ = false;
    if (eng::Node* bx = box()) {
      bx->position = {0, 0};
      bx->setActive(false);
    }
    shownText.clear();
    releaseShown();
    if (SpelledWord* m = model()) m->empty();
  });
}

void SpelledWordView::onShake() { shakeBox(); }

}  // namespace game
