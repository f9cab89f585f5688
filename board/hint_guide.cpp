/*
 * Runs a guide popup around one button: it raises the button and the grid, hides parts of the
 * button, and undoes this when it ends. open() fills the shared State before opening the template,
 * because start() reads the button, grid and type from there. lifted_ and hidden_ record the
 * changes for putBack(), which both close() and onPopupDisable() use.
 */
#include "board/hint_guide.h"

#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "ui/guide_hand.h"

namespace game {

namespace {
std::string text(const std::string& key) {
  auto* e = eng::Engine::get();
  return e ? e->strings().GetStringByKey(key, "") : std::string{};
}
}  // namespace

// A null button changes nothing and opens nothing. A type other than 1 counts as 0, so 7 would
// open the basic guide and store its flag.
void HintGuide::open(int type, eng::Node* button, eng::Node* grid, const std::string& letter, bool alternativeLayout) {
  if (!button) return;
  auto& s = state();
  s.type = type == kMultiLetterHint ? kMultiLetterHint : kBasicHint;
  s.button = button->ref();
  s.grid = grid ? grid->ref() : eng::NodeRef{};
  s.letter = letter;
  s.alternativeLayout = alternativeLayout;
  if (s.type == kBasicHint) plat::Prefs::shared().SetInt(keys::kHintGuide, 1);
  Popup::openTemplate(kTemplate, 0, false);
}

std::string HintGuide::textFor(int type, const std::string& letter) {
  if (type == kMultiLetterHint) return plat::text::formatv(text("MulhintydContent"), {letter});
  return text("HintYdContent");
}

// The grid is lifted frames after the button, so it goes to the bottom, where it cannot cover the
// button.
void HintGuide::lift(eng::Node* n, bool last) {
  lifted_.lift(n, node(), last ? LiftedNodes::At::Top : LiftedNodes::At::Bottom);
}

void HintGuide::start() {
  auto& s = state();
  auto button = s.button.lock();
  if (!button) {
    eng::log::warn("guide", "the hint guide has no button to point at; it closes");
    close();
    return;
  }
  if (auto grid = s.grid.lock()) startRoutine(liftGridWhenStill(grid));
  if (auto b = basicBubble.lock()) b->setActive(s.type == kBasicHint);
  if (auto b = multiBubble.lock()) {
    b->setActive(s.type == kMultiLetterHint);
    if (s.alternativeLayout) b->position.y = 300;
  }
  if (auto t = multiText.lock(); t && s.type == kMultiLetterHint) t->setText(textFor(s.type, s.letter));
  lift(button.get(), true);
  // Only direct children that are showing are recorded, so putBack() does not switch on a price
  // that was already off.
  for (const char* part : {"Text", "Price"})
    if (eng::Node* price = button->find(part); price && price->activeSelf() && price->parent() == button.get()) {
      price->setActive(false);
      hidden_.push_back(price->ref());
    }
  if (s.type == kMultiLetterHint && s.alternativeLayout)
    if (eng::Node* cover = button->find("zheim"); cover && cover->activeSelf()) {
      cover->setActive(false);
      hidden_.push_back(cover->ref());
    }
  if (auto badge = freeBadge.lock()) {
    badge->setParent(button.get(), false);
    badge->position = {0, -70};
    badge->setActive(true);
  }
  if (auto h = hand.lock()) {
    h->setAsLastSibling();
    h->setWorldPosition(button->worldPosition() + eng::Vec2{-40, 60});
    pulseHand(*h);
  }
}

// Lifts once two successive frames give exactly the same position, or after 120 frames if the grid
// never rests.
eng::Routine HintGuide::liftGridWhenStill(eng::NodePtr grid) {
  // At a level's set-up the board's entrance may still be sliding the grid in.
  for (int frame = 0; frame < kMostFramesToWait; ++frame) {
    const eng::Vec2 before = grid->worldPosition();
    co_await eng::nextFrame();
    if (grid->destroyed()) co_return;
    const eng::Vec2 after = grid->worldPosition();
    if (before.x == after.x && before.y == after.y) break;
  }
  lift(grid.get(), false);
}

// The badge hangs under the button by now and must return to the guide's own node. With hidden_
// cleared, a second call shows nothing again.
void HintGuide::putBack() {
  for (auto& ref : hidden_)
    if (auto n = ref.lock()) n->setActive(true);
  hidden_.clear();
  if (auto badge = freeBadge.lock(); badge && node()) {
    badge->setParent(node(), false);
    badge->setActive(false);
  }
  lifted_.putBack();
  if (auto h = hand.lock()) eng::tween::killAll(h.get());
}

void HintGuide::close() {
  putBack();
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

// When the screen itself is ending, the records are dropped and no node is moved or shown.
void HintGuide::onPopupDisable() {
  if (lifted_.screenEnding()) {
    lifted_.forget();
    hidden_.clear();
    return;
  }
  putBack();
}

}  // namespace game
